// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games played at random on the in-memory program, as a player in a hurry plays them:
// automatic comparison, a random digit mode, and each game won, lost, drawn or given up.
#pragma once

#include "engine/digit_mode.h"
#include "engine/menu_settings.h"
#include "engine/texts.h"
#include "support/memory_windows.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace ovrinda::test {

// Draws for the program's random source, enough for thousands of games.
inline std::vector<int> randomDraws(std::mt19937& random) {
    std::vector<int> script(4099);
    for (int& value : script)
        value = static_cast<int>(random() % 9);
    return script;
}

class WholeGames {
public:
    WholeGames(MemoryProgram& program, std::mt19937& random) : program_(program), random_(random) {}

    // Checks a random digit mode; returns its number of digits.
    int chooseMode() {
        MemoryNum& num = program_.num;
        const int n = digitModes[below(static_cast<int>(std::size(digitModes)))].n;
        MemoryMenuItem& item = digitModeItem(num, n);
        if (!item.checked())
            item.click();
        return n;
    }

    // Starts a game in the checked mode, `n` digits, and plays it to its end. Returns the
    // statistics line of its outcome, or 0 when the game did not start or an error box came.
    int play(int n) {
        MemoryNum& num = program_.num;
        const DigitMode& mode = digitModeFor(n);
        program_.dialogs.messages.clear();
        program_.dialogs.answers.assign({digits(n)});
        num.Nuevapartida1.click();
        if (!num.Abandonar1.enabled())
            return 0;
        statsAtStart_ = program_.state().Stats;

        const int giveUpTurn = below(4) == 0 ? 1 + below(6) : 0;
        const int hitTurn = 1 + below(8);
        int outcome = 0;
        for (int turn = 1; outcome == 0; ++turn) {
            if (turn == giveUpTurn) {
                num.Abandonar1.click();
                outcome = mode.quitLine;
                break;
            }
            num.minumer1.type(turn >= hitTurn ? program_.state().PcSecret.text(n) : digits(n));
            num.Button3.click();
            num.Button8.click();
            if (program_.dialogs.messages.empty())
                continue;
            const std::string& message = program_.dialogs.messages.back();
            outcome = message == texts::won.spanish    ? mode.wonLine
                      : message == texts::draw.spanish ? mode.drawLine
                                                       : mode.lostLine;
        }
        return program_.dialogs.errors.empty() ? outcome : 0;
    }

    // The game's copy of the statistics right after its New game.
    const StatsLines& statsAtStart() const { return statsAtStart_; }

private:
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    // `n` different digits in a random order.
    std::string digits(int n) {
        std::string all = "0123456789";
        std::shuffle(all.begin(), all.end(), random_);
        return all.substr(0, static_cast<std::size_t>(n));
    }

    MemoryProgram& program_;
    std::mt19937& random_;
    StatsLines statsAtStart_;
};

} // namespace ovrinda::test
