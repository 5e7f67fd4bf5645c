// galvora-data check and dump on tolerance files of any origin: each format
// fault on a tiny fixture named after it, and the command's output and exit.
#include "data_command.h"
#include "support/fixture_files.h"
#include "support/rule_name.h"
#include "tolerance_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>

using namespace galvora;
using namespace galvora::testing;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Two sound records; each fault row spoils a copy.
std::vector<TToleranceRec> sound()
{
    return {tol(kHoleKind, 7, "H", 7, 0.021, 0.0), tol(kShaftKind, 7, "g", 6, -0.007, -0.020)};
}

struct Fault {
    const char* rule;
    std::function<void(std::vector<TToleranceRec>&, std::vector<std::uint8_t>&)> spoil;  ///< records, then bytes
    std::size_t record;  ///< the finding's record; 0 for the file
    const char* what;    ///< part of its text
    std::size_t count = 1;  ///< findings in all

    friend void PrintTo(const Fault& f, std::ostream* os) { *os << f.rule; }
};

class ToleranceFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(ToleranceFaults, AreFoundAndNamedWithTheirRecord)
{
    const Fault& f = GetParam();
    std::vector<TToleranceRec> records = sound();
    std::vector<std::uint8_t> bytes;
    f.spoil(records, bytes);
    std::vector<std::uint8_t> file = galvora::testing::tolerance_bytes(records);
    file.insert(file.end(), bytes.begin(), bytes.end());

    const std::vector<data::Finding> findings = data::check_tolerance_bytes(file);
    EXPECT_EQ(findings.size(), f.count);
    const auto named = std::find_if(findings.begin(), findings.end(), [&](const data::Finding& x) {
        return x.record == f.record && x.what.find(f.what) != std::string::npos;
    });
    EXPECT_NE(named, findings.end()) << "record " << f.record << ": ..." << f.what << "...";
}

using R = std::vector<TToleranceRec>;
using B = std::vector<std::uint8_t>;

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ToleranceFaults,
    ::testing::Values(
        Fault{"a length that is not a multiple of 24", [](R&, B& b) { b = {0}; }, 0, "49 bytes is not a multiple of 24"},
        Fault{"kind 2", [](R& r, B&) { r[1].kind = 2; }, 2, "kind 2 is neither 0 (shaft) nor 1 (hole)"},
        Fault{"an empty letter", [](R& r, B&) { r[0].letter.length = 0; }, 1, "letter length 0"},
        Fault{"a letter of length 3", [](R& r, B&) { r[0].letter.length = 3; }, 1, "letter length 3"},
        Fault{"a letter outside the selectors", [](R& r, B&) { r[0].letter = Letter::from("Q"); }, 1,
              "\"Q\" is not one of the letters"},
        Fault{"a shaft letter in a hole record", [](R& r, B&) { r[0].letter = Letter::from("h"); }, 1,
              "shaft letter in a hole record"},
        Fault{"a hole letter in a shaft record", [](R& r, B&) { r[1].letter = Letter::from("G"); }, 2,
              "hole letter in a shaft record"},
        Fault{"range 0", [](R& r, B&) { r[0].range_no = 0; }, 1, "range 0 is outside 1..41"},
        Fault{"range 42", [](R& r, B&) { r[1].range_no = 42; }, 2, "range 42 is outside 1..41"},
        Fault{"grade 0", [](R& r, B&) { r[0].grade = 0; }, 1, "grade 0 is outside 1..18"},
        Fault{"grade 19", [](R& r, B&) { r[1].grade = 19; }, 2, "grade 19 is outside 1..18"},
        Fault{"a key given twice names the record the lookup finds",
              [](R& r, B&) { r.push_back(tol(kHoleKind, 7, "H", 7, 0.5, 0.0)); }, 3, "already given by record 1"},
        Fault{"a key repeated under the other kind is still a repeat",
              [](R& r, B&) { r.push_back(tol(kShaftKind, 7, "H", 7, 0.5, 0.0)); }, 3, "already given by record 1", 2},
        Fault{"upper below lower", [](R& r, B&) { std::swap(r[1].upper, r[1].lower); }, 2,
              "upper deviation -20 µm is below lower deviation -7 µm"},
        Fault{"a NaN upper deviation", [](R& r, B&) { r[0].upper = kNaN; }, 1, "upper deviation is NaN"},
        Fault{"a NaN lower deviation", [](R& r, B&) { r[1].lower = kNaN; }, 2, "lower deviation is NaN"}),
    galvora::testing::RuleName{});

