// The engine's two ways of turning doubles into digits and back must agree:
// the library's <charconv> where it has one, the C library where it has not
// (the WebAssembly build). Both run here, on the same values.
#include "text/float_chars.h"

#include "support/polish_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using namespace galvora;

namespace {

// Millimetre values the program meets, the ties and edges of rounding, and a
// seeded spread over the sizes and deviations of the tables.
std::vector<double> sample_values()
{
    std::vector<double> values = {0.0,     -0.0,   0.125,  0.375,   2.5,     0.0175, 0.0045,  -0.0065, 25.021,
                                  3150.0,  0.001,  1e-7,   -1e-12,  0.1,     0.2,    0.3,     1.0 / 3, 999.9995,
                                  10.0045, 6300.0, 1e300 * 1e-290, 4.9e-324, 2.2250738585072014e-308};
    std::mt19937_64 random(286);
    std::uniform_real_distribution<double> size(0.0, 3150.0);
    std::uniform_real_distribution<double> deviation(-0.5, 0.5);
    for (int i = 0; i < 2000; ++i) {
        values.push_back(size(random));
        values.push_back(deviation(random));
        // Whole micrometres as the tables hold them, and their sums.
        values.push_back(std::round(deviation(random) * 1000) / 1000 + std::round(size(random)));
    }
    return values;
}

TEST(FloatChars, PortableTextMatchesTheLibrary)
{
    for (const double v : sample_values()) {
        for (const int decimals : {0, 1, 3, 6, 17}) EXPECT_EQ(float_chars::portable::fixed(v, decimals), float_chars::fixed(v, decimals)) << v;
        for (const int decimals : {0, 5, 17, 20}) EXPECT_EQ(float_chars::portable::scientific(v, decimals), float_chars::scientific(v, decimals)) << v;
        if (std::fabs(v) < 1e15) {
            const std::string shortest = float_chars::portable::shortest_fixed(v);
            EXPECT_EQ(shortest, float_chars::shortest_fixed(v)) << v;
            EXPECT_EQ(float_chars::portable::read(shortest), v) << shortest;
        }
    }
}

TEST(FloatChars, ReadTakesPlainDecimalsOnly)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"25", 25.0},         {"-0.021", -0.021},   {".5", 0.5},       {"5.", 5.0},
        {"1e-3", 0.001},      {"2.5E+2", 250.0},    {"-0", -0.0},      {"4.9e-324", 4.9e-324},
        {"", std::nullopt},   {"-", std::nullopt},  {".", std::nullopt}, {"1e", std::nullopt},
        {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1,5", std::nullopt}, {"1e400", std::nullopt},
        {"-1e400", std::nullopt}, {"1e-400", std::nullopt},
    };
    for (const Case& c : cases) {
        for (const auto& read : {&float_chars::read, &float_chars::portable::read}) {
            const std::optional<double> got = read(c.text);
            ASSERT_EQ(got.has_value(), c.expected.has_value()) << "\"" << c.text << "\"";
            if (got) {
                EXPECT_EQ(*got, *c.expected) << c.text;
                EXPECT_EQ(std::signbit(*got), std::signbit(*c.expected)) << c.text;
            }
        }
    }
}

// The C library writes the locale's decimal comma; the engine's text never.
TEST(FloatChars, PortableTextIgnoresTheProcessLocale)
{
    ASSERT_NE(std::setlocale(LC_ALL, galvora::testing::kPolishLocale), nullptr) << "Polish locale not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(float_chars::portable::fixed(25.021, 3), "25.021");
    EXPECT_EQ(float_chars::portable::scientific(0.0175, 2), "1.75e-02");
    EXPECT_EQ(float_chars::portable::shortest_fixed(-0.0065), "-0.0065");
    EXPECT_EQ(float_chars::portable::read("25.4"), 25.4);
    std::setlocale(LC_ALL, "C");
}

} // namespace
