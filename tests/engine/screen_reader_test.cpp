// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told: after each handler, the change a sighted player sees, said
// as a sentence in the current language; the notebooks' rows named as sentences; the
// statistics read column by column.
#include "engine/spoken.h"
#include "support/manual_game.h"
#include "support/stats_bytes.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

namespace ovrinda::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The singular is for a count of exactly 1; 0 takes the plural, as 2 does. The side chooses
// between the player's wording and the computer's "Mi intento" or "My trial".
TEST(SpokenSentences, ARowIsSaidWithItsTurnAndOneOrManyOfEachCount) {
    struct Case {
        Language language;
        NotebookSide side;
        int turn, muertos, heridos;
        const char* said;
    };
    const Case cases[] = {
        {Language::Spanish, NotebookSide::Player, 1, 0, 2, "Intento 1: 4567, 0 muertos, 2 heridos"},
        {Language::Spanish, NotebookSide::Computer, 12, 1, 1,
         "Mi intento 12: 4567, 1 muerto, 1 herido"},
        {Language::English, NotebookSide::Player, 1, 0, 2, "Trial 1: 4567, 0 deaths, 2 wounds"},
        {Language::English, NotebookSide::Computer, 3, 1, 0, "My trial 3: 4567, 1 death, 0 wounds"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spokenRow(c.language, c.side, c.turn, "4567", c.muertos, c.heridos), c.said);
    // A guess has the same opening as a row but no counts, since it has not been scored yet.
    EXPECT_EQ(spokenGuess(Language::English, 2, "0123"), "My trial 2: 0123");
}

// A stop is added only to a part that lacks an end mark, so "?" and "." are not doubled. Empty
// parts leave no extra space, which lets a caller pass a count or prompt that may be empty.
TEST(SpokenSentences, SentencesEndInOneStopAndEmptyOnesAreLeftOut) {
    EXPECT_EQ(joinSentences({}), "");
    EXPECT_EQ(joinSentences({"", ""}), "");
    EXPECT_EQ(joinSentences({"Intento 1: 4567, 0 muertos, 2 heridos", ""}),
              "Intento 1: 4567, 0 muertos, 2 heridos.");
    EXPECT_EQ(joinSentences({"Mi intento 1: 0123", "¿Es este tu número?"}),
              "Mi intento 1: 0123. ¿Es este tu número?");
    EXPECT_EQ(joinSentences({"Has perdido.", "", "Restantes: 3"}), "Has perdido. Restantes: 3.");
}

class ScreenReaderTest : public ManualGameFixture {
protected:
    ScreenReaderTest() { restart({4, 5, 6, 7}); } // the computer's secret is 4567

    const std::vector<std::string>& said() { return num().Num.announcements; }
    // With nothing said yet this gives an empty text, so a comparison fails plainly instead of
    // reading the back of an empty vector.
    std::string lastSaid() { return said().empty() ? "" : said().back(); }
    // A shown row as the player sees it: its fields without the padding.
    static std::string shownNumber(const std::string& row, int field) {
        // Fields count from 0: the turn, the attempt, then the two counts. Extraction skips the
        // padding, so field 1 of the row for 4560 is "4560" however wide the columns are.
        std::istringstream in(row);
        std::string word;
        for (int k = 0; k <= field; ++k)
            in >> word;
        return word;
    }
};

// In an automatic game the program knows the player's number and scores its own attempt, so one
// press of Button8 gives a finished row without a wait in ListBox3.
TEST_F(ScreenReaderTest, EachStepOfAnAutomaticGameIsSaidAfterItsKey) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Spanish");
        restart({4, 5, 6, 7});
        if (english)
            chooseEnglish();
        newGame("0189");
        EXPECT_EQ(lastSaid(), english ? "Secret number entered: 0189. Which is my number?"
                                      : "Número secreto introducido: 0189. ¿Cual es mi número?");

        attempt("0123");
        EXPECT_EQ(lastSaid(), english ? "Trial 1: 0123, 0 deaths, 0 wounds. Remaining combinations "
                                        "number: 360."
                                      : "Intento 1: 0123, 0 muertos, 0 heridos. Número de "
                                        "combinaciones restantes: 360.");

        num().Button8.click();
        // The computer's row as shown, then its count as shown.
        const std::string row = num().ListBox1.item(0);
        // The computer's attempt is taken from the row on screen, so the test does not depend on
        // which number it chose. The expected text stops at the comma before the counts.
        const std::string expected =
            std::string(english ? "My trial 1: " : "Mi intento 1: ") + shownNumber(row, 1) + ", ";
        EXPECT_THAT(lastSaid(), StartsWith(expected));
        // The count as shown, then the prompt of the field that now waits for an attempt.
        EXPECT_TRUE(lastSaid().ends_with(". " + num().Label9.caption() + ". " +
                                         (english ? "Which is my number?" : "¿Cual es mi número?")))
            << lastSaid();
    }
}