TEST(ToleranceCheck, PassesWhatTheFormatAllows)
{
    struct Case {
        const char* rule;
        std::vector<TToleranceRec> records;
    };
    const Case cases[] = {
        {"an empty file", {}},
        {"a 99 marker for a class without a value", {tol(kHoleKind, 5, "K", 9, 99.0, 99.0)}},
        {"equal deviations", {tol(kShaftKind, 1, "h", 1, 0.0, 0.0)}},
        {"the same letter and grade in another range", {tol(kHoleKind, 1, "ZC", 18, 0.1, 0.0), tol(kHoleKind, 41, "ZC", 18, 0.1, 0.0)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data::check_tolerance_bytes(galvora::testing::tolerance_bytes(c.records)), std::vector<data::Finding>{}) << c.rule;
}

TEST(ToleranceCommand, CheckReportsEveryFaultAndExitsWithItsStatus)
{
    galvora::testing::TempDir dir;
    std::vector<TToleranceRec> records = sound();
    galvora::testing::write_tolerance_file(dir / "sound.dan", records);
    records[0].grade = 19;
    records[1].kind = 7;
    galvora::testing::write_tolerance_file(dir / "broken.dan", records);

    std::ostringstream out, err;
    EXPECT_EQ(data::run_data_command({"check", (dir / "sound.dan").string()}, out, err), data::kExitSound);
    EXPECT_NE(out.str().find("2 records, 0 faults"), std::string::npos) << out.str();

    out.str("");
    EXPECT_EQ(data::run_data_command({"check", (dir / "broken.dan").string()}, out, err), data::kExitFaults);
    EXPECT_NE(out.str().find("record 1: grade 19 is outside 1..18\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("record 2: kind 7 is neither"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("2 records, 2 faults"), std::string::npos) << out.str();

    EXPECT_EQ(data::run_data_command({"check", (dir / "missing.dan").string()}, out, err), data::kExitUnusable);
    EXPECT_NE(err.str().find("missing.dan: cannot be opened"), std::string::npos) << err.str();
    EXPECT_EQ(data::run_data_command({"check"}, out, err), data::kExitUnusable);
    EXPECT_EQ(data::run_data_command({"frobnicate", "x"}, out, err), data::kExitUnusable);
}

TEST(ToleranceCommand, DumpListsEachRecordInMicrometresAsStored)
{
    galvora::testing::TempDir dir;
    std::vector<std::uint8_t> bytes = galvora::testing::tolerance_bytes({
        tol(kShaftKind, 6, "js", 6, 0.0065, -0.0065),
        tol(kHoleKind, 1, "H", 1, 0.0008, 0.0),
        tol(kHoleKind, 5, "K", 9, 99.0, kNaN),
        tol(kHoleKind, 5, "K", 9, 0.1 + 0.2, -0.0),  // 0.30000000000000004 mm, not the double nearest 0.3
    });
    bytes.push_back(0);
    galvora::testing::write_bytes(dir / "t.dan", bytes);

    std::ostringstream out, err;
    EXPECT_EQ(data::run_data_command({"dump", (dir / "t.dan").string()}, out, err), data::kExitFaults);
    EXPECT_EQ(out.str(),
              "kind,letter,grade,range,upper_um,lower_um\n"
              "0,js,6,6,6.5,-6.5\n"
              "1,H,1,1,0.8,0\n"
              "1,K,9,5,99000,NAN\n"
              "1,K,9,5,300.00000000000004,-0\n");
    EXPECT_NE(err.str().find("1 byte after the last whole record"), std::string::npos) << err.str();
}

// A listing cut short by a full disk or a closed pipe must not exit as sound.
TEST(ToleranceCommand, OutputThatCannotBeWrittenFailsTheCommand)
{
    galvora::testing::TempDir dir;
    galvora::testing::write_tolerance_file(dir / "t.dan", sound());
    for (const char* command : {"dump", "check"}) {
        std::ostringstream out, err;
        out.setstate(std::ios::badbit);  // as a stream over /dev/full ends up
        EXPECT_EQ(data::run_data_command({command, (dir / "t.dan").string()}, out, err), data::kExitWriteFailed)
            << command;
        EXPECT_NE(err.str().find("could not be written"), std::string::npos) << command << ": " << err.str();
    }
}

} // namespace
