#include "stats_bytes.h"

namespace ovrinda::test {

std::string statsBytes(const StatsLines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

std::string numberedLines(int count) {
    std::string bytes;
    for (int line = 1; line <= count; ++line)
        bytes += std::to_string(line) + "\r\n";
    return bytes;
}

std::string zeroStatsFile() {
    StatsLines zeros;
    zeros.fill("0");
    return statsBytes(zeros);
}

} // namespace ovrinda::test
