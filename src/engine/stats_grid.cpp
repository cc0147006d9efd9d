// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the statistics grid: a grid that breaks one does not build.
#include "stats_grid.h"

#include "stats/stats_file.h"

#include <string_view>

namespace ovrinda {
namespace {

constexpr int statsLineCount = std::tuple_size_v<StatsLines>;

// Every line of the file is shown by exactly one cell.
constexpr bool showsEveryLineOnce() {
    int shown[statsLineCount + 1] = {};
    for (const StatsValue& value : statsValues)
        if (value.line < 1 || value.line > statsLineCount || shown[value.line]++ != 0)
            return false;
    return std::size(statsValues) == statsLineCount;
}
static_assert(showsEveryLineOnce(), "the grid must show every line of config.dat exactly once");

// Each column holds each event exactly once.
constexpr bool columnsAreComplete() {
    for (const StatsColumn& column : statsColumns)
        for (int event = 0; event < statsEventCount; ++event) {
            int cells = 0;
            for (const StatsValue& value : statsValues)
                cells += value.n == column.n && value.event == static_cast<StatsEvent>(event);
            if (cells != 1)
                return false;
        }
    return std::size(statsValues) == std::size(statsColumns) * statsEventCount;
}
static_assert(columnsAreComplete(), "each column must hold each event exactly once");

// No label is used twice.
constexpr bool labelsAreDistinct() {
    std::string_view names[std::size(statsColumns) + 2 * std::size(statsValues)] = {};
    std::size_t count = 0;
#define OVRINDA_COLLECT(name) names[count++] = #name;
    OVRINDA_STATS_LABELS(OVRINDA_COLLECT)
#undef OVRINDA_COLLECT
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j)
            if (names[i] == names[j])
                return false;
    return true;
}
static_assert(labelsAreDistinct(), "a label of the grid must appear once");

} // namespace
} // namespace ovrinda
