// SPDX-License-Identifier: GPL-3.0-or-later
// A watch on a FIFO that a test puts where a data file belongs. Reading code
// that opens it the blocking way would wait for a writer for ever and hang
// the test; after a long grace period the watch opens the writing end, which
// lets that open() return, and records that it had to, so the test fails
// with a clear message instead of a timeout.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace galvora::testing {

class FifoReleaser {
public:
    /// Watches `file` if it is a FIFO (a link to one included); otherwise
    /// does nothing.
    explicit FifoReleaser(std::filesystem::path file)
    {
        if (!std::filesystem::is_fifo(file)) return;
        watch_ = std::thread([this, file = std::move(file)] {
            std::unique_lock lock(mutex_);
            if (ended_.wait_for(lock, kGrace, [this] { return done_; })) return;
            released_ = true;
            const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);  // the reader now reads end of file
        });
    }
    ~FifoReleaser() { finish(); }
    FifoReleaser(const FifoReleaser&) = delete;
    FifoReleaser& operator=(const FifoReleaser&) = delete;

    /// Ends the watch; true when a reader blocked on the FIFO and had to be
    /// released.
    bool blocked()
    {
        finish();
        return released_;
    }

private:
    // Far longer than any open() that does not wait: the grace period only
    // separates "waits for a writer" from "returns", it measures nothing.
    static constexpr std::chrono::seconds kGrace{20};

    void finish()
    {
        if (!watch_.joinable()) return;
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        watch_.join();
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    bool released_ = false;
    std::thread watch_;
};

} // namespace galvora::testing
