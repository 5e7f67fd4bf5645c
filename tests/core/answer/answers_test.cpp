// The rules every front end follows, through the one answer per query: the
// typed size, the lookup of each side, the limits, the six figures, the kind
// and the notes, and what a failed file leaves of the answer.
#include "answer/answers.h"
#include "text/number_text.h"
#include "support/fixture_files.h"
#include "support/front_end_cases.h"
#include "text/class_text.h"

#include "support/rule_name.h"
#include "support/outcome_text.h"
#include "outcome/wording.h"

#include <gtest/gtest.h>

#include <limits>

#ifndef _WIN32
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

using namespace galvora;
using namespace galvora::testing;

namespace {

// Checks what answer() returns for a single class, a fit and a listed designation, using small
// data files written into a temporary folder. The Answers fixture writes its tolerance records
// before each test, and its ask_ helpers turn plain strings into queries. Tests that need other
// data overwrite or remove that file before asking, because the query reads it from disk. Tables
// drive the size and missing-value rules, while the closing AnswersForEveryFrontEnd tests build
// their own folder from the shared front-end cases.
constexpr std::uint8_t kRange25 = 7;  // above 24 up to 30 mm

// Fixture with a folder and tolerance file of its own for each test, so one test may overwrite or
// delete the file without touching another. It writes no fits file; pas_vek.dan is only a path
// here.
class Answers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The decoys carry values unlike the real ones: reading H7 without checking the kind would
        // give 0.5 instead of 0.021, and g6 would give 0.3 instead of -0.007. The last record puts
        // g6 in range 8 with no H7 beside it, which SizeDecidesTheRange relies on.
        write_tolerance_file(files.tolerance_file, {
            // Records of the other kind stand first: a shaft lettered H, a hole lettered g.
            tol(kShaftKind, kRange25, "H", 7, 0.5, 0.4),
            tol(kHoleKind, kRange25, "g", 6, 0.3, 0.2),
            tol(kHoleKind, kRange25, "H", 7, 0.021, 0.0),
            tol(kShaftKind, kRange25, "g", 6, -0.007, -0.020),
            tol(kShaftKind, kRange25, "js", 6, 0.0065, -0.0065),
            tol(kHoleKind, kRange25, "A", 18, 99.0, 0.3),
            tol(kShaftKind, 8, "g", 6, -0.009, -0.025),
        });
    }

    // Limits are sums of doubles, so 25 + 0.021 need not equal the literal 25.021 bit for bit.
    // Comparing the formatted text avoids that and checks the shown decimals too.
    static std::string mm(double v) { return format_mm(v); }

    // An empty letter or grade is allowed and stands for a selector left unset; the answer then
    // says not_chosen.
    Answer ask_class(const char* size, Side side, const char* letter, const char* grade) const
    {
        return answer(files, {size, class_from_selectors(side, letter, grade)});
    }
    // Classes as the selectors give them: "H7" is letter H and grade 7.
    Answer ask_fit(const char* size, std::string_view hole, std::string_view shaft) const
    {
        // Splits at the first digit: "js6" becomes "js" and "6". An empty class has no digit, so
        // the letter is the whole empty text and the grade is given as "". Without the npos test,
        // substr(npos) would throw std::out_of_range.
        const auto key = [](Side side, std::string_view cls) {
            const std::size_t digits = cls.find_first_of("0123456789");
            return class_from_selectors(side, cls.substr(0, digits),
                                        digits == std::string_view::npos ? "" : cls.substr(digits));
        };
        // The last member is false here and true in table_query and the catalogue test, which look
        // for the catalogue word or its notes.
        return answer(files, {size, FitQuery{key(Side::hole, hole), key(Side::shaft, shaft), false}});
    }
    // Hands the designation over uncut, so the splitting into hole and shaft is done by the code
    // under test and not by the helper.
    Answer ask_listed(const char* size, const char* designation, BasisChoice basis) const
    {
        return answer(files, {size, CatalogueQuery{designation, basis}});
    }

    // Must stay declared before files: members are initialised in declaration order, and the paths
    // in files are built from dir.
    TempDir dir;
    DataFiles files{dir / "dravimor.dan", dir / "pas_vek.dan", nullptr};
};

