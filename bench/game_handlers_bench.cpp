// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers the player waits for at every turn, in the 6-digit mode: New game's draw of
// the computer's secret, and the whole player's attempt (scoring, notebook row and the
// remaining-combinations count) on the in-memory platform.
#include "engine/secret_draw.h"
#include "engine/texts.h"
#include "support/game_fixture.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace ovrinda;
using namespace ovrinda::test;

void BM_DrawSecret(benchmark::State& state) {
    ClockRandomSource random;
    for (auto _ : state)
        benchmark::DoNotOptimize(drawSecret(random, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DrawSecret)->Arg(4)->Arg(5)->Arg(6);

// A fixture's game started in the 6-digit mode; the attempt is typed once and resubmitted,
// so every iteration scores turn 1 again, the case with the fewest rows to narrow the count.
class SixDigitGame : public GameFixture {
public:
    SixDigitGame() {
        chooseMode(6);
        newGame("987654");
    }
    void TestBody() override {}
    MemoryNum& window() { return num(); }
    // The count as Label10 shows it, after its prefix.
    int remaining() {
        return std::stoi(
            num().Label10.caption().substr(std::string(texts::remainingPrefix.spanish).size()));
    }
};

void BM_Button3Click(benchmark::State& state) {
    SixDigitGame game;
    MemoryNum& num = game.window();
    num.minumer1.type("012789");
    for (auto _ : state) {
        num.minumer1.setEnabled(true);
        num.Button3.setEnabled(true);
        num.Button3.click();
        if (num.ListBox2.count() > 1000)
            num.ListBox2.clear();
    }
    state.counters["remaining"] = game.remaining();
}
BENCHMARK(BM_Button3Click)->Unit(benchmark::kMicrosecond);

} // namespace
