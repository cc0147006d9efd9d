// SPDX-License-Identifier: GPL-3.0-or-later
// A program on the in-memory platform in a fresh folder holding a statistics file of
// fifteen zeros and the two pictures, with short ways to play.
#pragma once

#include "memory_windows.h"
#include "stats_bytes.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ovrinda::test {

class GameFixture : public ::testing::Test {
protected:
    GameFixture();

    // Remakes the program; `randomScript` gives the draws, the computer's secret first.
    void restart(std::vector<int> randomScript);
    // A statistics file of zeros again, and the program remade with the first draws.
    void restartWithZeroCounts();

    MemoryNum& num() { return program->num; }
    MemoryDialogs& dialogs() { return program->dialogs; }
    const GameState& state() const { return program->state(); }

    void chooseMode(int n);
    void setAutoCompare(bool on);
    void setRemaining(bool on);
    void chooseEnglish() { num().Ingles1.click(); }
    // New game; with automatic comparison the input box is answered with `secret`.
    void newGame(const std::string& secret = "");
    // Types the attempt into minumer1 and presses Button3.
    void attempt(const std::string& number);
    // Types the score into muertu and heritu and presses Button1.
    void score(const std::string& muertos, const std::string& heridos);
    void reveal(const std::string& number);

    // The counters of the statistics file as numbers, lines 1..15 at 0..14.
    std::vector<std::string> statsFileLines() const;
    // The lines of the statistics file that are no longer zero, as "line=value".
    std::vector<std::string> countedLines() const {
        return countedStatsLines(folder.read("config.dat"));
    }
    std::string lastMessage() const;
    void clearBoxes();

    TempFolder folder;
    std::unique_ptr<MemoryProgram> program;
};

} // namespace ovrinda::test
