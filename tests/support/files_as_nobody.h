// SPDX-License-Identifier: GPL-3.0-or-later
// Permission checks as an unprivileged user, also when the tests run as root
// (as in CI), whose override would read a file without read permission.
// Linux keeps a filesystem user and group per thread, used only for file
// access: the guard switches them to nobody for the thread that creates it
// and gives them back when it goes, so the action between is refused what
// nobody would be refused, and the rest of the process stays root.
#pragma once

#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <filesystem>

namespace galvora::testing {

class FilesAsNobody {
public:
    FilesAsNobody()
    {
        if (::geteuid() != 0) return;  // already unprivileged
        previous_group_ = ::setfsgid(kNobody);
        previous_user_ = ::setfsuid(kNobody);
        switched_ = true;
    }
    ~FilesAsNobody()
    {
        if (!switched_) return;
        ::setfsuid(static_cast<uid_t>(previous_user_));
        ::setfsgid(static_cast<gid_t>(previous_group_));
    }
    FilesAsNobody(const FilesAsNobody&) = delete;
    FilesAsNobody& operator=(const FilesAsNobody&) = delete;

    /// Whether this thread may open `file` for reading now: the test's proof
    /// that the guard takes effect (a file of mode 0000 must not open) and
    /// that only the file's own mode refuses it (a file beside it opens).
    static bool can_read(const std::filesystem::path& file)
    {
        const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }

private:
    static constexpr unsigned kNobody = 65534;  // nobody and nogroup on Debian
    int previous_user_ = 0;
    int previous_group_ = 0;
    bool switched_ = false;
};

/// Lets other users into `folder` (read and search), so that under
/// FilesAsNobody its files are refused by their own mode, not the folder's.
inline void open_folder_to_others(const std::filesystem::path& folder)
{
    using std::filesystem::perms;
    std::filesystem::permissions(folder, perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
                                 std::filesystem::perm_options::add);
}

} // namespace galvora::testing
