// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>

namespace ovrinda {

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience)
    : folder_(FileDescriptor::open(folder, O_RDONLY | O_DIRECTORY)) {
    // Polled rather than waited for: a blocking flock could only be cut short by a signal.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (flock(folder_.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            fail(errno);
        if (std::chrono::steady_clock::now() >= deadline)
            fail(EWOULDBLOCK);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace ovrinda
