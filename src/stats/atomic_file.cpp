#include "atomic_file.h"

#include "platform/errors.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {
namespace {

[[noreturn]] void fail(int errorNumber) {
    throw FileError::fromErrno(errorNumber);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Renaming over a symbolic link would replace the link with a plain file.
std::string replacedPath(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* target = realpath(path.c_str(), nullptr);
    if (!target)
        fail(errno);
    std::string resolved = target;
    std::free(target);
    return resolved;
}

struct Existing {
    bool exists = false;
    struct stat info {};
};

Existing checkReplaceable(const std::string& path) {
    Existing file;
    if (stat(path.c_str(), &file.info) != 0) {
        if (errno == ENOENT)
            return file;
        fail(errno);
    }
    file.exists = true;
    if (S_ISDIR(file.info.st_mode))
        fail(EISDIR);
    if (!S_ISREG(file.info.st_mode))
        fail(EACCES);
    if (access(path.c_str(), W_OK) != 0)
        fail(errno);
    // access() lets root through; the owner's write bit is the file's read-only mark.
    if ((file.info.st_mode & S_IWUSR) == 0)
        fail(EACCES);
    return file;
}

std::string temporaryPrefix(const std::string& name) {
    return name + ".tmp.";
}

// "<pid>.<six characters>" after the prefix: the writer's process id, or 0 for another name.
pid_t writerOf(std::string_view rest) {
    const auto dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos || rest.size() - dot - 1 != 6 || dot > 9)
        return 0;
    pid_t pid = 0;
    for (const char c : rest.substr(0, dot)) {
        if (c < '0' || c > '9')
            return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Best effort: a leftover that cannot be removed does no harm beyond its space.
void removeStaleTemporaries(const std::string& folder, const std::string& name) {
    const std::string prefix = temporaryPrefix(name);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const std::string entryName = entry.path().filename().string();
        if (!entryName.starts_with(prefix))
            continue;
        const pid_t writer = writerOf(std::string_view(entryName).substr(prefix.size()));
        // EPERM means the process runs under another user: its file is still being written.
        if (writer > 0 && kill(writer, 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), ignored);
    }
}

// The file being written; removed again unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& path) {
        static const char letters[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        static std::mt19937 random(static_cast<unsigned>(
            std::chrono::steady_clock::now().time_since_epoch().count() ^ getpid()));
        std::uniform_int_distribution<int> letter(0, sizeof letters - 2);
        const std::string prefix = temporaryPrefix(path) + std::to_string(getpid()) + ".";
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = prefix;
            for (int i = 0; i < 6; ++i)
                name_ += letters[letter(random)];
            // 0666 lets the umask decide the bits of a file that did not exist before.
            fd_ = open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0)
                return;
            if (errno != EEXIST)
                fail(errno);
        }
        fail(EEXIST);
    }

    ~TemporaryFile() {
        if (fd_ >= 0)
            close(fd_);
        if (!renamed_)
            unlink(name_.c_str());
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void takeOver(const struct stat& old) {
        // Only root may give a file away; anyone else's new file stays their own.
        if (old.st_uid != geteuid() || old.st_gid != getegid()) {
            const int ignored = fchown(fd_, old.st_uid, old.st_gid);
            (void)ignored;
        }
        if (fchmod(fd_, old.st_mode & 07777) != 0)
            fail(errno);
    }

    void write(const std::string& bytes) {
        const char* next = bytes.data();
        std::size_t left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(fd_, next, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                fail(errno);
            if (written == 0)
                fail(ENOSPC);
            next += written;
            left -= static_cast<std::size_t>(written);
        }
    }

    void syncAndClose() {
        if (fsync(fd_) != 0)
            fail(errno);
        const int fd = fd_;
        fd_ = -1; // closed even when close() reports an error
        if (close(fd) != 0)
            fail(errno);
    }

    void renameOver(const std::string& path) {
        if (rename(name_.c_str(), path.c_str()) != 0)
            fail(errno);
        renamed_ = true;
    }

private:
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Makes the rename itself survive a power loss. The new content is already in place, so a
// folder that cannot be synced is no reason to report the write as failed.
void syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

} // namespace

void replaceFileAtomically(const std::string& requestedPath, const std::string& bytes) {
    const std::string path = replacedPath(requestedPath);
    const Existing old = checkReplaceable(path);
    const std::string folder = folderOf(path);
    removeStaleTemporaries(folder, nameOf(path));

    TemporaryFile file(path);
    if (old.exists)
        file.takeOver(old.info);
    file.write(bytes);
    file.syncAndClose();
    file.renameOver(path);
    syncFolder(folder);
}

} // namespace ovrinda
