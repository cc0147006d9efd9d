// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/int_conversion.h"
#include "support/manual_game.h"

namespace ovrinda::test {
namespace {

class RevealTest : public ManualGameFixture {
protected:
    // Two turns against 3917, the first scored truthfully; in the second the player names
    // the computer's number, and the computer's attempt waits for its score.
    void reachLastScore() {
        startManual(4, "3917");
        playerThenComputer(miss());
        scoreTruthfully();
        playerThenComputer(hit());
    }
    // The last score given truthfully too; the reveal phase is open.
    void reachReveal() {
        reachLastScore();
        scoreTruthfully();
        ASSERT_TRUE(num().sunumero1.visible());
    }
    // Scores the waiting attempt with a wrong count of Heridos (still a valid score).
    void scoreLastWrongly() {
        Score s = scoreOf(waiting(), secret_, 4);
        s.heridos = s.heridos > 0 ? s.heridos - 1 : s.heridos + 1;
        score(intToStr(s.muertos), intToStr(s.heridos));
    }
    // The last score given wrongly, so that the reveal of 3917 is rejected. `truth_` is the
    // score it should have had.
    void rejectWrongLastScore() {
        reachLastScore();
        truth_ = scoreOf(waiting(), secret_, 4);
        scoreLastWrongly();
        ASSERT_TRUE(num().sunumero1.visible());
        reveal("3917");
    }
    // The true score replaces the wrong one, and the same number revealed again wins.
    void correctAndWin() {
        score(intToStr(truth_.muertos), intToStr(truth_.heridos));
        EXPECT_EQ(num().ListBox1.count(), 2) << "the last row is replaced, not added to";
        EXPECT_EQ(state().PcScores[2], truth_);
        EXPECT_EQ(state().Turn, 3);
        EXPECT_TRUE(num().sunumero1.visible() && num().sunumero1.hasFocus() &&
                    num().Button7.visible());

        num().sunumero1.setText("");
        reveal("3917");
        EXPECT_EQ(lastMessage(), "Tu ganas. A ver si me das la revancha.");
        EXPECT_EQ(statsFileLines().at(1), "1");
    }

    Score truth_;
};

TEST_F(RevealTest, ANumberThatFitsEveryScoreWins) {
    reachReveal();
    reveal("3917");
    EXPECT_EQ(dialogs().messages,
              std::vector<std::string>{"Tu ganas. A ver si me das la revancha."});
    const auto lines = statsFileLines();
    EXPECT_EQ(lines.at(0), "1");
    EXPECT_EQ(lines.at(1), "1");
    EXPECT_FALSE(num().sunumero1.visible() || num().Button7.visible() || num().Label14.visible());
    EXPECT_EQ(num().sunumero1.text(), "");
    EXPECT_TRUE(num().Nuevapartida1.enabled());
    EXPECT_FALSE(num().Abandonar1.enabled());
}

TEST_F(RevealTest, AWrongLastScoreCanBeCorrected) {
    rejectWrongLastScore();
    EXPECT_EQ(lastMessage(), "Ese no puede ser tu número. Si te has equivocado al meter los "
                             "muertos y heridos del último intento todavia los puedes modificar.");
    EXPECT_EQ(state().RevealRejected, 1);
    EXPECT_TRUE(num().Button1.enabled() && num().muertu.enabled() && num().heritu.enabled());
    EXPECT_FALSE(num().Button7.enabled());
    EXPECT_EQ(num().sunumero1.text(), "3917");
    correctAndWin();
}

// After a rejected reveal the correction of the last score must stay open through a reveal
// refused for its characters (a repeat or a letter), and must still replace the last row
// then, not add one.
TEST_F(RevealTest, ARefusedRevealLeavesTheCorrectionOfTheLastRow) {
    struct Refusal {
        const char* text;
        const char* message; // nullptr: an error box
    };
    const Refusal refusals[] = {{"1231", "Los números deben ser distintos."}, {"39a7", nullptr}};
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.text);
        restartWithZeroCounts();
        rejectWrongLastScore();
        EXPECT_EQ(state().RevealRejected, 1);
        if (state().RevealRejected != 1)
            continue; // the next row still runs and reports

        num().sunumero1.setText("");
        clearBoxes();
        reveal(refusal.text);
        EXPECT_EQ(lastMessage(), refusal.message ? refusal.message : "");
        EXPECT_EQ(dialogs().errors.size(), refusal.message ? 0u : 1u);
        const bool correctable = num().Button1.enabled() && num().muertu.enabled();
        EXPECT_TRUE(correctable);
        if (correctable)
            correctAndWin();
    }
}

TEST_F(RevealTest, AnEarlierWrongScoreStaysRejected) {
    startManual(4, "3917");
    playerThenComputer(miss());
    scoreLastWrongly();
    // The computer's next attempt must fit the wrong score; the game may contradict here.
    attempt(hit());
    num().Button8.click();
    if (!num().muertu.enabled())
        GTEST_SKIP() << "the wrong score left no number for the computer";
    scoreTruthfully();
    reveal("3917");
    EXPECT_EQ(state().RevealRejected, 1);
    // Correcting the last score alone cannot help.
    scoreTruthfully();
    num().sunumero1.setText("");
    reveal("3917");
    EXPECT_EQ(state().RevealRejected, 1);
    EXPECT_EQ(statsFileLines().at(1), "0");
}

// Characters are compared as typed, before any conversion: a repeated letter is refused
// as a repeated digit, not as a text that is not a number.
TEST_F(RevealTest, RepeatedCharactersAreRefused) {
    for (const char* text : {"1231", "aa12"}) {
        SCOPED_TRACE(text);
        restartWithZeroCounts();
        reachReveal();
        reveal(text);
        EXPECT_EQ(lastMessage(), "Los números deben ser distintos.");
        EXPECT_TRUE(dialogs().errors.empty());
        EXPECT_EQ(num().sunumero1.text(), "");
        EXPECT_FALSE(num().Button7.enabled());
        EXPECT_EQ(state().RevealRejected, 0);
    }
}

TEST_F(RevealTest, ALetterOrAShortTextChangesNothingButTheRejection) {
    reachReveal();
    reveal("39a7");
    EXPECT_EQ(dialogs().errors, std::vector<std::string>{"'a' is not a valid integer value."});
    EXPECT_TRUE(num().Button7.enabled());
    EXPECT_EQ(num().sunumero1.text(), "39a7");

    num().sunumero1.type(keyBackspace);
    num().sunumero1.type(keyBackspace);
    clearBoxes();
    num().Button7.click();
    EXPECT_EQ(dialogs().errors, std::vector<std::string>{"'' is not a valid integer value."});
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(num().sunumero1.text(), "39");
    EXPECT_TRUE(num().Button7.enabled());
    EXPECT_TRUE(num().sunumero1.visible());

    // A short text fails at its first character that is not a digit, before the missing ones.
    num().sunumero1.setText("3a");
    clearBoxes();
    num().Button7.click();
    EXPECT_EQ(dialogs().errors, std::vector<std::string>{"'a' is not a valid integer value."});
    EXPECT_TRUE(dialogs().messages.empty());
}

} // namespace
} // namespace ovrinda::test
