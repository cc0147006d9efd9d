// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/secret_draw.h"
#include "support/digit_text.h"
#include "support/game_fixture.h"
#include "support/manual_game.h"

#include <filesystem>

namespace ovrinda::test {
namespace {

using NewGameTest = GameFixture;

// The default settings apply: Spanish, four digits and automatic comparison, which is why a secret
// is asked for at all.
TEST_F(NewGameTest, AcceptedSecretStartsTheGame) {
    newGame("0123");
    ASSERT_EQ(dialogs().inputBoxCalls.size(), 1u);
    EXPECT_EQ(dialogs().inputBoxCalls[0].caption, "Ovrinda");
    EXPECT_EQ(dialogs().inputBoxCalls[0].prompt, "Introduce tu número secreto:");
    EXPECT_EQ(dialogs().inputBoxCalls[0].defaultText, "");
    EXPECT_EQ(num().Label8.caption(), "Número secreto introducido: 0123");
    EXPECT_EQ(state().PlayerSecret.text(4), "0123");
    EXPECT_EQ(state().Turn, 1);
    // The program scores both sides itself in this mode, so the controls for entering a score by
    // hand are hidden.
    for (const Control* c : std::initializer_list<const Control*>{
             &num().Label6, &num().Label7, &num().muertu, &num().heritu, &num().Button1,
             &num().Label4, &num().ListBox3})
        EXPECT_FALSE(c->visible());
    EXPECT_TRUE(num().minumer1.enabled());
    EXPECT_EQ(num().minumer1.text(), "");
    EXPECT_TRUE(num().minumer1.hasFocus());
    EXPECT_EQ(num().minumer1.maxLength(), 4);
    EXPECT_FALSE(num().Nuevapartida1.enabled() || num().Salir1.enabled() ||
                 num().Estadisticas1.enabled());
    EXPECT_TRUE(num().Abandonar1.enabled());
    EXPECT_TRUE(dialogs().messages.empty());
}

// A finished game leaves its rows in sight; the next game starts on empty notebooks, but
// a secret that is refused starts nothing and leaves them.
TEST_F(NewGameTest, TheNextGameEmptiesBothNotebooks) {
    newGame("0123");
    attempt(missingNumber(4));
    num().Button8.click();
    // Giving up ends the game and enables the menu item that newGame needs, while each notebook
    // keeps its one row.
    num().Abandonar1.click();
    EXPECT_EQ(num().ListBox2.count(), 1);
    EXPECT_EQ(num().ListBox1.count(), 1);

    // The repeated 0 gets the secret refused. The rows must survive, so the lists may be emptied
    // only after the secret has been accepted.
    newGame("0012");
    EXPECT_EQ(num().ListBox2.count(), 1);
    EXPECT_EQ(num().ListBox1.count(), 1);

    newGame("0123");
    EXPECT_EQ(num().ListBox2.count(), 0);
    EXPECT_EQ(num().ListBox1.count(), 0);
    EXPECT_EQ(state().Turn, 1);
}

TEST_F(NewGameTest, EnglishAsksAndShowsInEnglish) {
    // The language is chosen before the game because the prompt and the caption take their text
    // when the game starts.
    chooseEnglish();
    newGame("0123");
    EXPECT_EQ(dialogs().inputBoxCalls.at(0).prompt, "Enter your secret number:");
    EXPECT_EQ(num().Label8.caption(), "Secret number entered: 0123");
}

// A secret that must be turned down and the box it brings up. Each case sets either message or
// error and leaves the other null, which the test reads as no box of that kind.
struct RefusedSecret {
    const char* secret; // nullptr: Cancel
    const char* message;
    const char* error;
};

TEST_F(NewGameTest, RefusedSecretStartsNoGameAndLeavesTheMenu) {
    // Cancel, an empty answer and a wrong length share one message. A character that is no digit
    // ends in a conversion error that quotes the first such character. The ñ takes two bytes in
    // UTF-8, yet 12ñ4 passes the length check as four characters and the error quotes the whole
    // letter.
    const RefusedSecret cases[] = {
        {"1123", "Los números deben ser distintos.", nullptr},
        {"012", "Ese número no es válido", nullptr},
        {"01234", "Ese número no es válido", nullptr},
        {nullptr, "Ese número no es válido", nullptr},
        {"", "Ese número no es válido", nullptr},
        {"12a4", nullptr, "'a' is not a valid integer value."},
        {"11a4", nullptr, "'a' is not a valid integer value."}, // converted before compared
        {"12 4", nullptr, "' ' is not a valid integer value."},
        {"12ñ4", nullptr, "'ñ' is not a valid integer value."},
    };
    for (const RefusedSecret& c : cases) {
        // Each case needs empty box lists and a Turn of 0, or the checks would see what an earlier
        // case left.
        restart({0, 1, 2, 3});
        if (c.secret)
            dialogs().answers.push_back(c.secret);
        else
            dialogs().answers.push_back(std::nullopt);
        num().Nuevapartida1.click();
        const std::string name = c.secret ? c.secret : "Cancel";
        SCOPED_TRACE(name);
        EXPECT_EQ(dialogs().messages,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(dialogs().errors,
                  c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
        // Turn is 1 once a game has started, so 0 shows that the refusal came before any of the
        // game's state was set.
        EXPECT_EQ(state().Turn, 0);
        EXPECT_TRUE(num().Nuevapartida1.enabled());
        EXPECT_FALSE(num().Abandonar1.enabled());
        EXPECT_TRUE(num().N4Cifras1.enabled());
        EXPECT_FALSE(num().minumer1.enabled());
        EXPECT_EQ(num().Label8.caption(), "");
    }
}

TEST_F(NewGameTest, WithoutAutomaticComparisonNoSecretIsAsked) {
    // The player will score the computer's attempts by hand, so the program does not need to know
    // the secret; the score controls appear instead.
    setAutoCompare(false);
    newGame();
    EXPECT_TRUE(dialogs().inputBoxCalls.empty());
    EXPECT_EQ(num().Label8.caption(), "");
    EXPECT_TRUE(num().muertu.visible() && num().heritu.visible() && num().ListBox3.visible());
    EXPECT_TRUE(num().minumer1.enabled());
}

TEST_F(NewGameTest, EachModeSetsItsLengths) {
    for (int n : {5, 6}) {
        // The computer's secret takes these values in order: 01234 with five digits and 012345
        // with six.
        restart({0, 1, 2, 3, 4, 5});
        chooseMode(n);
        newGame(missingNumber(n));
        EXPECT_EQ(num().minumer1.maxLength(), n);
        EXPECT_EQ(num().sunumero1.maxLength(), n);
        EXPECT_EQ(state().PcSecret.text(n), std::string("012345").substr(0, n));
    }
}

using NewGameAfterRevealTest = ManualGameFixture;

// A refused reveal stays in its field, hidden, through the next game's shorter maximum.
TEST_F(NewGameAfterRevealTest, AShorterModeLeavesTheRevealFieldsText) {
    // The six-digit game comes first so that the field can hold more characters than the next
    // mode's maximum.
    startManual(6, "987654");
    playerThenComputer(hit());
    scoreTruthfully();
    ASSERT_TRUE(num().sunumero1.visible());
    // The computer's attempt, which its own score says is not the number.
    const std::string refused = state().PcAttempts[1].text(6);
    // Revealing a number that the score already rules out is rejected, and the rejected text stays
    // in the field.
    reveal(refused);
    ASSERT_EQ(state().RevealRejected, 1);
    // The last score corrected to the computer's hit: a draw, which leaves the field's text.
    score("6", "0");
    ASSERT_EQ(lastMessage(), "Hemos empatado.");
    chooseMode(4);
    newGame();
    // The new maximum limits later typing and does not cut what is there: the field keeps six
    // characters under a maximum of four.
    EXPECT_EQ(num().sunumero1.maxLength(), 4);
    EXPECT_EQ(num().sunumero1.text(), refused);
}

TEST_F(NewGameTest, MissingStatisticsFileStartsNoGame) {
    // The file is removed with the program already running, so the error comes from starting the
    // game. It must come before the prompt, or the player would enter a secret for a game that
    // cannot begin.
    std::filesystem::remove(folder.file("config.dat"));
    newGame("0123");
    EXPECT_EQ(dialogs().errors, std::vector<std::string>{"File not found."});
    EXPECT_TRUE(dialogs().inputBoxCalls.empty());
    EXPECT_TRUE(num().Nuevapartida1.enabled());
    EXPECT_EQ(state().Turn, 0);
}

TEST_F(NewGameTest, ACounterThatIsNotANumberStartsNoGame) {
    // The first line is enough to fail: the counter is converted to a number before the game may
    // start.
    folder.write("config.dat", "x\r\n");
    newGame("0123");
    EXPECT_EQ(dialogs().errors, std::vector<std::string>{"'x' is not a valid integer value."});
    EXPECT_TRUE(num().Nuevapartida1.enabled());
}

TEST_F(NewGameTest, ARefusedSecretCountsNoGame) {
    // Two digits are too few, so this game never starts. If it were counted, the played line would
    // read 2 at the end.
    newGame("11");
    newGame("0123");
    num().Abandonar1.click();
    const auto lines = statsFileLines();
    ASSERT_EQ(lines.size(), statsLineCount);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[8], "1");
}

TEST(SecretDraw, NeverHoldsANineNorRepeatsADigit) {
    // The real random source is used here, so the rules are checked over 3000 draws for each mode
    // rather than proved. The cells of a secret count from 1.
    ClockRandomSource random;
    for (int n : everyDigitCount) {
        for (int draw = 0; draw < 3000; ++draw) {
            const DigitRecord secret = drawSecret(random, n);
            ASSERT_FALSE(hasRepeatedDigit(secret, n));
            for (int position = 1; position <= n; ++position)
                ASSERT_LE(secret[position], 8);
        }
    }
}

TEST(SecretDraw, DrawsAgainUntilTheDigitsDiffer) {
    // The first four values, 1 1 2 3, repeat a digit, so the whole group is dropped and the next
    // four are taken. The source is reseeded once for the call, not once for each group.
    ScriptedRandomSource random({1, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(drawSecret(random, 4).text(4), "4567");
    EXPECT_EQ(random.reseeds(), 1);
}

} // namespace
} // namespace ovrinda::test
