// A batch that survives what a file or a pipe can throw at it: bytes no
// query has (NUL, a byte order mark), a line longer than any query, help
// asked on a line, and standard output that cannot be written.
#include "cli_run.h"
#include "support/fixture_files.h"
#include "support/rule_name.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using galvora::testing::CliRun;
using galvora::testing::read_all;
using galvora::testing::TempDir;
using nlohmann::json;
using namespace std::string_literals;

namespace {

const fs::path kDataFolder = fs::path(GALVORA_TOLERANCE_FILE).parent_path();
constexpr std::size_t kLongestLine = 64 * 1024;

fs::path input_file(const std::string& input)
{
    static TempDir inputs;
    const fs::path lines = inputs / "lines.txt";
    std::ofstream(lines, std::ios::binary) << input;
    return lines;
}

CliRun run_batch(const std::string& options, const std::string& input)
{
    return galvora::testing::run_cli(kDataFolder, options + " - < '" + input_file(input).string() + "'");
}

std::vector<json> answers(const CliRun& r)
{
    std::vector<json> out;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

struct LineCase {
    const char* rule;
    std::string input;
    std::vector<int> statuses;  ///< one per answer, in order
    const char* error;          ///< a part of the first answer's error; empty for none
};

const LineCase kLineCases[] = {
    {"a NUL inside a measured value refuses the line", "sprawdz 25 H7 25,013\0junk\n25 H7\n"s, {2, 0},
     "\\x00"},
    {"a NUL inside a range refuses the line", "dobierz 40 20..6\0" "0\n"s, {2}, "\\x00"},
    {"a byte order mark before the first line is passed over", "\xEF\xBB\xBF" "25 H7\n", {0}, ""},
    {"CR line ends, tabs and blank lines keep working", "25\tH7\r\n\r\n   \n\t\nsprawdz 25 H7\t25,013\r\n", {0, 0}, ""},
    {"help asked on a line is refused in Polish", "--help\n", {2}, "nie jest zapytaniem"},
    {"a command's help on a line is refused too", "dobierz --help\n", {2}, "nie jest zapytaniem"},
    {"a line of exactly the longest length is read", "25 H7" + std::string(kLongestLine - 5, ' ') + "\n", {0}, ""},
    {"a line of the longest length with a CR line end is read", "25 H7" + std::string(kLongestLine - 5, ' ') + "\r\n",
     {0}, ""},
    {"a longer line cut where a CR stands is still refused",
     "25 H7" + std::string(kLongestLine - 5, ' ') + "\r  \n", {2}, "dłuższy niż 65536 bajtów"},
    {"a line one byte longer is refused and the batch goes on",
     "25 H7" + std::string(kLongestLine - 4, ' ') + "\n50 H7/g6\n", {2, 0}, "dłuższy niż 65536 bajtów"},
};

class CliBatchLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CliBatchLines, EachLineGetsItsOwnAnswer)
{
    const LineCase& c = GetParam();
    for (const char* format : {"--json", "--tsv"}) {
        const CliRun r = run_batch(format, c.input);
        // Only answers (0) and refusals (2) here: the worst is the largest.
        EXPECT_EQ(r.status, *std::max_element(c.statuses.begin(), c.statuses.end())) << format << r.err;
        if (std::string(format) == "--tsv") {
            // A header, then a row a line, none broken by what the line held.
            EXPECT_EQ(static_cast<std::size_t>(std::count(r.out.begin(), r.out.end(), '\n')), c.statuses.size() + 1);
            continue;
        }
        const std::vector<json> got = answers(r);
        ASSERT_EQ(got.size(), c.statuses.size()) << r.out;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i]["status"], c.statuses[i]) << i;
        if (*c.error) {
            EXPECT_NE(got[0]["error"].get<std::string>().find(c.error), std::string::npos) << got[0];
        }
        EXPECT_EQ(r.out.find("Usage"), std::string::npos) << "CLI11's own English text";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CliBatchLines, ::testing::ValuesIn(kLineCases), galvora::testing::RuleName{});

// The line is read past, not held: its echo is its start, and a line of a
// gigabyte would cost no more than one just over the limit.
TEST(CliBatchLongLine, EchoedByItsStartAlone)
{
    const std::string words(3 * kLongestLine, 'x');
    const std::vector<json> got = answers(run_batch("--json", "\xC5\x82" + words + "\n25 H7\n"));
    ASSERT_EQ(got.size(), 2u);
    const std::string query = got[0]["query"];
    EXPECT_LT(query.size(), 100u);
    EXPECT_TRUE(query.starts_with("\xC5\x82" "xxx")) << query;
    EXPECT_TRUE(query.ends_with("…")) << query;
    EXPECT_EQ(got[1]["status"], 0);
}

