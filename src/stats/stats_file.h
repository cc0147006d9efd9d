// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics file: fifteen counters as text lines ending in CR LF, in a fixed order
// that the engine's statistics grid (engine/stats_grid.h) gives. Each step opens, works and
// closes the file within one call; nothing stays open between handlers.
#pragma once

#include "atomic_file.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace ovrinda {

// Lines 1..15 of the file at indices 0..14, each exactly as read.
using StatsLines = std::array<std::string, 15>;

inline constexpr const char* defaultStatsFile = "config.dat";

// The most a read takes in for lines 1 to 15. Fifteen counters take some 200 bytes; the bound
// keeps a huge file (or one without a CR) from filling the memory.
inline constexpr std::size_t statsFileReadLimit = 64 * 1024;

// How often a read tries to open a file it does not find. Another window replaces the file by
// renaming a new one over it, and through some FUSE file systems (bindfs) the name is missing
// for an instant then; a file that is really missing costs the tries' pauses of 1 ms.
inline constexpr int statsFileOpenAttempts = 20;

// Replaces every line of `lines` with the file's, read from the place judgedPlaceInDataFolder
// gives. A line ends at CR, and one LF right after it is skipped; a lone LF stays in the text.
// End of file or Ctrl-Z ends the text, and the lines not reached become empty. Nothing after
// line 15 is read, however long. Throws FileError ("File not found" when none of
// statsFileOpenAttempts tries finds it, "File access denied" for a folder or anything else
// that is not a regular file, "I/O error: File too large" when lines 1 to 15 go on past
// statsFileReadLimit, RefusedPlace where another account could change the place, ...);
// `lines` is then left as it was.
void ReadStatsFile(StatsLines& lines, const std::filesystem::path& path);

// The same read, giving nullopt instead of "File not found" when nothing is at `path`.
std::optional<StatsLines> readStatsFileIfPresent(const std::filesystem::path& path);

// Adds 1 to line `line` (1..15) and stores it back in the program's own form; the other
// lines keep their text. Throws ConversionError when the line is not an integer, leaving it
// as it was. A counter at the largest 32-bit value stays there instead of wrapping.
// A line number outside 1..15 is a programming error (std::out_of_range).
void IncrementStat(StatsLines& lines, int line);

// The fifteen lines, each ended with CR LF, as the file holds them.
std::string statsFileBytes(const StatsLines& lines);

// The file a write of `path` replaces (replacedFile), from the place judgedPlaceInDataFolder
// gives: "File not found" for a link that leads nowhere, RefusedPlace for a place another
// account could change.
ReplacedFile replacedStatsFile(const std::filesystem::path& path);

// Writes the fifteen lines with CR LF, creating the file when it is missing. The file is
// replaced atomically (see replaceFileAtomically): a crash or a full disk leaves either the
// old file or the new one, never a part of it. A file that may not be written (read-only,
// a folder, a device or a pipe) gives "File access denied" and is left untouched.
// Takes no lock: the end of a game writes through WriteFinishedGame.
void WriteStatsFile(const StatsLines& lines, const std::filesystem::path& path);

} // namespace ovrinda
