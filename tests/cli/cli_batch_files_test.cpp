// A batch is one moment: galvora-cli reads each data file once, however
// many lines and of whatever kind, and a file replaced while the batch runs
// changes no answer.
#include "cli_run.h"
#include "support/fixture_files.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

using galvora::testing::CliRun;
using galvora::testing::read_all;
using galvora::testing::run_cli;
using galvora::testing::TempDir;

const fs::path kBuiltTolerances = GALVORA_TOLERANCE_FILE;
const fs::path kBuiltFits = kBuiltTolerances.parent_path() / "pas_vek.dan";

// Every kind of line that reads a data file.
const char* const kLines =
    "25 H7\n"
    "50 H7/g6\n"
    "ogolne 100 m\n"
    "dobierz 40 20..60\n"
    "dobierz 25 -60..-10 --katalog\n"
    "klasa 25 otwor 0..21\n"
    "sprawdz 25 H7 25.013 25.03\n"
    "sprawdz 25 H7/g6 25.013:24.985\n"
    "40 H7/s6\n";

#ifndef _WIN32
// A folder with copies of the built data files, watched for opens and
// closes of each.
class WatchedFolder {
public:
    WatchedFolder()
    {
        fs::copy_file(kBuiltTolerances, folder_ / "dravimor.dan");
        fs::copy_file(kBuiltFits, folder_ / "pas_vek.dan");
        fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        for (const char* name : {"dravimor.dan", "pas_vek.dan"})
            names_[inotify_add_watch(fd_, (folder_ / name).c_str(), IN_OPEN | IN_CLOSE)] = name;
    }
    ~WatchedFolder() { close(fd_); }
    WatchedFolder(const WatchedFolder&) = delete;
    WatchedFolder& operator=(const WatchedFolder&) = delete;

    const fs::path& path() const { return folder_.path(); }

    // Opens and closes of each file seen since the last call, waiting up to
    // `ms` for the first event.
    void collect(int ms = 0)
    {
        pollfd ready{fd_, POLLIN, 0};
        while (poll(&ready, 1, ms) > 0) {
            alignas(inotify_event) char buffer[4096];
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->mask & IN_OPEN) ++opens[names_[e->wd]];
                if (e->mask & IN_CLOSE) ++closes[names_[e->wd]];
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
            ms = 0;
        }
    }

    std::map<std::string, int> opens;
    std::map<std::string, int> closes;

private:
    TempDir folder_;
    int fd_ = -1;
    std::map<int, std::string> names_;
};

CliRun batch_in(const fs::path& folder, const std::string& options)
{
    static TempDir inputs;
    std::ofstream(inputs / "lines.txt") << kLines;
    return run_cli(folder, options + " - < '" + (inputs / "lines.txt").string() + "'");
}
#else
// Windows tells a watcher of changes to a folder, never of opens and
// closes, and these tests need them.
constexpr const char* kNoOpenWatch = "counts opens and closes with inotify, which Windows has no counterpart of";
#endif

TEST(CliBatchFiles, EachFileIsOpenedOnceForTheWholeBatch)
{
#ifdef _WIN32
    GTEST_SKIP() << kNoOpenWatch;
#else
    WatchedFolder folder;
    for (const char* options : {"--json", "--tsv"}) {
        folder.collect();
        folder.opens.clear();
        const CliRun batch = batch_in(folder.path(), options);
        EXPECT_EQ(batch.status, 4) << options << '\n' << batch.err;  // a measured hole outside H7
        folder.collect();
        EXPECT_EQ(folder.opens["dravimor.dan"], 1) << options;
        EXPECT_EQ(folder.opens["pas_vek.dan"], 1) << options;
    }
#endif
}

TEST(CliBatchFiles, FilesReplacedWhileTheBatchRunsChangeNoAnswer)
{
#ifdef _WIN32
    GTEST_SKIP() << kNoOpenWatch << "; it waits for the batch to close both files";
#else
    for (const char* options : {"--json", "--tsv"}) {
        WatchedFolder folder;
        const CliRun expected = batch_in(folder.path(), options);
        folder.collect();
        folder.closes.clear();

        static TempDir outputs;
        const fs::path out = outputs / "out.txt";
        const std::string command = "cd '" + folder.path().string() + "' && '" GALVORA_CLI "' " + options +
                                    " - > '" + out.string() + "'";
        FILE* lines = popen(command.c_str(), "w");
        ASSERT_NE(lines, nullptr);
        // The batch has read both files once it has closed them again.
        for (int waited = 0; waited < 100 && (folder.closes["dravimor.dan"] == 0 || folder.closes["pas_vek.dan"] == 0);
             ++waited)
            folder.collect(100);
        ASSERT_EQ(folder.closes["dravimor.dan"], 1) << options;
        ASSERT_EQ(folder.closes["pas_vek.dan"], 1) << options;

        // Other figures and other words: any line that read them would show it.
        galvora::testing::write_tolerance_file(
            folder.path() / "dravimor.dan",
            {galvora::testing::tol(galvora::kHoleKind, 7, "H", 7, 0.5, 0.1),
             galvora::testing::tol(galvora::kShaftKind, 9, "g", 6, 0.5, 0.1)});
        galvora::testing::write_fits_file(folder.path() / "pas_vek.dan",
                                          {galvora::testing::fit(galvora::kHoleBasis, "ciasne", "H7/g6", 1)});
        std::fputs(kLines, lines);
        const int raw = pclose(lines);
        EXPECT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), expected.status) << options;
        EXPECT_EQ(read_all(out), expected.out) << options;
    }
#endif
}

} // namespace
