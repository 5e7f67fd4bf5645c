// SPDX-License-Identifier: GPL-3.0-or-later
// What the reader of both data files accepts as a data file: a regular file,
// or a link to one. Anything else named like a data file is refused at once
// with the error a directory gives, never waited on or read for ever.
#include "files/record_reader.h"
#include "files/run_error.h"
#include "support/fifo_releaser.h"
#include "support/files_as_nobody.h"
#include "support/fixture_files.h"
#include "support/rule_name.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

void directory(const fs::path& file) { fs::create_directory(file); }

void unreadable_file(const fs::path& file)
{
    write_bytes(file, kTwoRecords);
    fs::permissions(file, fs::perms::none);
}

void nothing(const fs::path&) {}

struct OpenCase {
    const char* rule;
    void (*make)(const fs::path& file);
    const char* error;  // the RunError text, or nullptr when both records are read
    bool as_nobody = false;
};

const OpenCase kOpenCases[] = {
    {"a regular file is read", regular_file, nullptr},
    {"a link to a regular file is read", link_to_regular_file, nullptr},
    {"a FIFO without a writer is refused without waiting", fifo, "File access denied"},
    {"a link to dev zero is refused instead of read for ever", link_to_dev_zero, "File access denied"},
    {"a socket is refused", socket_file, "File access denied"},
    {"a directory is refused", directory, "File access denied"},
    {"a file without read permission is refused also to root", unreadable_file, "File access denied", true},
    {"a missing file is not found", nothing, "File not found"},
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.rule; }

class RecordReaderOpens : public ::testing::TestWithParam<OpenCase> {};

TEST_P(RecordReaderOpens, OnlyARegularFile)
{
    const OpenCase& c = GetParam();
    TempDir dir;
    open_folder_to_others(dir.path());
    const fs::path file = dir / "dravimor.dan";
    ASSERT_NO_FATAL_FAILURE(c.make(file));
    const std::size_t descriptors = open_descriptor_count();

    FifoReleaser releaser(file);
    std::optional<FilesAsNobody> as_nobody;
    if (c.as_nobody) {
        write_bytes(dir / "beside.dan", kTwoRecords);
        as_nobody.emplace();
        ASSERT_FALSE(FilesAsNobody::can_read(file)) << "the permission check does not apply";
        ASSERT_TRUE(FilesAsNobody::can_read(dir / "beside.dan")) << "the folder, not the file, refuses";
    }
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
    as_nobody.reset();

    EXPECT_FALSE(releaser.blocked()) << "opening waited for a writer";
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

} // namespace
