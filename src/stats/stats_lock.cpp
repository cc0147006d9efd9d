// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats_lock.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>

namespace ovrinda {
namespace {

struct flock wholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return range; // l_start 0 and l_len 0: the whole file; l_pid 0, as OFD locks require
}

bool conflicts(int error) {
    return error == EAGAIN || error == EACCES;
}

} // namespace

std::filesystem::path lockFileOf(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    lock += ".lock";
    return lock;
}

StatsLock::StatsLock(const std::filesystem::path& file) {
    // 0666: the umask decides, as for the statistics file itself.
    file_ = FileDescriptor::open(lockFileOf(file),
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
    if (!S_ISREG(file_.status().st_mode))
        fail(EACCES);
}

void StatsLock::lock(std::chrono::milliseconds patience, const LockWaitHandler& waiting) {
    // Polled rather than waited for: a blocking lock could only be cut short by a signal.
    // The patience counts the time spent waiting, not a gap in which this process was
    // stopped itself (Ctrl-Z, a debugger, a suspended machine): that one is counted as one
    // short pause, so a window stopped while it waits still gets its turn afterwards.
    using Clock = std::chrono::steady_clock;
    constexpr auto longestPause = std::chrono::milliseconds(100);
    Clock::duration spent{};
    auto last = Clock::now();
    bool waited = false;
    const auto endWait = [&] {
        if (waited && waiting)
            waiting(false);
    };
    for (;;) {
        struct flock range = wholeFile(F_WRLCK);
        if (fcntl(file_.get(), F_OFD_SETLK, &range) == 0)
            break;
        const int error = errno;
        if (error == EINTR)
            continue;
        const auto now = Clock::now();
        spent += std::min<Clock::duration>(now - last, longestPause);
        last = now;
        if (!conflicts(error) || spent >= patience) {
            endWait();
            fail(conflicts(error) ? EWOULDBLOCK : error);
        }
        if (!waited && waiting)
            waiting(true);
        waited = true;
        // As short as a healthy write, and the same for every waiter: a pause that grew
        // with the wait would leave the longest waiter behind every newcomer.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    endWait();
}

void StatsLock::unlock() {
    struct flock range = wholeFile(F_UNLCK);
    fcntl(file_.get(), F_OFD_SETLK, &range);
}

bool StatsLock::heldElsewhere() const {
    struct flock range = wholeFile(F_WRLCK);
    if (fcntl(file_.get(), F_OFD_GETLK, &range) != 0)
        return true; // unknown: as if held, which only postpones a clean-up
    return range.l_type != F_UNLCK;
}

} // namespace ovrinda
