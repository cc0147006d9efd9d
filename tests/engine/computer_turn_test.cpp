// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's turn with automatic comparison: whole games in every mode.
#include "support/computer_turn_check.h"
#include "support/digit_text.h"
#include "support/game_fixture.h"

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

// Whole automatic games in every mode against a player who never hits: every turn keeps
// the rule until the computer finds the number (how each end is decided is
// end_of_turn_test's).
TEST_F(ComputerTurnTest, EveryTurnOfAWholeGameInEveryMode) {
    for (const DigitMode& m : digitModes) {
        SCOPED_TRACE(std::to_string(m.n) + " digits");
        restartWithZeroCounts();
        chooseMode(m.n);
        const Outcome outcome = play(m.n, playerSecretFor(m), 0);
        EXPECT_EQ(outcome.message, "Has perdido. Mi número era el " + state().PcSecret.text(m.n));
        EXPECT_EQ(num().Label9.caption(), "");
        EXPECT_EQ(num().Label10.caption(), "");
        expectBetweenGames();
        EXPECT_EQ(countedLines(),
                  (std::vector<std::string>{countedOnce(m.playedLine), countedOnce(m.lostLine)}));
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

} // namespace
} // namespace ovrinda::test
