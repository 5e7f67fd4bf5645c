// galvora-cli's share of the table every front end answers alike: the built
// program, run in a folder with the table's two data files, must print the
// kind, the catalogue's word and the notes the table gives, as JSON and as
// text, and exit 1 only for a fit with a side without a value.
#include "cli_run.h"
#include "support/front_end_cases.h"
#include "support/rule_name.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using galvora::NoteCode;
using galvora::testing::CliRun;
using galvora::testing::FrontEndCase;
using galvora::testing::FrontEndRefusal;
using galvora::testing::TempDir;

namespace galvora::testing {
// Failures name the case by its rule, not by its bytes.
void PrintTo(const FrontEndCase& c, std::ostream* os) { *os << c.rule; }
void PrintTo(const FrontEndRefusal& c, std::ostream* os) { *os << c.rule; }
} // namespace galvora::testing

namespace {

// The folder with the table's data files, written once for the whole run.
const fs::path& fixture_folder()
{
    static const TempDir folder;
    static const bool written = [] {
        galvora::testing::write_tolerance_file(folder / "dravimor.dan", galvora::testing::front_end_tolerances());
        galvora::testing::write_fits_file(folder / "pas_vek.dan", galvora::testing::front_end_fits());
        return true;
    }();
    (void)written;
    return folder.path();
}

// Runs galvora-cli in the fixture folder with arguments written by the tests.
CliRun run_cli(const std::string& args) { return galvora::testing::run_cli(fixture_folder(), args); }

std::string args_of(const FrontEndCase& c) { return std::string(c.size) + ' ' + c.query; }

bool has_side_without_value(const FrontEndCase& c)
{
    return std::any_of(c.notes.begin(), c.notes.end(),
                       [](const galvora::Note& n) { return n.code == NoteCode::side_without_value; });
}

// A fit with one side without a value still answers, but not wholly.
int expected_status(const FrontEndCase& c) { return has_side_without_value(c) ? 1 : 0; }

std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(prefix)) found.push_back(line);
    return found;
}

class CliFrontEnds : public ::testing::TestWithParam<FrontEndCase> {};

TEST_P(CliFrontEnds, JsonCarriesTheKindAndTheNotes)
{
    const FrontEndCase& c = GetParam();
    const CliRun r = run_cli("--json " + args_of(c));
    ASSERT_EQ(r.status, expected_status(c)) << r.err;
    const auto j = nlohmann::json::parse(r.out);

    std::vector<std::pair<std::string, std::string>> notes, expected;
    for (const auto& n : j.at("notes")) notes.emplace_back(n.at("code"), n.at("text"));
    for (const galvora::Note& n : c.notes) expected.emplace_back(galvora::note_code_name(n.code), n.text);
    EXPECT_EQ(notes, expected);

    if (*c.kind) {
        EXPECT_EQ(j.at("fit").at("kind"), c.kind);
        if (*c.catalogue_word) {
            EXPECT_EQ(j.at("fit").at("catalogue_kind"), c.catalogue_word);
        } else {
            EXPECT_FALSE(j["fit"].contains("catalogue_kind"));
        }
    } else {
        EXPECT_FALSE(j.contains("fit"));
    }
}

TEST_P(CliFrontEnds, TextCarriesTheKindAndTheNotes)
{
    const FrontEndCase& c = GetParam();
    const CliRun r = run_cli(args_of(c));
    ASSERT_EQ(r.status, expected_status(c)) << r.err;
    if (r.status == 0) {
        EXPECT_EQ(r.err, "");
    }

    std::vector<std::string> notes;
    for (const galvora::Note& n : c.notes) notes.push_back("uwaga: " + n.text);
    EXPECT_EQ(lines_starting(r.out, "uwaga:"), notes);

    std::vector<std::string> kind;
    if (*c.kind)
        kind.push_back(std::string("Rodzaj: ") + c.kind +
                       (*c.catalogue_word ? std::string(" (katalog: ") + c.catalogue_word + ")" : std::string()));
    EXPECT_EQ(lines_starting(r.out, "Rodzaj"), kind);
}

INSTANTIATE_TEST_SUITE_P(Table, CliFrontEnds, ::testing::ValuesIn(galvora::testing::front_end_cases()),
                         galvora::testing::RuleName{});

TEST(CliFrontEndsFit, SideWithoutValueShowsTheOtherSideAndTheNote)
{
    const auto& cases = galvora::testing::front_end_cases();
    const auto c = std::find_if(cases.begin(), cases.end(),
                                [](const FrontEndCase& k) { return std::string(k.query) == "H7/j8"; });
    ASSERT_NE(c, cases.end());
    const CliRun r = run_cli(args_of(*c));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_starting(r.out, "Otwór H7"), std::vector<std::string>{"Otwór H7"});
    EXPECT_EQ(lines_starting(r.out, "Wałek"), std::vector<std::string>{});
    EXPECT_EQ(lines_starting(r.out, "uwaga:"), std::vector<std::string>{"uwaga: " + c->notes.at(0).text});
    EXPECT_EQ(r.err, "Brak wartosci dla walka: klasa j8 nie ma w pliku tolerancji wartości dla żadnego wymiaru.\n");
}

class CliFrontEndRefusals : public ::testing::TestWithParam<FrontEndRefusal> {};

// The same code and words as the core gives: on standard error, in the
// error object of --json, and on the line of a batch.
TEST_P(CliFrontEndRefusals, SayTheCoreWordsWithTheirStatus)
{
    const FrontEndRefusal& c = GetParam();
    const std::string args = std::string("'") + c.size + "' " + c.query;
    const CliRun text = run_cli(args);
    EXPECT_EQ(text.status, c.exit_status);
    ASSERT_FALSE(text.err.empty());
    EXPECT_EQ(lines_starting(text.err, "").front(), c.full);

    const std::string code(galvora::outcome_code_name(c.code));
    const auto starts_full = [&](const nlohmann::json& j) {
        return j.at("error").get<std::string>().starts_with(c.full);
    };
    const CliRun json = run_cli("--json " + args);
    EXPECT_EQ(json.status, c.exit_status);
    // A fit with one side found prints its answer; without any answer, the
    // error object.
    if (const auto j = nlohmann::json::parse(json.out); j.contains("error")) {
        EXPECT_EQ(j.at("status"), c.exit_status);
        EXPECT_EQ(j.at("code"), code);
        EXPECT_TRUE(starts_full(j)) << j.dump();
    }

    if (!*c.size) return;  // a line has no way to give an empty size
    const TempDir lines;
    std::ofstream(lines / "line.txt", std::ios::binary) << c.size << ' ' << c.query << '\n';
    const CliRun batch = run_cli("--json - < '" + (lines / "line.txt").string() + "'");
    const auto b = nlohmann::json::parse(batch.out);
    EXPECT_EQ(b.at("status"), c.exit_status);
    EXPECT_EQ(b.at("code"), code);
    EXPECT_TRUE(starts_full(b)) << b.dump();
}

INSTANTIATE_TEST_SUITE_P(Table, CliFrontEndRefusals, ::testing::ValuesIn(galvora::testing::front_end_refusals()),
                         galvora::testing::RuleName{});

} // namespace
