#include "stats_file.h"

namespace ovrinda {

void ReadStatsFile(StatsLines&, const std::string&) {}
void IncrementStat(StatsLines&, int) {}
void WriteStatsFile(const StatsLines&, const std::string&) {}

} // namespace ovrinda
