// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the statistics file: any bytes as config.dat are read into exactly the lines the
// file's rules give. Every line then goes through IncrementStat, which raises those that
// are counters by one and leaves the others alone; the lines are written and read back,
// and what comes back is fifteen CR LF lines, the lines left alone byte for byte.
#include "reference.h"

#include "platform/errors.h"
#include "platform/int_conversion.h"
#include "stats/stats_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <unistd.h>

using namespace ovrinda;

namespace {

std::string statsFile;

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    fuzz::require(static_cast<bool>(out), "the input can be written");
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

// The file lives in a folder of its own, in memory where the system has one, as every
// input is written and replaced.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    folder += "/ovrinda-fuzz-XXXXXX";
    fuzz::require(mkdtemp(folder.data()) != nullptr, "a folder for the file");
    statsFile = folder + "/config.dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    writeBytes(statsFile, input);

    StatsLines lines;
    lines.fill("left from before");
    ReadStatsFile(lines, statsFile);
    fuzz::require(lines == fuzz::referenceLines(input), "the file is read by its rules");

    StatsLines counted = lines;
    for (int line = 1; line <= 15; ++line) {
        const std::string before = counted[line - 1];
        const std::optional<std::int32_t> value = fuzz::referenceInteger(before);
        try {
            IncrementStat(counted, line);
            fuzz::require(value.has_value(), "only a counter can be raised");
            const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
            fuzz::require(counted[line - 1] == intToStr(*value == largest ? *value : *value + 1),
                          "a counter goes up by one, in the program's own form");
        } catch (const ConversionError&) {
            fuzz::require(!value, "a counter is never refused");
            fuzz::require(counted[line - 1] == before, "a refused line is left alone");
        }
    }

    WriteStatsFile(counted, statsFile);
    std::string expected;
    for (const std::string& line : counted)
        expected += line + "\r\n";
    fuzz::require(readBytes(statsFile) == expected, "fifteen CR LF lines are written");
    StatsLines back;
    ReadStatsFile(back, statsFile);
    fuzz::require(back == counted, "every line comes back as written");
    for (int line = 0; line < 15; ++line)
        if (!fuzz::referenceInteger(lines[line]))
            fuzz::require(back[line] == lines[line], "a line left alone survives byte for byte");
    return 0;
}
