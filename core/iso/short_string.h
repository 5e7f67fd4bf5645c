// Short string of fixed capacity: one length byte and N character bytes, the
// text type of both data files. Only `length` characters count; bytes past the
// length are kept but never compared or shown.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace galvora {

template <std::size_t N>
struct ShortString {
    std::uint8_t length = 0;
    std::array<char, N> chars{};

    /// Builds a short string from `text`, cut to its first N characters.
    static ShortString from(std::string_view text)
    {
        ShortString s;
        s.length = static_cast<std::uint8_t>(std::min(text.size(), N));
        std::copy_n(text.data(), s.length, s.chars.data());
        return s;
    }

    /// The characters that count. A length byte above N (a damaged file)
    /// yields at most N characters.
    std::string_view view() const
    {
        return {chars.data(), std::min<std::size_t>(length, N)};
    }

    std::string str() const { return std::string(view()); }

    /// Same length and the same characters; case counts.
    friend bool operator==(const ShortString& a, const ShortString& b)
    {
        return a.length == b.length && a.view() == b.view();
    }
};

} // namespace galvora
