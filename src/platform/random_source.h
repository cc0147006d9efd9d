// SPDX-License-Identifier: GPL-3.0-or-later
// Uniform random integers for the computer's secret and its search.
#pragma once

#include <cstdint>
#include <random>

namespace ovrinda {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Starts a new sequence seeded from the clock. Two reseeds within the same clock
    // reading give the same sequence.
    virtual void reseedFromClock() = 0;
    // A uniform integer in 0..n-1.
    virtual int uniform(int n) = 0;
};

class ClockRandomSource : public RandomSource {
public:
    void reseedFromClock() override;
    int uniform(int n) override;

private:
    std::mt19937 generator_;
};

} // namespace ovrinda
