// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_source.h"

#include <chrono>

namespace ovrinda {

// Draws integers from one generator, whose default state is the same in each run until the clock
// reseeds it.
void ClockRandomSource::reseedFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto seed = static_cast<std::uint64_t>(ticks);
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    generator_.seed(sequence);
}

// n must be at least 1; uniform(6) draws 0 to 5.
int ClockRandomSource::uniform(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(generator_);
}

} // namespace ovrinda
