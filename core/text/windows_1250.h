// Windows-1250 (Central European), the code page of the texts in the fits
// file. The one place those bytes become Unicode, for the window and the
// command line alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace galvora {

/// The UTF-8 text of Windows-1250 bytes. The five bytes the code page leaves
/// undefined (0x81, 0x83, 0x88, 0x90, 0x98) become U+FFFD, so a damaged
/// file shows as damaged rather than as some other letter.
std::string windows_1250_to_utf8(std::string_view bytes);

/// The code point of one byte; U+FFFD for the five undefined ones.
char32_t windows_1250_code_point(unsigned char byte);

/// The byte of a code point, or none when the code page has no such character.
std::optional<unsigned char> windows_1250_byte(char32_t code_point);

/// Appends `code_point` (below U+10000) to `out` as UTF-8.
void append_utf8(std::string& out, char32_t code_point);

} // namespace galvora