[[maybe_unused]] std::string many_lines(std::size_t n)  // unused on Windows
{
    std::string input;
    for (std::size_t i = 0; i < n; ++i) input += "25 H7\n";
    return input;
}

// A script piping the answers into a full disk or a reader that quits is
// told so by status 5 and why, once, and not by a signal.
TEST(CliBatchWrites, AFailedWriteIsStatus5WithTheReason)
{
#ifdef _WIN32
    GTEST_SKIP() << "needs /dev/full and a shell's pipe into head; cli_windows_test writes into a closed pipe instead";
#else
    const fs::path input = input_file(many_lines(20000));
    TempDir out;
    const std::string cli = std::string("'") + GALVORA_CLI + "'";
    struct Case {
        const char* rule;
        std::string command;
        const char* reason;
    };
    const std::string err = (out / "err").string();
    const std::string to_err = " 2> '" + err + "'";
    const Case cases[] = {
        {"a full disk", cli + " - < '" + input.string() + "' > /dev/full" + to_err, "brak miejsca na dysku"},
        {"a single call on a full disk", cli + " 25 H7 > /dev/full" + to_err, "brak miejsca na dysku"},
        {"a reader that quits", "{ " + cli + " --tsv - < '" + input.string() + "'" + to_err + "; echo $? > '" +
                                    (out / "status").string() + "'; } | head -c 1 > /dev/null",
         "odbiorca zamknął potok"},
    };
    for (const Case& c : cases) {
        const int raw = std::system(("cd '" + kDataFolder.string() + "' && " + c.command).c_str());
        int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (fs::exists(out / "status")) {
            status = std::stoi(read_all(out / "status"));
            fs::remove(out / "status");
        }
        EXPECT_EQ(status, 5) << c.rule;
        const std::string message = read_all(err);
        EXPECT_NE(message.find("nie można zapisać wyniku"), std::string::npos) << c.rule << ": " << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.rule << ": " << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << c.rule << ": said once\n" << message;
    }
#endif
}

// A batch judges the tolerance file as a single call does, before holding
// it: 4 GiB of nothing once took 42 s and 4 GB to be called damaged.
TEST(CliBatchFiles, AToleranceFileOfNoPlausibleSizeIsRefusedWithoutReadingIt)
{
    TempDir folder;
    std::ofstream(folder / "dravimor.dan", std::ios::binary).put('\0');
    fs::resize_file(folder / "dravimor.dan", std::uintmax_t{4} << 30);  // sparse
    const CliRun single = galvora::testing::run_cli(folder.path(), "--json 25 H7");
    const CliRun batch = galvora::testing::run_cli(folder.path(), "--json - < '" + input_file("25 H7\n").string() + "'");
    EXPECT_EQ(batch.status, 3);
    std::vector<json> got = answers(batch);
    ASSERT_EQ(got.size(), 1u);
    got[0].erase("query");
    EXPECT_EQ(got[0], json::parse(single.out));
    EXPECT_NE(got[0]["error"].get<std::string>().find("jest uszkodzony"), std::string::npos) << got[0];
#ifndef _WIN32  // a child's peak memory is Linux's getrusage; Wine keeps none of it
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    EXPECT_LT(usage.ru_maxrss, 200 * 1024) << "kB: the file was read";
#endif
}

// The peak memory of a batch of `lines` lines, kB. The test's children are
// waited for one at a time, so each reading is the largest child so far; a
// child starts as a copy of this process, which therefore holds neither the
// input nor the answers, and is the same size for every run.
#ifndef _WIN32
long peak_kb_after(std::size_t lines)
{
    static TempDir dir;
    const fs::path input = dir / "many.txt";
    {
        std::ofstream out(input);
        for (std::size_t i = 0; i < lines; ++i) out << "25 H7\n";
    }
    // Under AddressSanitizer, freed memory waits in its quarantine (256 MB)
    // before reuse: the sanitizer's growth, not the program's, so it is off.
    const std::string command = "cd '" + kDataFolder.string() +
                                "' && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0\" '" +
                                GALVORA_CLI + "' - < '" + input.string() + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << lines;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}
#endif

// Memory once grew some 20 bytes a line, never freed.
TEST(CliBatchMemory, FlatInTheNumberOfLines)
{
#ifdef GALVORA_SANITIZED
    GTEST_SKIP() << "peak memory is measured in the build without sanitizers";
#endif
#ifdef _WIN32
    GTEST_SKIP() << "a child's peak memory is Linux's getrusage(RUSAGE_CHILDREN); Wine reports none of another process";
#else
    const long small = peak_kb_after(100'000);
    const long large = peak_kb_after(1'000'000);
    EXPECT_LT(static_cast<double>(large) / static_cast<double>(small), 1.1) << small << " kB, then " << large << " kB";
#endif
}

} // namespace
