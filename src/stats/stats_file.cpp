// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats_file.h"

#include "atomic_file.h"
#include "platform/data_folder.h"
#include "platform/errors.h"
#include "platform/file_descriptor.h"
#include "platform/int_conversion.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <thread>

namespace ovrinda {
namespace {

constexpr char endOfText = 26; // Ctrl-Z

// Fifteen counters never come near the bound: what reaches it is no statistics file, and a
// copy cut there and written back would lose the counters it cut.
[[noreturn]] void failTooLong() {
    throw FileError(std::string("I/O error: ") + std::strerror(EFBIG));
}

} // namespace

std::optional<StatsLines> readStatsFileIfPresent(const std::filesystem::path& path) {
    FileDescriptor file = FileDescriptor::openRegularFile(path);
    if (!file)
        return std::nullopt;
    StatsLines read;
    std::size_t line = 0;
    std::size_t left = statsFileReadLimit;
    bool afterCr = false; // an LF right after a CR belongs to the line end
    bool ended = false;
    char buffer[4096];
    while (line < read.size() && !ended) {
        // One byte past the bound tells a file that ends there from one that goes on.
        const std::size_t count = file.read(buffer, std::min(sizeof buffer, left + 1));
        if (count == 0)
            break;
        for (std::size_t i = 0; i < count && line < read.size(); ++i) {
            if (left-- == 0)
                failTooLong();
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
    return read;
}

void ReadStatsFile(StatsLines& lines, const std::filesystem::path& path) {
    for (int attempt = 1;; ++attempt) {
        const std::optional<std::filesystem::path> place = judgedPlaceInDataFolder(path);
        if (std::optional<StatsLines> read =
                place ? readStatsFileIfPresent(*place) : std::nullopt) {
            lines = std::move(*read);
            return;
        }
        if (attempt == statsFileOpenAttempts)
            fail(ENOENT);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ReplacedFile replacedStatsFile(const std::filesystem::path& path) {
    const std::optional<std::filesystem::path> place = judgedPlaceInDataFolder(path);
    if (!place)
        fail(ENOENT);
    return replacedFile(*place);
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

std::string statsFileBytes(const StatsLines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

void WriteStatsFile(const StatsLines& lines, const std::filesystem::path& path) {
    replaceFileAtomically(replacedStatsFile(path), statsFileBytes(lines));
}

} // namespace ovrinda
