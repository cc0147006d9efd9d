// The statistics file: fifteen counters as text lines ending in CR LF, in a fixed order
// (see the line table in stats_lines.h). Each step opens, works and closes the file within
// one call; nothing stays open between handlers.
#pragma once

#include <array>
#include <string>

namespace ovrinda {

// Lines 1..15 of the file at indices 0..14, each exactly as read.
using StatsLines = std::array<std::string, 15>;

inline constexpr const char* defaultStatsFile = "config.dat";

// Replaces every line of `lines` with the file's. A line ends at CR, and one LF right after
// it is skipped; a lone LF stays in the text. End of file or Ctrl-Z ends the text, and the
// lines not reached become empty. Nothing after line 15 is read.
// Throws FileError ("File not found", "File access denied", ...).
void ReadStatsFile(StatsLines& lines, const std::string& path);

// Adds 1 to line `line` (1..15) and stores it back in the program's own form; the other
// lines keep their text. Throws ConversionError when the line is not an integer. A counter
// at the largest 32-bit value stays there instead of wrapping.
void IncrementStat(StatsLines& lines, int line);

// Writes the fifteen lines with CR LF. The file is replaced atomically: a crash or a full
// disk leaves either the old file or the new one, never a part of it. A file that may not
// be written (read-only) gives "File access denied" and is left untouched.
void WriteStatsFile(const StatsLines& lines, const std::string& path);

} // namespace ovrinda
