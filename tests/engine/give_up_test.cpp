// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/digit_text.h"
#include "support/manual_game.h"

#include <filesystem>

namespace ovrinda::test {
namespace {

// Holds the check shared by the tests that end in a counted give-up. It expects exactly one played
// and one quit game, so the counts must be zero when the game starts.
class GiveUpTest : public ManualGameFixture {
protected:
    void expectQuitCounted(int n) {
        const DigitMode& m = digitModeFor(n);
        // Every line other than the two set below must still read 0, so a give-up that was also
        // counted as a loss would fail here.
        std::vector<std::string> expected(statsLineCount, "0");
        expected[m.playedLine - 1] = "1";
        expected[m.quitLine - 1] = "1";
        EXPECT_EQ(statsFileLines(), expected) << n;
        EXPECT_EQ(lastMessage(), "Has abandonado la partida");
        EXPECT_TRUE(num().Nuevapartida1.enabled() && num().Estadisticas1.enabled() &&
                    num().Salir1.enabled() && num().N6Cifras1.enabled());
        EXPECT_FALSE(num().Abandonar1.enabled());
        EXPECT_FALSE(num().Button3.enabled() || num().Button8.enabled() ||
                     num().minumer1.enabled() || num().Button1.enabled());
        EXPECT_FALSE(num().sunumero1.visible() || num().Button7.visible());
    }
};

TEST_F(GiveUpTest, BeforeAnyAttempt) {
    for (int n : everyDigitCount) {
        // Without fresh counts the next round would still find the line of the mode before it, and
        // the comparison covers the whole file.
        restartWithZeroCounts();
        chooseMode(n);
        newGame(missingNumber(n));
        num().Abandonar1.click();
        expectQuitCounted(n);
        EXPECT_EQ(num().ListBox1.count() + num().ListBox2.count(), 0);
    }
}

TEST_F(GiveUpTest, WhileAnAttemptWaitsForItsScore) {
    startManual(5, "39170");
    playerThenComputer(miss());
    // The score is typed but not submitted, so giving up has to empty the field without writing a
    // row to ListBox3.
    num().muertu.type("1");
    num().Abandonar1.click();
    expectQuitCounted(5);
    EXPECT_EQ(num().ListBox3.count(), 0);
    EXPECT_EQ(num().muertu.text(), "");
    EXPECT_FALSE(num().muertu.enabled() || num().heritu.enabled());
    // Unlike the half-typed score, the attempt already written stays in the list, and its text
    // stays in minumer1.
    EXPECT_EQ(num().ListBox2.count(), 1);
    EXPECT_EQ(num().minumer1.text(), miss());
}

TEST_F(GiveUpTest, DuringTheReveal) {
    startManual(6, "391702");
    playerThenComputer(hit());
    scoreTruthfully();
    ASSERT_TRUE(num().sunumero1.visible());
    // Two of six digits leave the reveal unfinished; giving up must clear them and hide the field,
    // which expectQuitCounted checks.
    num().sunumero1.type("39");
    num().Abandonar1.click();
    expectQuitCounted(6);
    EXPECT_EQ(num().sunumero1.text(), "");
    EXPECT_EQ(num().ListBox1.count(), 1);
    EXPECT_EQ(num().ListBox2.count(), 1);
}

TEST_F(GiveUpTest, AFailedWriteLeavesTheGameRunningWithoutAMessage) {
    newGame("3917");
    std::filesystem::remove(folder.file("config.dat"));
    // A folder under the file's name makes the write fail. This comes after newGame because
    // starting a game already needs the file, and after the remove because the name must be free.
    std::filesystem::create_directory(folder.file("config.dat"));
    num().Abandonar1.click();
    EXPECT_EQ(dialogs().errors.size(), 1u);
    EXPECT_TRUE(dialogs().messages.empty());
    // The window must still be in its playing state: had the controls switched before the write
    // succeeded, the game would be over on screen but not counted.
    EXPECT_TRUE(num().Abandonar1.enabled());
    EXPECT_TRUE(num().minumer1.enabled());
    EXPECT_FALSE(num().Nuevapartida1.enabled());
}

} // namespace
} // namespace ovrinda::test
