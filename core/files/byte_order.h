// Little-endian loads and stores for the data-file records, independent of
// the host's byte order and alignment.
#pragma once

#include <cstdint>
#include <cstring>

namespace galvora {

inline double load_le_double(const std::uint8_t* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    // memcpy, not std::bit_cast: the WebAssembly build's library lacks it.
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void store_le_double(std::uint8_t* p, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i, bits >>= 8) p[i] = static_cast<std::uint8_t>(bits & 0xFF);
}

} // namespace galvora
