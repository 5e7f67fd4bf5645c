// The code page of the fits file's texts, decoded in one place.
#include "text/windows_1250.h"

#include <gtest/gtest.h>

using namespace galvora;

namespace {

TEST(Windows1250, DecodesThePolishLettersAndAscii)
{
    EXPECT_EQ(windows_1250_to_utf8("lu\x9f" "ne"), "luźne");
    EXPECT_EQ(windows_1250_to_utf8("\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf"), "ąćęłńóśźż");
    EXPECT_EQ(windows_1250_to_utf8("\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf"), "ĄĆĘŁŃÓŚŹŻ");
    EXPECT_EQ(windows_1250_to_utf8("H7/g6"), "H7/g6");
    EXPECT_EQ(windows_1250_to_utf8("\x80\x96"), "€–");
}

TEST(Windows1250, UndefinedBytesShowAsReplacementCharacters)
{
    for (const char b : {'\x81', '\x83', '\x88', '\x90', '\x98'}) {
        EXPECT_EQ(windows_1250_to_utf8(std::string(1, b)), "\xEF\xBF\xBD") << int(static_cast<unsigned char>(b));
        EXPECT_EQ(windows_1250_code_point(static_cast<unsigned char>(b)), 0xFFFDu);
    }
}

TEST(Windows1250, EveryDefinedByteRoundTrips)
{
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t cp = windows_1250_code_point(static_cast<unsigned char>(b));
        if (cp == 0xFFFD) continue;
        EXPECT_EQ(windows_1250_byte(cp), static_cast<unsigned char>(b)) << b;
    }
    EXPECT_FALSE(windows_1250_byte(U'\u00E0'));  // à is not in the code page
    EXPECT_FALSE(windows_1250_byte(0xFFFD));
}

} // namespace
