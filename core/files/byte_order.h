// Little-endian loads and stores for the data-file records, independent of
// the host's byte order and alignment.
#pragma once

#include <bit>
#include <cstdint>

namespace galvora {

inline double load_le_double(const std::uint8_t* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    return std::bit_cast<double>(bits);
}

inline void store_le_double(std::uint8_t* p, double value)
{
    auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8) p[i] = static_cast<std::uint8_t>(bits & 0xFF);
}

} // namespace galvora
