#include "stats_file.h"

#include "atomic_file.h"
#include "platform/errors.h"
#include "platform/int_conversion.h"

#include <cerrno>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinda {
namespace {

constexpr char endOfText = 26; // Ctrl-Z

[[noreturn]] void fail(int errorNumber) {
    throw FileError::fromErrno(errorNumber);
}

class ReadOnlyFile {
public:
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer. It changes nothing
    // for the regular file that is read.
    explicit ReadOnlyFile(const std::string& path)
        : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        if (fd_ < 0)
            fail(errno);
        // A folder opens fine for reading; only its read would fail, and with less clarity.
        // Anything else that is not a file (a pipe, a device such as /dev/zero) could keep
        // the read waiting or going on for ever.
        struct stat info {};
        const int problem = fstat(fd_, &info) != 0   ? errno
                            : S_ISDIR(info.st_mode)  ? EISDIR
                            : !S_ISREG(info.st_mode) ? EACCES
                                                     : 0;
        if (problem != 0) {
            ::close(fd_); // the destructor does not run for a throwing constructor
            fail(problem);
        }
    }
    ~ReadOnlyFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // The number of bytes read into `buffer`, 0 at the end of the file.
    std::size_t read(char* buffer, std::size_t size) {
        for (;;) {
            const ssize_t count = ::read(fd_, buffer, size);
            if (count >= 0)
                return static_cast<std::size_t>(count);
            if (errno != EINTR)
                fail(errno);
        }
    }

    void close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            fail(errno);
    }

private:
    int fd_;
};

} // namespace

void ReadStatsFile(StatsLines& lines, const std::string& path) {
    ReadOnlyFile file(path);
    StatsLines read;
    std::size_t line = 0;
    bool afterCr = false; // an LF right after a CR belongs to the line end
    bool ended = false;
    char buffer[4096];
    while (line < read.size() && !ended) {
        const std::size_t count = file.read(buffer, sizeof buffer);
        if (count == 0)
            break;
        for (std::size_t i = 0; i < count && line < read.size(); ++i) {
            const char c = buffer[i];
            if (afterCr) {
                afterCr = false;
                if (c == '\n')
                    continue;
            }
            if (c == endOfText) {
                ended = true;
                break;
            }
            if (c == '\r') {
                ++line;
                afterCr = true;
                continue;
            }
            read[line] += c;
        }
    }
    file.close();
    lines = std::move(read);
}

void IncrementStat(StatsLines& lines, int line) {
    if (line < 1 || line > static_cast<int>(lines.size()))
        throw std::out_of_range("statistics line " + std::to_string(line) + " is not 1..15");
    std::string& text = lines[static_cast<std::size_t>(line - 1)];
    const std::int32_t value = strToInt(text);
    // A counter that stops at its largest value stays true longer than one that turns
    // negative.
    text = intToStr(value == std::numeric_limits<std::int32_t>::max() ? value : value + 1);
}

void WriteStatsFile(const StatsLines& lines, const std::string& path) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    replaceFileAtomically(path, bytes);
}

} // namespace ovrinda