// One typed text and what read_size must make of it. The nominal is compared for refused sizes
// too, with NaN meaning that no number could be read; range_no is 0 whenever the size is refused.
struct SizeCase {
    const char* rule;
    const char* text;
    bool accepted;
    double nominal;
    int range_no;
};

// The rows sit on the edges: 3150 is accepted in range 41, while 3150.0001 is refused but keeps
// its parsed value. Empty text gives 0.0, unlike "2.5 mm", which gives NaN. 1e400 is well-formed
// but exceeds the largest double, about 1.8e308.
const SizeCase kSizeCases[] = {
    {"a whole size", "25", true, 25.0, 7},
    {"a decimal comma", "25,5", true, 25.5, 7},
    {"a decimal point", "25.5", true, 25.5, 7},
    {"3150 is the largest size", "3150", true, 3150.0, 41},
    {"zero is refused", "0", false, 0.0, 0},
    {"a negative size is refused", "-1", false, -1.0, 0},
    {"a size above 3150 is refused", "3150.0001", false, 3150.0001, 0},
    {"an empty text is refused", "", false, 0.0, 0},
    {"text that is no number is refused", "2.5 mm", false, std::numeric_limits<double>::quiet_NaN(), 0},
    {"a number too large for a double is refused", "1e400", false, std::numeric_limits<double>::quiet_NaN(), 0},
};

class ReadSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ReadSize, ParsesTestsTheSpanAndClassifies)
{
    const SizeCase& c = GetParam();
    const SizeAnswer size = read_size(c.text);
    EXPECT_EQ(size.accepted(), c.accepted) << c.rule;
    EXPECT_EQ(size.range_no, c.range_no) << c.rule;
    // NaN compares unequal even to itself, so EXPECT_EQ could not pass for those rows.
    if (std::isnan(c.nominal))
        EXPECT_TRUE(std::isnan(size.nominal)) << c.rule;
    else
        EXPECT_EQ(size.nominal, c.nominal) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(Table, ReadSize, ::testing::ValuesIn(kSizeCases), galvora::testing::RuleName());

TEST_F(Answers, HoleOfAClassGivesDeviationsAndLimits)
{
    const Answer a = ask_class("25", Side::hole, "H", "7");
    ASSERT_TRUE(a.size.accepted());
    EXPECT_FALSE(a.failure);
    // Tests that the optional side is present before looking into it. A single-class query fills
    // only the side asked for, hence the empty shaft below.
    ASSERT_TRUE(a.hole && a.hole->found());
    EXPECT_FALSE(a.shaft);
    EXPECT_EQ(a.name, "H7");
    EXPECT_EQ(mm(a.hole->upper), "0.021");
    EXPECT_EQ(mm(a.hole->lower), "0.000");
    EXPECT_EQ(mm(a.hole->limits.largest), "25.021");
    EXPECT_EQ(mm(a.hole->limits.smallest), "25.000");
    EXPECT_TRUE(a.notes.empty());
}

// Guards the fourth decimal: 25.5 + 0.0065 is 25.5065 and 25.5 - 0.0065 is 25.4935. Rounding to
// whole micrometres anywhere on the way would lose the final 5.
TEST_F(Answers, HalfMicrometresReachTheLimits)
{
    const Answer a = ask_class("25,5", Side::shaft, "js", "6");
    ASSERT_TRUE(a.first_side().found());
    EXPECT_EQ(mm(a.first_side().upper), "0.0065");
    EXPECT_EQ(mm(a.first_side().limits.largest), "25.5065");
    EXPECT_EQ(mm(a.first_side().limits.smallest), "25.4935");
}

struct NoValueCase {
    const char* rule;
    Side side;
    const char* letter;
    const char* grade;
    NoValue no_value;
};

// not_in_file means that no record matches, as for ZC11; not_defined means that a record exists
// but gives no usable value, as for A18. NoValue::none means that the side was found.
const NoValueCase kNoValueCases[] = {
    {"no letter chosen", Side::hole, "", "7", NoValue::not_chosen},
    {"no grade chosen", Side::hole, "H", "", NoValue::not_chosen},
    {"a class without a record", Side::hole, "ZC", "11", NoValue::not_in_file},
    {"a class marked undefined", Side::hole, "A", "18", NoValue::not_defined},
    {"a hole letter on the shaft side finds no shaft", Side::shaft, "H", "7", NoValue::none},
    {"a shaft record with a hole letter never answers the hole", Side::hole, "g", "6", NoValue::none},
};

// Adds the parameter through WithParamInterface because Answers already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class AnswersNoValue : public Answers, public ::testing::WithParamInterface<NoValueCase> {};

// The two "none" rows read the other kind's records: they are answered by
// the record of their own kind, never by the one standing first.
TEST_P(AnswersNoValue, SaysWhyASideHasNoValue)
{
    const NoValueCase& c = GetParam();
    const SideAnswer s = ask_class("25", c.side, c.letter, c.grade).first_side();
    EXPECT_EQ(s.no_value, c.no_value) << c.rule;
    if (s.found()) {
        // Only the two rows expecting none get here, and the side tells them apart: shaft H7 must
        // read 0.5 and hole g6 must read 0.3.
        EXPECT_EQ(s.upper, c.side == Side::shaft ? 0.5 : 0.3) << c.rule;
    } else {
        EXPECT_EQ(s.upper, 0.0) << c.rule;
        EXPECT_EQ(s.limits.largest, 0.0) << c.rule << ": no limits without a value";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AnswersNoValue, ::testing::ValuesIn(kNoValueCases), galvora::testing::RuleName());

// With the file gone, a lookup would leave a file_failed failure, as
// MissingFileIsAFailureBeforeEitherSide shows. No failure here therefore means that the size was
// refused before the file was needed.
TEST_F(Answers, RefusedSizeLooksNothingUp)
{
    std::filesystem::remove(files.tolerance_file);  // a lookup would fail
    const Answer one = ask_class("4000", Side::hole, "H", "7");
    EXPECT_FALSE(one.size.accepted());
    EXPECT_FALSE(one.failure);
    const Answer fit = ask_fit("0", "H7", "g6");
    EXPECT_FALSE(fit.size.accepted());
    EXPECT_FALSE(fit.failure);
    EXPECT_FALSE(fit.clearances);
}

TEST_F(Answers, FitGivesBothSidesTheSixFiguresAndTheKind)
{
    const Answer a = ask_fit("25", "H7", "g6");
    ASSERT_TRUE(a.hole->found());
    ASSERT_TRUE(a.shaft->found());
    EXPECT_EQ(a.name, "H7/g6");
    EXPECT_EQ(mm(a.hole->limits.largest), "25.021");
    EXPECT_EQ(mm(a.shaft->limits.largest), "24.993");
    EXPECT_EQ(mm(a.shaft->limits.smallest), "24.980");
    ASSERT_TRUE(a.clearances);
    EXPECT_EQ(mm(a.clearances->Wmax), "-0.007");
    EXPECT_EQ(mm(a.clearances->Wmin), "-0.041");
    EXPECT_EQ(mm(a.clearances->Lmax), "0.041");
    EXPECT_EQ(mm(a.clearances->Lmin), "0.007");
    EXPECT_EQ(mm(a.clearances->Wsr), "-0.024");
    EXPECT_EQ(mm(a.clearances->Lsr), "0.024");
    EXPECT_EQ(a.kind_word(), "luźne");
}

TEST_F(Answers, FitWithOneSideMissingShowsTheOtherAndSaysWhy)
{
    const Answer a = ask_fit("25", "", "g6");
    EXPECT_EQ(a.hole->no_value, NoValue::not_chosen);
    EXPECT_TRUE(a.shaft->found());
    EXPECT_FALSE(a.clearances);
    EXPECT_FALSE(a.kind);
    // Compares the whole list, so an extra note fails the test as much as a missing one.
    EXPECT_EQ(a.notes, (std::vector<Note>{{NoteCode::side_not_chosen, "Otwór: nie wybrano klasy."}}));
}

// Both fit pages ask the same file the same question: they must agree, even
// where records of the other kind stand before the right ones.
TEST_F(Answers, FreeAndNormalFitAgree)
{
    const Answer free = ask_fit("25", "H7", "g6");
    const Answer normal = ask_listed("25", "H7/g6", BasisChoice::hole);
    for (const auto* a : {&free, &normal}) {
        EXPECT_EQ(a->hole->upper, 0.021);
        EXPECT_EQ(a->shaft->upper, -0.007);
        ASSERT_TRUE(a->clearances);
    }
    EXPECT_EQ(free.clearances->Lmax, normal.clearances->Lmax);
    EXPECT_EQ(free.clearances->Wsr, normal.clearances->Wsr);
}

TEST_F(Answers, NormalFitIsTakenApartByTheClassParser)
{
    const Answer hole_basis = ask_listed("25", "H7/js6", BasisChoice::hole);
    EXPECT_EQ(hole_basis.shaft->key.letter.view(), "js");
    EXPECT_TRUE(hole_basis.clearances);
    // Without a basis the designation is not used, although it is valid: both sides say
    // not_chosen. An empty designation ends the same way and is not a refusal.
    const Answer none = ask_listed("25", "H7/g6", BasisChoice::none);
    EXPECT_EQ(none.hole->no_value, NoValue::not_chosen);
    EXPECT_EQ(none.shaft->no_value, NoValue::not_chosen);
    const Answer nothing_selected = ask_listed("25", "", BasisChoice::hole);
    EXPECT_EQ(nothing_selected.hole->no_value, NoValue::not_chosen);
    EXPECT_FALSE(nothing_selected.clearances);
}

// A designation used to be cut by character positions: "H7/zc8" was
// computed as H7/c8 and "H7/cd10" as H7/d10 while the list named them.
TEST_F(Answers, CatalogueDesignationIsComputedAsListed)
{
    // Replaces the fixture's records. The one-letter classes stand before their two-letter
    // neighbours and differ in value, so a lost letter shows: c8 would give -0.110 instead of
    // 0.251, and d10 a lower deviation of -0.149 instead of -0.169.
    write_tolerance_file(files.tolerance_file, {
        tol(kHoleKind, kRange25, "H", 7, 0.021, 0.0),
        tol(kShaftKind, kRange25, "c", 8, -0.110, -0.143),
        tol(kShaftKind, kRange25, "zc", 8, 0.251, 0.218),
        tol(kShaftKind, kRange25, "d", 10, -0.065, -0.149),
        tol(kShaftKind, kRange25, "cd", 10, -0.085, -0.169),
    });
    const Answer zc = ask_listed("25", "H7/zc8", BasisChoice::hole);
    EXPECT_EQ(zc.name, "H7/zc8");
    EXPECT_EQ(zc.shaft->key.text(), "zc8");
    EXPECT_EQ(zc.shaft->upper, 0.251);
    const Answer cd = ask_listed("25", "H7/cd10", BasisChoice::hole);
    EXPECT_EQ(cd.shaft->key.text(), "cd10");
    EXPECT_EQ(cd.shaft->lower, -0.169);
}

TEST_F(Answers, CatalogueDesignationThatDoesNotParseIsRefused)
{
    // Among these are a missing slash, a grade with a leading zero, a third class and the shaft
    // written before the hole. The refusal must quote the text as given, and the sides stay unset,
    // not merely marked as not chosen.
    for (const char* bad : {"H7/q9", "H7g6", "H07/g6", "H7/g6/h6", "g6/H7"}) {
        const Answer a = ask_listed("25", bad, BasisChoice::hole);
        ASSERT_TRUE(a.refusal) << bad;
        EXPECT_EQ(a.refusal->code, OutcomeCode::malformed_designation) << bad;
        EXPECT_NE(a.refusal->detail.find(bad), std::string::npos) << a.refusal->detail;
        EXPECT_FALSE(a.hole) << bad << ": nothing is looked up";
        EXPECT_FALSE(a.clearances) << bad;
    }
}

// 35 mm falls in range 8, where the fixture has g6 but no H7. The hole is then not_in_file, even
// though range 7 holds an H7, and the shaft still gets its limits: 35 - 0.025 = 34.975.
TEST_F(Answers, SizeDecidesTheRange)
{
    const Answer at_35 = ask_fit("35", "H7", "g6");
    EXPECT_EQ(at_35.size.range_no, 8);
    EXPECT_EQ(at_35.hole->no_value, NoValue::not_in_file);
    EXPECT_EQ(at_35.shaft->upper, -0.009);
    EXPECT_EQ(mm(at_35.shaft->limits.smallest), "34.975");
}

TEST_F(Answers, MissingFileIsAFailureBeforeEitherSide)
{
    std::filesystem::remove(files.tolerance_file);
    const Answer one = ask_class("25", Side::hole, "H", "7");
    EXPECT_TRUE(one.size.accepted());
    ASSERT_TRUE(one.failure);
    EXPECT_EQ(one.failure->code, OutcomeCode::file_failed);
    EXPECT_EQ(one.failure->file_fault, FileFault::not_found);
    EXPECT_EQ(one.failure->subject, files.tolerance_file.string()) << "the file is named";
    EXPECT_EQ(one.failure->detail, "File not found");
    // unread keeps a file that could not be read apart from not_in_file, where the file was read
    // and held no such class.
    EXPECT_EQ(one.hole->no_value, NoValue::unread);
    const Answer fit = ask_fit("25", "H7", "g6");
    EXPECT_EQ(detail_of(fit.failure), "File not found");
    EXPECT_EQ(fit.hole->no_value, NoValue::unread);
    EXPECT_EQ(fit.shaft->no_value, NoValue::unread);
    EXPECT_FALSE(fit.clearances);
}

TEST_F(Answers, FailureAtTheShaftKeepsTheHole)
{
    // The NaN stands in the shaft's record, after the hole's, so the hole is already answered when
    // the bad number is met. The failure belongs to the query, while each side tells whether it
    // was read.
    write_tolerance_file(files.tolerance_file,
                         {tol(kHoleKind, kRange25, "H", 7, 0.021, 0.0),
                          tol(kShaftKind, kRange25, "g", 6, std::numeric_limits<double>::quiet_NaN(), 0.0)});
    const Answer a = ask_fit("25", "H7", "g6");
    EXPECT_TRUE(a.hole->found());
    EXPECT_EQ(detail_of(a.failure), "Invalid floating point operation");
    EXPECT_EQ(a.failure->file_fault, FileFault::invalid_float);
    EXPECT_EQ(a.failure->subject, files.tolerance_file.string());
    EXPECT_EQ(a.shaft->no_value, NoValue::unread);
    EXPECT_FALSE(a.clearances);
}

// A partial record after the hole's record fails the shaft only, as a
// lookup of the hole and then of the shaft would.
TEST_F(Answers, PartialRecordAfterTheHoleFailsTheShaftOnly)
{
    std::vector<std::uint8_t> bytes = tolerance_bytes({tol(kHoleKind, kRange25, "H", 7, 0.021, 0.0)});
    // Five stray bytes are too few for a record, so the reader runs out of data while still
    // looking for the shaft.
    bytes.resize(bytes.size() + 5, 0);
    write_bytes(files.tolerance_file, bytes);
    const Answer a = ask_fit("25", "H7", "g6");
    EXPECT_TRUE(a.hole->found());
    EXPECT_EQ(detail_of(a.failure), "Read beyond end of file");
    EXPECT_EQ(a.shaft->no_value, NoValue::unread);
}

// The tolerance file is opened once per fit: both sides come from one file,
// even when it is replaced while the query runs.
TEST_F(Answers, FitReadsTheToleranceFileOnce)
{
#ifdef _WIN32
    GTEST_SKIP() << "counts opens with inotify; Windows tells a watcher of changes, not of opens";
#else
    const int watch_fd = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch_fd, 0);
    // The watch is set after SetUp has written the file and just before the query, so the
    // fixture's own open is not counted.
    ASSERT_GE(inotify_add_watch(watch_fd, files.tolerance_file.c_str(), IN_OPEN), 0);
    const Answer a = ask_fit("25", "H7", "g6");
    ASSERT_TRUE(a.clearances);

    int opens = 0;
    alignas(inotify_event) char buffer[4096];
    pollfd ready{watch_fd, POLLIN, 0};
    // A zero timeout makes poll report only what is already queued. The descriptor is blocking, so
    // a read without this check would hang once the queue is empty.
    while (poll(&ready, 1, 0) > 0) {
        const ssize_t got = read(watch_fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            if (e->mask & IN_OPEN) ++opens;
            // Events vary in length: a fixed header followed by len bytes of name. Stepping by the
            // header alone would misread the next event wherever a name is present.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    close(watch_fd);
    EXPECT_EQ(opens, 1);
#endif
}

// A class ("a11") or a fit ("H7/p6") at a size, as the table writes it.
Query table_query(const char* size, const std::string& q)
{
    // Starts with an empty class key, which remains the subject if the text does not parse. The
    // checks below are EXPECT because ASSERT needs a function returning void; a bad row is
    // reported and the query is still returned.
    Query query{size, ClassKey{}};
    if (q.find('/') != std::string::npos) {
        const auto fit = parse_fit_classes(q);
        EXPECT_TRUE(fit.value) << q;
        if (fit.value) query.subject = FitQuery{fit.value->hole, fit.value->shaft, true};
    } else {
        const auto one = parse_tolerance_class(q);
        EXPECT_TRUE(one.value) << q;
        if (one.value) query.subject = *one.value;
    }
    return query;
}

// The notes and the kind as every front end shows them; the same table runs
// through the pages, the zone window, the copied text and the command line.
TEST(AnswersForEveryFrontEnd, CarryTheKindTheCatalogueWordAndTheNotes)
{
    TempDir dir;
    const DataFiles files{dir / "dravimor.dan", dir / "pas_vek.dan", nullptr};
    write_tolerance_file(files.tolerance_file, front_end_tolerances());
    write_fits_file(files.fits_file, front_end_fits());
    for (const FrontEndCase& c : front_end_cases()) {
        // The checks in this loop do not stop the test, so one run reports every failing row, each
        // named by its rule.
        const Answer a = answer(files, table_query(c.size, c.query));
        EXPECT_FALSE(a.failure) << c.rule;
        EXPECT_EQ(a.kind_word(), c.kind) << c.rule;
        EXPECT_EQ(a.catalogue_word, c.catalogue_word) << c.rule;
        EXPECT_EQ(a.notes, c.notes) << c.rule;
    }
}

// What stops an answer: one code, the box's short words and the full ones.
TEST(AnswersForEveryFrontEnd, RefusalsCarryTheirCodeAndWords)
{
    TempDir dir;
    const DataFiles files{dir / "dravimor.dan", dir / "pas_vek.dan", nullptr};
    write_tolerance_file(files.tolerance_file, front_end_tolerances());
    write_fits_file(files.fits_file, front_end_fits());
    for (const FrontEndRefusal& c : front_end_refusals()) {
        const std::vector<Outcome> why = outcomes(answer(files, table_query(c.size, c.query)));
        // Must stop the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(why.empty()) << c.rule;
        EXPECT_EQ(why.front().code, c.code) << c.rule;
        EXPECT_EQ(wording(why.front(), Wording::box), c.box) << c.rule;
        EXPECT_EQ(wording(why.front(), Wording::full), c.full) << c.rule;
    }
}

// Only the tolerance file is written, so the catalogue lookup finds no fits file. The clearances
// come from the tolerance records alone and must survive; the file error's text moves into the
// note. A missing tolerance file, by contrast, is a failure.
TEST(AnswersForEveryFrontEnd, CatalogueNotReadIsANoteNotAFailure)
{
    TempDir dir;
    const DataFiles files{dir / "dravimor.dan", dir / "pas_vek.dan", nullptr};
    write_tolerance_file(files.tolerance_file, front_end_tolerances());
    const Answer a = answer(files, {"25", FitQuery{{Side::hole, Letter::from("H"), 7},
                                                   {Side::shaft, Letter::from("p"), 6}, true}});
    EXPECT_FALSE(a.failure);
    EXPECT_TRUE(a.clearances);
    EXPECT_TRUE(a.has_note(NoteCode::catalogue_not_read));
    EXPECT_NE(a.note_text(NoteCode::catalogue_not_read).find("File not found"), std::string::npos);
}

} // namespace
