// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/notebook.h"
#include "support/digit_text.h"
#include "support/manual_game.h"

namespace ovrinda::test {
namespace {

using ScoreEntryTest = ManualGameFixture;

// An attempt shown in ListBox3 is not yet a row of the notebook: ListBox1 stays empty and Turn
// stays 1 until a score is accepted.
TEST_F(ScoreEntryTest, TheComputersAttemptWaitsForItsScore) {
    startManual(4, "3917");
    playerThenComputer(miss());
    ASSERT_EQ(num().ListBox3.count(), 1);
    EXPECT_EQ(num().ListBox3.item(0), waiting().text(4));
    EXPECT_TRUE(num().muertu.enabled() && num().heritu.enabled());
    EXPECT_TRUE(num().muertu.hasFocus());
    EXPECT_FALSE(num().Button8.enabled());
    EXPECT_EQ(num().ListBox1.count(), 0);
    EXPECT_EQ(state().Turn, 1);
}

struct Counts {
    const char* muertos;
    const char* heridos;
    const char* message; // nullptr: accepted
};

// With 4 digits, 5 muertos fail alone, while 3 + 2 and 0 + 5 fail because their sum passes 4. 3
// and 1 sum to 4 and are accepted, although no number of different digits can score so: with three
// digits in place, the fourth has no other place left to be in. The check covers ranges only, not
// whether a number fits.
TEST_F(ScoreEntryTest, CountsAreCheckedInOrder) {
    const Counts cases[] = {
        {"5", "0", "Ese número de muertos no es válido."},
        {"3", "2", "Combinación de muertos y heridos no válido."},
        {"0", "5", "Combinación de muertos y heridos no válido."},
        {"3", "1", nullptr},
    };
    for (const Counts& c : cases) {
        restart({0, 1, 2, 3, 4, 5, 6, 7, 8});
        startManual(4, "3917");
        playerThenComputer(miss());
        // Read before scoring, since an accepted score empties ListBox3 and moves on to the next
        // turn.
        const std::string attempt = waiting().text(4);
        score(c.muertos, c.heridos);
        const std::string name = std::string(c.muertos) + "," + c.heridos;
        SCOPED_TRACE(name);
        if (c.message) {
            EXPECT_EQ(dialogs().messages, std::vector<std::string>{c.message});
            // A refusal empties both fields, even the one whose count was valid, and the same
            // attempt goes on waiting.
            EXPECT_EQ(num().muertu.text(), "");
            EXPECT_EQ(num().heritu.text(), "");
            EXPECT_TRUE(num().muertu.hasFocus());
            EXPECT_EQ(num().ListBox1.count(), 0);
            EXPECT_EQ(state().Turn, 1);
        } else {
            EXPECT_TRUE(dialogs().messages.empty());
            EXPECT_EQ(num().ListBox1.count(), 1);
            // EXPECT_EQ does not stop the test, so item(0) is read only when the row is there.
            if (num().ListBox1.count() == 1) {
                EXPECT_EQ(num().ListBox1.item(0),
                          notebookRowText(NotebookSide::Computer, "1", attempt, "3", "1"));
            }
            // The extra parentheses keep the macro from splitting its arguments at the comma
            // inside the braces.
            EXPECT_EQ((state().PcScores[1]), (Score{3, 1}));
            EXPECT_EQ(state().Turn, 2);
            EXPECT_EQ(num().ListBox3.count(), 0);
            EXPECT_TRUE(num().minumer1.enabled() && num().minumer1.hasFocus());
            EXPECT_FALSE(num().Button1.enabled() || num().muertu.enabled());
        }
    }
}

// One attempt serves all three refusals, because a refused score leaves it waiting; the messages
// pile up in order.
TEST_F(ScoreEntryTest, EnglishRefusals) {
    chooseEnglish();
    startManual(4, "3917");
    playerThenComputer(miss());
    score("5", "0");
    score("0", "5");
    num().muertu.type("0");
    num().heritu.type("9");
    // A count above N with a valid Muertos is reported as a bad combination first.
    num().Button1.click();
    EXPECT_EQ(dialogs().messages,
              (std::vector<std::string>{"Non valid number of deaths.",
                                        "Non valid combination of deaths and wounds.",
                                        "Non valid combination of deaths and wounds."}));
}

TEST_F(ScoreEntryTest, AFieldThatIsNotANumberChangesNothing) {
    startManual(4, "3917");
    playerThenComputer(miss());
    num().muertu.type("1");
    // Enabled by the test itself, so that the click reaches the conversion with heritu still
    // empty. Unlike a refused count, the failed conversion leaves the typed text in place.
    num().Button1.setEnabled(true);
    num().Button1.click();
    EXPECT_EQ(dialogs().errors, std::vector<std::string>{"'' is not a valid integer value."});
    EXPECT_EQ(num().muertu.text(), "1");
    EXPECT_TRUE(num().Button1.enabled());
    EXPECT_EQ(num().ListBox1.count(), 0);
    EXPECT_EQ(state().Turn, 1);
}

// Each 0/0 rules out four digits. The second attempt fits the first score, so it uses four of the
// six digits left; two remain, too few for four places. The count is 0 at once, and the message is
// checked when Button8 asks for the next attempt.
TEST_F(ScoreEntryTest, ScoresNoNumberCanFitEndInTheContradiction) {
    startManual(4, "3917");
    playerThenComputer(miss());
    score("0", "0");
    playerThenComputer(miss());
    score("0", "0");
    EXPECT_EQ(num().Label9.caption(), "Número de combinaciones restantes: 0");
    attempt(miss());
    num().Button8.click();
    EXPECT_EQ(lastMessage(), "Has introducido mal algún muerto o herido \"falseando\" el juego. "
                             "Pulsa Abandonar.");
    EXPECT_FALSE(num().Button8.enabled());
    EXPECT_EQ(num().ListBox3.count(), 0);
    EXPECT_EQ(num().ListBox1.count(), 2);
    EXPECT_EQ(state().Turn, 3);
    EXPECT_TRUE(num().Abandonar1.enabled());
    EXPECT_FALSE(num().Nuevapartida1.enabled());
}

// Six digits are left for four places: 6 * 5 * 4 * 3 = 360.
TEST_F(ScoreEntryTest, FirstScoreOfNothingLeaves360) {
    startManual(4, "3917");
    playerThenComputer(miss());
    score("0", "0");
    EXPECT_EQ(num().Label9.caption(), "Número de combinaciones restantes: 360");
}

// `line` counts the lines of the statistics file from 1, hence the `- 1` where it is used as an
// index.
struct LossCase {
    int n;
    bool english;
    const char* prefix;
    int line;
};

// The English prefix begins with a small letter for 4 digits and a capital for 5, so the texts are
// compared per mode.
TEST_F(ScoreEntryTest, TheComputersHitWins) {
    const LossCase cases[] = {
        {4, false, "Has perdido. Mi número era el ", 3},
        {4, true, "you lost. My number was ", 3},
        {5, true, "You lost. My number was ", 7},
        {6, false, "Has perdido. Mi número era el ", 13},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.n);
        // Counts that start at zero make a "1" below mean exactly one loss and one game played.
        restartWithZeroCounts();
        if (c.english)
            chooseEnglish();
        startManual(c.n, "391702");
        playerThenComputer(miss());
        score(std::to_string(c.n), "0");
        EXPECT_EQ(lastMessage(), c.prefix + state().PcSecret.text(c.n));
        const auto lines = statsFileLines();
        EXPECT_EQ(lines.at(c.line - 1), "1");
        EXPECT_EQ(lines.at(digitModeFor(c.n).playedLine - 1), "1");
        EXPECT_EQ(num().Label9.caption(), "");
        EXPECT_TRUE(num().Nuevapartida1.enabled());
        EXPECT_FALSE(num().minumer1.enabled());
        EXPECT_EQ(state().Turn, 2);
    }
}

// The player always misses, so only the computer's hit can end the game. The limit of 30 turns
// keeps a game that never ends from hanging the test; the message check after the loop then fails.
TEST_F(ScoreEntryTest, TruthfulScoringEndsWithTheComputersHit) {
    for (int n : everyDigitCount) {
        restartWithZeroCounts();
        startManual(n, "391702");
        while (num().Nuevapartida1.enabled() == false && state().Turn < 30) {
            playerThenComputer(miss());
            // Taken before the score, which advances Turn, so that the check covers the notebook
            // up to and including the row just scored.
            const int row = state().Turn;
            scoreTruthfully();
            EXPECT_TRUE(isConsistent(secret_, state().pcNotebook(), row, n));
        }
        EXPECT_EQ(lastMessage(), "Has perdido. Mi número era el " + state().PcSecret.text(n));
    }
}

} // namespace
} // namespace ovrinda::test
