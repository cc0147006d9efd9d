// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn with automatic comparison: whole games in every mode.
#include "support/computer_turn_check.h"
#include "support/digit_text.h"
#include "support/game_fixture.h"

#include <filesystem>

namespace ovrinda::test {
namespace {

struct Outcome {
    std::string message;
    int turns;
};

class ComputerTurnTest : public GameFixture {
protected:
    // Plays a whole automatic game: the player misses with a number the computer's secret
    // cannot be (it holds a 9) until `hitTurn`, then names the computer's number. Checks
    // after every turn that each computer row fits the player's secret and every earlier row,
    // and that Label9 shows the true count.
    Outcome play(int n, const std::string& secret, int hitTurn) {
        newGame(secret);
        const std::string miss = missingNumber(n);
        for (int turn = 1; turn <= 30; ++turn) {
            attempt(turn == hitTurn ? state().PcSecret.text(n) : miss);
            const std::size_t messagesBefore = dialogs().messages.size();
            num().Button8.click();
            EXPECT_TRUE(dialogs().errors.empty());
            const bool over = dialogs().messages.size() > messagesBefore;
            expectComputersTurn(state(), turn, n, over, num().Label9.caption());
            EXPECT_EQ(num().ListBox1.count(), turn);
            EXPECT_FALSE(num().Button8.enabled());
            if (over)
                return {lastMessage(), turn};
            EXPECT_TRUE(num().minumer1.enabled() && num().minumer1.hasFocus());
        }
        ADD_FAILURE() << "the game did not end";
        return {};
    }

    void expectBetweenGames() {
        EXPECT_TRUE(num().Nuevapartida1.enabled() && num().Salir1.enabled() &&
                    num().Estadisticas1.enabled());
        EXPECT_FALSE(num().Abandonar1.enabled());
        EXPECT_TRUE(num().N4Cifras1.enabled() && num().Comparacionauto.enabled());
        EXPECT_FALSE(num().minumer1.enabled() || num().Button3.enabled() ||
                     num().Button8.enabled());
        EXPECT_EQ(num().minumer1.text(), "");
    }
};

// The three ends of an automatic game in every mode: the computer's hit, both hits in one
// turn, and the player's hit first. A hit of the computer clears both counts; after the
// player's win the count of the computer's side stays.
TEST_F(ComputerTurnTest, EachEndOfAGameInEveryMode) {
    enum class PlayerHits { Never, WithTheComputer, First };
    struct Case {
        const char* name;
        PlayerHits hit;
        const char* message; // nullptr: the loss message with the computer's number
        int DigitMode::*outcomeLine;
    };
    const Case cases[] = {
        {"the computer finds the number of a player who never hits", PlayerHits::Never, nullptr,
         &DigitMode::lostLine},
        {"both hitting in the same turn is a draw", PlayerHits::WithTheComputer, "Hemos empatado.",
         &DigitMode::drawLine},
        {"hitting first wins", PlayerHits::First, "Tu ganas. A ver si me das la revancha.",
         &DigitMode::wonLine},
    };
    for (const Case& c : cases)
        for (const DigitMode& m : digitModes) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(m.n) + " digits");
            int hitTurn = c.hit == PlayerHits::First ? 1 : 0;
            if (c.hit == PlayerHits::WithTheComputer) {
                // The same draws give the same computer's game: its hit comes in the same turn.
                restartWithZeroCounts();
                chooseMode(m.n);
                hitTurn = play(m.n, playerSecretFor(m), 0).turns;
            }
            restartWithZeroCounts();
            chooseMode(m.n);
            const Outcome outcome = play(m.n, playerSecretFor(m), hitTurn);
            EXPECT_EQ(outcome.message,
                      c.message ? c.message
                                : "Has perdido. Mi número era el " + state().PcSecret.text(m.n));
            if (hitTurn != 0) {
                EXPECT_EQ(outcome.turns, hitTurn);
            }
            const bool computerHit = c.hit != PlayerHits::First;
            EXPECT_EQ(num().Label9.caption().empty(), computerHit);
            EXPECT_EQ(num().Label10.caption(), ""); // either side's hit clears it
            expectBetweenGames();
            EXPECT_EQ(countedLines(), (std::vector<std::string>{countedOnce(m.playedLine),
                                                                countedOnce(m.*c.outcomeLine)}));
        }
}

TEST_F(ComputerTurnTest, EnglishMessagesOfTheEnd) {
    chooseEnglish();
    const Outcome lost = play(4, "3917", 0);
    EXPECT_EQ(lost.message, "You lost. My number was " + state().PcSecret.text(4));
    restart({0, 1, 2, 3, 4, 5, 6, 7, 8});
    chooseEnglish();
    EXPECT_EQ(play(4, "3917", 1).message, "You win. Do you dare again?.");
}

TEST_F(ComputerTurnTest, WithTheOptionOffTheCountsAreNeverTouched) {
    setRemaining(false);
    newGame("3917");
    num().Label9.setCaption("kept");
    num().Label10.setCaption("kept too");
    for (int turn = 1; turn <= 30 && num().minumer1.enabled(); ++turn) {
        attempt("9876");
        num().Button8.click();
    }
    EXPECT_EQ(num().Label9.caption(), "kept");
    EXPECT_EQ(num().Label10.caption(), "kept too");
}

TEST_F(ComputerTurnTest, AFailedWriteStillEndsTheGameInTheWindow) {
    newGame("3917");
    std::filesystem::remove(folder.file("config.dat"));
    std::filesystem::create_directory(folder.file("config.dat"));
    attempt(state().PcSecret.text(4));
    num().Button8.click();
    EXPECT_EQ(dialogs().messages.back(), "Tu ganas. A ver si me das la revancha.");
    EXPECT_EQ(dialogs().errors.size(), 1u);
    EXPECT_TRUE(num().Nuevapartida1.enabled());
    EXPECT_FALSE(num().Abandonar1.enabled());
}

} // namespace
} // namespace ovrinda::test
