// galvora-cli as Windows scripts meet it: started with wide arguments, from
// folders and with files named in Polish, its output in a file or a pipe
// that cmd.exe or a macro gives it, its exit status read back. Built for
// Windows only; the tables of the other CLI tests run there too.
#include "cli_run.h"
#include "support/fixture_files.h"
#include "support/rule_name.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using galvora::path_from_utf8;
using galvora::testing::CliRun;
using galvora::testing::read_all;
using galvora::testing::TempDir;

namespace {

const fs::path kDataFolder = fs::path(GALVORA_TOLERANCE_FILE).parent_path();
const std::string kPolishName = "\xC5\x82o\xC5\xBC" "e \xC4\x87wicze\xC5\x84";  // "łoże ćwiczeń"

// A copy of the program with both data files beside it, in a folder named
// `folder` under a temporary one.
class CopyInFolder {
public:
    explicit CopyInFolder(const std::string& folder) : folder_(root_.path() / path_from_utf8(folder))
    {
        fs::create_directories(folder_);
        fs::copy_file(GALVORA_CLI, program());
        for (const char* name : {"dravimor.dan", "pas_vek.dan"}) fs::copy_file(kDataFolder / name, folder_ / name);
    }
    fs::path program() const { return folder_ / fs::path(GALVORA_CLI).filename(); }
    const fs::path& folder() const { return folder_; }

private:
    TempDir root_;
    fs::path folder_;
};

// Where a script on Windows puts the words, the program or its files, Polish
// letters come through as UTF-8, not as the ANSI code page's question marks.
TEST(CliOnWindows, PolishLettersInArgumentsFoldersAndFileNames)
{
    // An argument echoed in the refusal, byte for byte.
    const CliRun letter = galvora::testing::run_cli(kDataFolder, "25 '\xC5\x81" "7'");  // "Ł7"
    EXPECT_EQ(letter.status, 2);
    EXPECT_NE(letter.err.find("\xE2\x80\x9E\xC5\x81" "7\xE2\x80\x9D"), std::string::npos) << letter.err;

    // The program in a folder named in Polish finds the data files beside it.
    const CopyInFolder copy(kPolishName);
    const TempDir elsewhere;
    const CliRun found = galvora::testing::run_cli(elsewhere.path(), "--json 25 H7", copy.program());
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(nlohmann::json::parse(found.out)["hole"]["ES"].get<double>(), 0.021);

    // A batch read from a file named in Polish.
    const fs::path batch = elsewhere.path() / path_from_utf8(kPolishName + ".txt");
    std::ofstream(batch, std::ios::binary) << "25 H7\n50 H7/g6\n";
    const CliRun lines = galvora::testing::run_cli(elsewhere.path(), "--tsv - < '" + batch.string() + "'", copy.program());
    EXPECT_EQ(lines.status, 0) << lines.err;
    EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), 3) << lines.out;

    // A damaged file there is named with its folder's letters intact.
    std::ofstream(copy.folder() / "dravimor.dan", std::ios::binary).flush();
    const CliRun damaged = galvora::testing::run_cli(elsewhere.path(), "25 H7", copy.program());
    EXPECT_EQ(damaged.status, 3);
    EXPECT_NE(damaged.err.find(kPolishName + "\\dravimor.dan\xE2\x80\x9D jest uszkodzony"), std::string::npos)
        << damaged.err;
}

// galvora-data takes its paths as UTF-8 too: a fits file built into a
// folder named in Polish answers galvora-cli started there.
TEST(CliOnWindows, DataToolWritesAndReadsFilesNamedInPolish)
{
    const TempDir root;
    const fs::path folder = root.path() / path_from_utf8(kPolishName);
    fs::create_directories(folder);
    fs::copy_file(kDataFolder / "dravimor.dan", folder / "dravimor.dan");
    const TempDir outputs;
    const HANDLE out = galvora::testing::inheritable_file(outputs / "out.txt", true);
    const int built = galvora::testing::start_and_wait(
        root.path(), GALVORA_DATA_TOOL, {"build-fits", fs::absolute(GALVORA_FITS_SOURCE).string(), (folder / "pas_vek.dan").string()}, {}, out, out);
    ::CloseHandle(out);
    ASSERT_EQ(built, 0) << read_all(outputs / "out.txt");
    const CliRun r = galvora::testing::run_cli(folder, "--json 50 H7/g6");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["fit"]["catalogue_kind"], "luźne");
}

