// SPDX-License-Identifier: GPL-3.0-or-later
// What the reader of both data files accepts as a data file: a regular file,
// or a link to one. Anything else named like a data file is refused at once
// with the error a directory gives, never waited on or read for ever.
#include "files/record_reader.h"
#include "files/run_error.h"
#include "support/fixture_files.h"
#include "support/rule_name.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include "support/fifo_releaser.h"
#include "support/files_as_nobody.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using galvora::RecordReader;
using galvora::RunError;
using namespace galvora::testing;

constexpr std::size_t kRecordSize = 4;
const std::vector<std::uint8_t> kTwoRecords = {'H', '7', 0, 21, 'g', '6', 0, 7};

void regular_file(const fs::path& file) { write_bytes(file, kTwoRecords); }

#ifndef _WIN32
// FIFOs, devices under /dev, sockets, links and permission bits, as Linux
// has them; a link on Windows needs a privilege its users lack.
void link_to_regular_file(const fs::path& file)
{
    const fs::path target = file.parent_path() / "dravimor.real";
    write_bytes(target, kTwoRecords);
    fs::create_symlink(target, file);
}

void fifo(const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << std::strerror(errno); }

void link_to_dev_zero(const fs::path& file) { fs::create_symlink("/dev/zero", file); }

void socket_file(const fs::path& file)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(file.native().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, file.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);  // the socket file stays
    ASSERT_EQ(bound, 0) << std::strerror(errno);
}

void unreadable_file(const fs::path& file)
{
    write_bytes(file, kTwoRecords);
    fs::permissions(file, fs::perms::none);
}
#endif

void directory(const fs::path& file) { fs::create_directory(file); }

void nothing(const fs::path&) {}

struct OpenCase {
    const char* rule;
    void (*make)(const fs::path& file);
    const char* error;  // the RunError text, or nullptr when both records are read
    bool as_nobody = false;
    const char* name = "dravimor.dan";  // the file opened, in the test's folder
};

const OpenCase kOpenCases[] = {
    {"a regular file is read", regular_file, nullptr},
#ifndef _WIN32
    {"a link to a regular file is read", link_to_regular_file, nullptr},
    {"a FIFO without a writer is refused without waiting", fifo, "File access denied"},
    {"a link to dev zero is refused instead of read for ever", link_to_dev_zero, "File access denied"},
    {"a socket is refused", socket_file, "File access denied"},
#endif
    {"a directory is refused", directory, "File access denied"},
#ifndef _WIN32
    {"a file without read permission is refused also to root", unreadable_file, "File access denied", true},
#endif
    {"a missing file is not found", nothing, "File not found"},
    {"a missing folder on the way is not found", nothing, "File not found", false, "absent/dravimor.dan"},
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.rule; }

class RecordReaderOpens : public ::testing::TestWithParam<OpenCase> {};

TEST_P(RecordReaderOpens, OnlyARegularFile)
{
    const OpenCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir / c.name;
    ASSERT_NO_FATAL_FAILURE(c.make(file));
    const std::size_t descriptors = open_descriptor_count();

#ifndef _WIN32
    open_folder_to_others(dir.path());
    FifoReleaser releaser(file);
    std::optional<FilesAsNobody> as_nobody;
    if (c.as_nobody) {
        write_bytes(dir / "beside.dan", kTwoRecords);
        as_nobody.emplace();
        ASSERT_FALSE(FilesAsNobody::can_read(file)) << "the permission check does not apply";
        ASSERT_TRUE(FilesAsNobody::can_read(dir / "beside.dan")) << "the folder, not the file, refuses";
    }
#endif
    std::optional<std::string> error;
    std::vector<std::uint8_t> read;
    try {
        RecordReader reader(file, kRecordSize);
        // Past the two records is enough: an endless device must not fill memory.
        for (auto block = reader.next_block(); !block.empty() && read.size() <= kTwoRecords.size();
             block = reader.next_block())
            read.insert(read.end(), block.begin(), block.end());
    } catch (const RunError& e) {
        error = e.what();
    }
#ifndef _WIN32
    as_nobody.reset();
    EXPECT_FALSE(releaser.blocked()) << "opening waited for a writer";
#endif
    if (c.error) {
        EXPECT_EQ(error, std::string(c.error));
    } else {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(read, kTwoRecords);
    }
    EXPECT_EQ(open_descriptor_count(), descriptors) << "a handle stayed open";
}

INSTANTIATE_TEST_SUITE_P(Table, RecordReaderOpens, ::testing::ValuesIn(kOpenCases), RuleName());

// The size known on opening only spares the last read: a file that grows or
// shrinks while it is read is read to its real end.
TEST(RecordReader, ReadsToTheEndOfAFileThatChangedSizeAfterOpening)
{
    TempDir dir;
    const fs::path file = dir / "dravimor.dan";
    for (const std::size_t records : {std::size_t{1}, std::size_t{4}, std::size_t{5000}}) {
        std::vector<std::uint8_t> now(records * kRecordSize, 'x');
        regular_file(file);
        RecordReader reader(file, kRecordSize);
        write_bytes(file, now);
        std::vector<std::uint8_t> read;
        for (auto block = reader.next_block(); !block.empty(); block = reader.next_block())
            read.insert(read.end(), block.begin(), block.end());
        EXPECT_EQ(read, now) << records << " records";
    }
}

#ifdef _WIN32
// Windows' devices answer to their names in any folder; reading NUL would
// pass an empty stream for a data file. (CON needs a console, which a
// program started by a script may not have.)
TEST(RecordReaderOnWindows, DevicesAreRefusedByName)
{
    for (const wchar_t* device : {L"NUL", L"nul.dan", L"\\\\.\\NUL"}) {
        try {
            RecordReader reader(device, kRecordSize);
            ADD_FAILURE() << fs::path(device).string() << " was opened";
        } catch (const RunError& e) {
            EXPECT_STREQ(e.what(), "File access denied") << fs::path(device).string();
        }
    }
}

// Windows refuses an open that denies what another program's handle to the
// file allows: the reader grants every sharing mode, so an editor writing
// the file, or an installer replacing it, neither stops it nor is stopped.
TEST(RecordReaderOnWindows, SharesTheFileWithOtherPrograms)
{
    TempDir dir;
    const fs::path file = dir / "dravimor.dan";
    regular_file(file);
    const HANDLE writer = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    {
        RecordReader reader(file, kRecordSize);
        const auto block = reader.next_block();
        EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.end()), kTwoRecords) << "read beside a writer";
        EXPECT_TRUE(::DeleteFileW(file.c_str())) << "deleting it while it is read failed: " << ::GetLastError();
    }
    ::CloseHandle(writer);
    EXPECT_FALSE(fs::exists(file));
}
#endif

} // namespace
