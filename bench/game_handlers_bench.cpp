// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers the player waits for at every turn, in the 6-digit mode: New game's draw of
// the computer's secret, and the whole player's attempt (scoring, notebook row and the
// remaining-combinations count) on the in-memory platform.
#include "engine/menu_settings.h"
#include "engine/secret_draw.h"
#include "engine/texts.h"
#include "support/memory_windows.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <memory>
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

// A program in a fresh folder with a game started in the 6-digit mode; the attempt is typed
// once and resubmitted, so every iteration scores turn 1 again, the case with the fewest rows
// to narrow the count.
class SixDigitGame {
public:
    SixDigitGame() {
        folder.write("config.dat", zeroStatsFile());
        folder.write("fondos/estrellas.bmp", "BM");
        folder.write("fondos/mundo.bmp", "BM");
        program = std::make_unique<MemoryProgram>(folder.path());
        program->num.Num.show();
        digitModeItem(program->num, 6).click();
        program->dialogs.answers.push_back("987654");
        program->num.Nuevapartida1.click();
    }
    MemoryNum& window() { return program->num; }
    // The count as Label10 shows it, after its prefix.
    int remaining() {
        return std::stoi(
            window().Label10.caption().substr(std::string(texts::remainingPrefix.spanish).size()));
    }

private:
    TempFolder folder;
    std::unique_ptr<MemoryProgram> program;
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