// The win is declared after the computer's attempt, which could still have made a draw. By then no
// field waits for an attempt, so the prompt must be missing from the last sentence.
TEST_F(ScreenReaderTest, AHitLeavesTheCountOutAndTheGamesEndIsSaidAfterItsBox) {
    newGame("0189");
    attempt("4567");
    EXPECT_EQ(lastSaid(), "Intento 1: 4567, 4 muertos, 0 heridos.");
    num().Button8.click();
    EXPECT_EQ(lastMessage(), "Tu ganas. A ver si me das la revancha.");
    EXPECT_THAT(lastSaid(), StartsWith("Mi intento 1: "));
    EXPECT_THAT(lastSaid(), Not(HasSubstr("¿Cual es mi número?"))) << "the game is over";
}

TEST_F(ScreenReaderTest, ManualScoringSaysTheGuessToScoreThenItsScore) {
    startManual(4, "0189");
    EXPECT_EQ(lastSaid(), "¿Cual es mi número?") << "no secret was asked for";
    playerThenComputer("0123");
    const std::string guess = waiting().text(4);
    EXPECT_EQ(lastSaid(), "Mi intento 1: " + guess + ". ¿Es este tu número?");
    // The waiting guess is named without a final stop; the stop is added when it is joined to the
    // question.
    EXPECT_THAT(num().ListBox3.itemNames(), ElementsAre("Mi intento 1: " + guess));

    scoreTruthfully();
    EXPECT_THAT(lastSaid(), StartsWith("Mi intento 1: " + guess + ", "));
    EXPECT_TRUE(lastSaid().ends_with(". " + num().Label9.caption() + ". ¿Cual es mi número?"))
        << lastSaid();

    chooseEnglish();
    // 4567 is the computer's number, so this turn is the player's hit. Once the computer's attempt
    // is scored too, the reveal opens instead of another turn.
    playerThenComputer("4567");
    scoreTruthfully();
    // The player has hit: the reveal opens, its field speaks for itself.
    EXPECT_TRUE(num().sunumero1.hasFocus());
    EXPECT_THAT(lastSaid(), StartsWith("My trial 2: "));
    EXPECT_THAT(lastSaid(), Not(HasSubstr("Which is my number?")));

    // The computer's first attempt is given as the player's number. It would need 4 muertos on its
    // own row, but the game went on after that row was scored truthfully, so the reveal must be
    // rejected. The sentence names trial 2 because the last score is the one open to correction.
    reveal(state().PcAttempts[1].text(4));
    EXPECT_EQ(lastMessage(), std::string(texts::revealRejected.english));
    EXPECT_EQ(lastSaid(), "You can correct the deaths and wounds of my trial 2.");
}

TEST_F(ScreenReaderTest, RowsAreNamedAsSentencesAndRenamedWithTheLanguage) {
    newGame("0189");
    attempt("0123");
    num().Button8.click();
    // 4560 against 4567 has three digits in place and a 0 that is absent, hence 3 muertos and 0
    // heridos.
    attempt("4560");
    EXPECT_THAT(num().ListBox2.itemNames(), ElementsAre("Intento 1: 0123, 0 muertos, 0 heridos",
                                                        "Intento 2: 4560, 3 muertos, 0 heridos"));
    // An assertion, because indexing an empty list of names below would be undefined.
    ASSERT_EQ(num().ListBox1.itemNames().size(), 1u);
    EXPECT_THAT(num().ListBox1.itemNames()[0],
                StartsWith("Mi intento 1: " + shownNumber(num().ListBox1.item(0), 1) + ", "));
    // The rows still show their padded columns.
    EXPECT_EQ(shownNumber(num().ListBox2.item(1), 1), "4560");

    // Changing the language must rebuild the names of rows already in the lists, besides
    // announcing the change itself.
    chooseEnglish();
    EXPECT_EQ(lastSaid(), "Language: English.");
    EXPECT_THAT(num().ListBox2.itemNames(), ElementsAre("Trial 1: 0123, 0 deaths, 0 wounds",
                                                        "Trial 2: 4560, 3 deaths, 0 wounds"));
    EXPECT_THAT(num().ListBox1.itemNames()[0], StartsWith("My trial 1: "));
}