// Where standard output goes, and what the exit status then says.
enum class Output { file, closed_pipe };

struct StatusCase {
    const char* rule;
    const char* args;
    const char* input;  // a batch's lines, or nullptr for none
    Output output;
    int status;
    const char* err;  // a text standard error must hold
};

const StatusCase kStatusCases[] = {
    {"answered", "25 H7", nullptr, Output::file, 0, ""},
    {"a size out of range", "4000 H7", nullptr, Output::file, 1, "Wymiar poza zakresem"},
    {"an unknown letter", "25 Q7", nullptr, Output::file, 2, "nieznana litera"},
    {"a measured size outside its class", "sprawdz 25 H7 25.03", nullptr, Output::file, 4, ""},
    {"a batch answered", "--json -", "25 H7\r\n50 H7/g6\r\n", Output::file, 0, ""},
    {"a batch with a malformed line", "--tsv -", "25 H7\r\n25 Q7\r\n", Output::file, 2, ""},
    {"a reader that quits before a single answer", "25 H7", nullptr, Output::closed_pipe, 5, "odbiorca zamknął potok"},
    {"a reader that quits before the JSON", "--json 50 H7/g6", nullptr, Output::closed_pipe, 5, "odbiorca zamknął potok"},
    {"a reader that quits before the help", "--help", nullptr, Output::closed_pipe, 5, "odbiorca zamknął potok"},
    {"a reader that quits before a batch", "--tsv -", "25 H7\r\n", Output::closed_pipe, 5, "odbiorca zamknął potok"},
};

class CliOnWindowsStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(CliOnWindowsStatus, TellsTheScriptWhatHappened)
{
    const StatusCase& c = GetParam();
    const TempDir dir;
    fs::path input;
    if (c.input) {
        input = dir / "lines.txt";
        std::ofstream(input, std::ios::binary) << c.input;
    }
    const fs::path out_file = dir / "out.txt";
    const fs::path err_file = dir / "err.txt";
    HANDLE out = nullptr;
    if (c.output == Output::file) {
        out = galvora::testing::inheritable_file(out_file, true);
    } else {
        HANDLE read_end = nullptr;
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        ASSERT_TRUE(::CreatePipe(&read_end, &out, &inherit, 0));
        ::CloseHandle(read_end);  // the reader has gone before the first write
    }
    const HANDLE err = galvora::testing::inheritable_file(err_file, true);
    const int status = galvora::testing::start_and_wait(kDataFolder, GALVORA_CLI,
                                                        galvora::testing::shell_words(c.args).words, input, out, err);
    ::CloseHandle(out);
    ::CloseHandle(err);
    const std::string message = read_all(err_file);
    EXPECT_EQ(status, c.status) << message;
    EXPECT_NE(message.find(c.err), std::string::npos) << message;
    if (c.output == Output::closed_pipe) {
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "said once\n" << message;
    } else if (c.status == 0) {
        // Redirected output is the bytes Linux writes: UTF-8, LF line ends.
        const std::string text = read_all(out_file);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find('\r'), std::string::npos) << "a CR was added";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CliOnWindowsStatus, ::testing::ValuesIn(kStatusCases), galvora::testing::RuleName{});

// A CAD macro's usual call: cmd.exe with its own redirection, the exit
// status in ERRORLEVEL, the text in the file as UTF-8.
TEST(CliOnWindows, CmdRedirectionGivesTheUtf8TextAndTheStatus)
{
    const TempDir dir;
    const fs::path out = dir.path() / path_from_utf8(kPolishName + ".txt");
    const auto call = [&](const std::string& args) {
        // cmd /c drops the outer quotes of a line that starts with one.
        const std::wstring line = L"\"\"" + fs::absolute(GALVORA_CLI).make_preferred().wstring() + L"\" " +
                                  path_from_utf8(args).wstring() + L" > \"" + out.wstring() + L"\"\"";
        return _wsystem(line.c_str());
    };
    EXPECT_EQ(call("50 H7/g6"), 0);
    const std::string text = read_all(out);
    for (const char* line : {"Otw\xC3\xB3r H7\n", "Wa\xC5\x82" "ek g6\n", "Rodzaj: lu\xC5\xBAne"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_EQ(call("4000 H7"), 1);
    EXPECT_EQ(call("25 Q7"), 2);
}

} // namespace
