// Classes and fits as drawings write them, for front ends that take them typed.
#include "text/class_text.h"

#include "press_fit/materials.h"
#include "selection/requirement_text.h"
#include "support/rule_name.h"

#include <gtest/gtest.h>

using namespace galvora;

namespace {

// For a row with valid false the test returns before it reads side, letter and grade, so their
// values have no effect there.
struct ClassCase {
    const char* rule;
    // Both the input and the text a parsed class must write back, so a valid row has to use the
    // exact form that text() gives.
    const char* text;
    bool valid;
    Side side;
    const char* letter;
    int grade;
};

// The grade limits are pinned from both sides: 1 and 18 are accepted, 0 and 19 refused.
const ClassCase kClassCases[] = {
    {"an upper-case letter is a hole", "H7", true, Side::hole, "H", 7},
    {"a lower-case letter is a shaft", "g6", true, Side::shaft, "g", 6},
    {"two letters", "js6", true, Side::shaft, "js", 6},
    {"two letters and two digits", "ZC11", true, Side::hole, "ZC", 11},
    {"grade 1", "h1", true, Side::shaft, "h", 1},
    {"grade 18", "A18", true, Side::hole, "A", 18},
    {"grade 0 is outside 1 to 18", "H0", false, Side::hole, "", 0},
    {"grade 19 is outside 1 to 18", "H19", false, Side::hole, "", 0},
    {"mixed case is no letter", "Js6", false, Side::hole, "", 0},
    {"an unknown letter", "Q7", false, Side::hole, "", 0},
    {"I is no letter of the system", "I7", false, Side::hole, "", 0},
    {"no grade", "H", false, Side::hole, "", 0},
    {"no letter", "7", false, Side::hole, "", 0},
    {"three digits", "H007", false, Side::hole, "", 0},
    {"a trailing character", "H7x", false, Side::hole, "", 0},
    {"a space", "H 7", false, Side::hole, "", 0},
    {"empty", "", false, Side::hole, "", 0},
    {"H01 is not H1: IT01 is another grade", "H01", false, Side::hole, "", 0},
    {"H02 is not H2", "H02", false, Side::hole, "", 0},
    {"a leading zero is malformed", "g06", false, Side::shaft, "", 0},
};

class ParseClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ParseClass, TakesLettersOfOneSideAndAGrade)
{
    const ClassCase& c = GetParam();
    const Parsed<ClassKey> p = parse_tolerance_class(c.text);
    // An ASSERT, because a mismatch must end the case here: the checks below dereference p.value,
    // which is empty after a refusal.
    ASSERT_EQ(p.value.has_value(), c.valid) << c.rule << ": " << p.error;
    if (!c.valid) {
        EXPECT_FALSE(p.error.empty()) << c.rule;
        return;
    }
    EXPECT_EQ(p.value->side, c.side) << c.rule;
    EXPECT_EQ(p.value->letter.view(), c.letter) << c.rule;
    EXPECT_EQ(p.value->grade, c.grade) << c.rule;
    // Round trip: "ZC11" splits into hole, "ZC" and 11, and these must join to "ZC11" again.
    EXPECT_EQ(p.value->text(), c.text) << c.rule;
}

// Each row becomes a test of its own. The last argument generates the names, which gtest requires
// to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Table, ParseClass, ::testing::ValuesIn(kClassCases), galvora::testing::RuleName());

TEST(ParseFitClasses, TakesAHoleThenAShaft)
{
    const Parsed<FitClasses> fit = parse_fit_classes("H7/g6");
    ASSERT_TRUE(fit.value) << fit.error;
    EXPECT_EQ(fit.value->hole.text(), "H7");
    EXPECT_EQ(fit.value->shaft.text(), "g6");

    const Parsed<FitClasses> shaft_basis = parse_fit_classes("JS7/h6");
    ASSERT_TRUE(shaft_basis.value) << shaft_basis.error;
    EXPECT_EQ(shaft_basis.value->hole.letter.view(), "JS");

    // "g6/H7" holds two good classes in the wrong order, "H7/G6" two holes and "h7/g6" two shafts.
    // The others have a slash too many, a half missing, or a half that is refused on its own, such
    // as "H01".
    for (const char* bad : {"g6/H7", "H7/G6", "h7/g6", "H7//g6", "H7/g6/", "H7", "/g6", "H7/", "H7/q6", "H01/g6"})
        EXPECT_FALSE(parse_fit_classes(bad).value) << bad;
    EXPECT_NE(parse_fit_classes("H7/q6").error.find("q"), std::string::npos) << "names the unknown letter";
}

} // namespace

TEST(EscapedForDisplay, WritesControlCharactersAsHex)
{
    EXPECT_EQ(escaped_for_display("H7\x1b[2J"), "H7\\x1B[2J");
    // The tab is written with two digits, 09, and 7F counts as a control character although it
    // lies above the printable range.
    EXPECT_EQ(escaped_for_display("a\tb\x7f"), "a\\x09b\\x7F");
    // In UTF-8 these letters and quotes are bytes above 7F, which must pass unchanged.
    EXPECT_EQ(escaped_for_display("H7/g6 „ó”"), "H7/g6 „ó”");
    // Only outer spaces are dropped; "H 7" in the table above is still refused.
    const Parsed<ClassKey> spaced = parse_tolerance_class(" H7 ");
    ASSERT_TRUE(spaced.value) << "spaces around a class are ignored, as the window ignores them";
    EXPECT_EQ(spaced.value->text(), "H7");
    const Parsed<ClassKey> p = parse_tolerance_class("H7\x1b[2J");
    EXPECT_EQ(p.error.find('\x1b'), std::string::npos) << "the terminal escape reaches the message";
}

// The parsers of every kind of typed text name it in their messages one
// way: quoted, with a pasted escape sequence written out, never sent to a
// terminal.
TEST(EscapedForDisplay, EveryParserQuotesWhatItEchoesEscaped)
{
    const struct {
        const char* what;
        // A string of its own, since the parser results it is taken from are temporaries.
        std::string message;
        // The fit quotes just its faulty half, "g" with the escape, while the range quotes the
        // whole input, "20.." included.
        const char* echoed;
    } cases[] = {
        {"a class", parse_tolerance_class("H\x1b[2J").error, "„H\\x1B[2J”"},
        {"a fit", parse_fit_classes("H7/g\x1b[2J").error, "„g\\x1B[2J”"},
        {"a clearance range", parse_micrometre_range("20..\x1b[2J").error, "„20..\\x1B[2J”"},
        {"a measured size", parse_measured_sizes("25\x1b[2J").error, "„25\\x1B[2J”"},
        {"a material", read_material("st\x1b[2J", "--piasta").error, "„st\\x1B[2J”"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(c.message.find(c.echoed), std::string::npos) << c.what << ": " << c.message;
        // Needed besides the search above, since a message could hold the escaped form and the raw
        // byte too.
        EXPECT_EQ(c.message.find('\x1b'), std::string::npos) << c.what;
    }
}