TEST_F(ScreenReaderTest, ARowKeepsTheDigitsOfItsGameWhenTheModeChangesAfterIt) {
    newGame("0189");
    attempt("0123");
    num().Abandonar1.click();
    // The language change after this names the old row again. It has to use the four digits of the
    // game that was played, not the five of the new mode.
    chooseMode(5);
    chooseEnglish();
    EXPECT_THAT(num().ListBox2.itemNames(), ElementsAre("Trial 1: 0123, 0 deaths, 0 wounds"));
}

TEST_F(ScreenReaderTest, AFailedEndOfGameWriteStillNamesAndSaysTheRowBeforeItsError) {
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "automatic, the player wins" : "manual, the player loses");
        // The previous pass leaves a directory under this name, which has to go before the file
        // can be written again.
        std::filesystem::remove_all(folder.file("config.dat"));
        folder.write("config.dat", zeroStatsFile());
        restart({4, 5, 6, 7});
        if (automatic) {
            newGame("0189");
            attempt("4567");
        } else {
            startManual(4, "0189");
            playerThenComputer("0123");
        }
        // Swapped after the start, so the program loads valid statistics, and before the move that
        // ends the game. A directory in the file's place makes the write fail.
        std::filesystem::remove(folder.file("config.dat"));
        std::filesystem::create_directory(folder.file("config.dat"));
        if (automatic)
            num().Button8.click();
        else
            score("4", "0");
        ASSERT_EQ(dialogs().errors.size(), 1u);
        ASSERT_EQ(num().ListBox1.itemNames().size(), 1u);
        EXPECT_THAT(num().ListBox1.itemNames()[0], StartsWith("Mi intento 1: "));
        // Although the write fails, the closing row must already have its name and be spoken, or
        // the player would hear of the error without the move behind it.
        EXPECT_THAT(lastSaid(), StartsWith(num().ListBox1.itemNames()[0] + "."));
    }
}

// The prompt is said alone, with no row before it, because a refusal records nothing. 1123 repeats
// a digit, and 5 muertos exceed the four digits of the game.
TEST_F(ScreenReaderTest, AFieldEmptiedAfterARefusalIsSaidAsItTakesTheFocus) {
    newGame("0189");
    attempt("1123");
    EXPECT_EQ(lastSaid(), "¿Cual es mi número?");
    restart({4, 5, 6, 7});
    startManual(4, "0189");
    playerThenComputer("0123");
    score("5", "0");
    EXPECT_TRUE(num().muertu.hasFocus());
    EXPECT_EQ(lastSaid(), "Nº de muertos:");
}

TEST_F(ScreenReaderTest, TheStatisticsAreSaidColumnByColumnWithEachRowsName) {
    folder.write("config.dat", numberedLines(15));
    restart({4, 5, 6, 7});
    num().Estadisticas1.click();
    const std::vector<std::string>& spoken = program->estadisticas.Estadisticas.announcements;
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0],
              "JUEGO CON 4 CIFRAS. Partidas jugadas: 1, Partidas ganadas: 2, Partidas perdidas: 3, "
              "Empates: 4, Abandonos: 9. JUEGO CON 5 CIFRAS. Partidas jugadas: 5, Partidas "
              "ganadas: 6, Partidas perdidas: 7, Empates: 8, Abandonos: 10. JUEGO CON 6 CIFRAS. "
              "Partidas jugadas: 11, Partidas ganadas: 12, Partidas perdidas: 13, Empates: 14, "
              "Abandonos: 15.");
    chooseEnglish();
    // The window is opened again because the new language shows in the next announcement; the
    // first one stays in the list.
    num().Estadisticas1.click();
    EXPECT_THAT(spoken.back(), StartsWith("GAME WITH 4 FIGURES. Games played: 1, Games won: 2, "));
}

// The whole window is one announcement, with each line closed by a stop so that the lines are not
// read as one sentence.
TEST_F(ScreenReaderTest, AboutSaysEveryLineFromTopToBottom) {
    chooseEnglish();
    num().Acercade1.click();
    const std::vector<std::string>& spoken = program->acerca.Acerca.announcements;
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0], "Ovrinda. Version 3.1. June 2000. The Ovrinda team. ovrinda@example.org. "
                         "https://example.org/ovrinda.");
}

} // namespace
} // namespace ovrinda::test
