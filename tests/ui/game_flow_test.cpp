// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the real main window, played from the keyboard as a user plays them:
// keys go to whatever has the focus, the boxes are recorded instead of shown, and the
// computer's draws come from a fixed script, so every game is the same on every run.
#include "engine/menu_settings.h"
#include "qt_program_fixture.h"
#include "support/computer_turn_check.h"
#include "support/digit_text.h"
#include "support/reference_rules.h"
#include "support/stats_bytes.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace ovrinda::test {
namespace {

// A key as the user presses it: to the widget that has the focus.
void press(Qt::Key key) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);
}
void type(const std::string& text) {
    QTest::keyClicks(nullptr, QString::fromStdString(text));
}

std::string focusName() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName().toStdString() : "(none)";
}

class GameFlowTest : public ::testing::Test, protected QtProgramFixture<> {
protected:
    GameFlowTest() { writeSmallGameFiles(folder); }

    // A fresh program on a statistics file of zeros; the same script gives the same game.
    void start() {
        folder.write("config.dat", zeroStatsFile());
        program.reset();
        dialogs = MemoryDialogs();
        random = ScriptedRandomSource({0, 1, 2, 3, 4, 5, 6, 7, 8});
        startProgram();
    }

    const GameState& state() const { return program->game->state(); }
    template <class Widget = QWidget> Widget* control(const char* name) const {
        return ui::namedChild<Widget>(program->num.window.client(), name);
    }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QListWidget* list(const char* name) const { return control<QListWidget>(name); }
    QString labelText(const char* name) const { return control<QLabel>(name)->text(); }
    QAction* item(const char* name) const {
        return ui::namedChild<QAction>(program->num.window.menuBar(), name);
    }
    std::string lastMessage() const {
        return dialogs.messages.empty() ? "(none)" : dialogs.messages.back();
    }
    static std::string rows(const QListWidget* list) {
        std::string all;
        for (int k = 0; k < list->count(); ++k)
            all += list->item(k)->text().toStdString() + "\n";
        return all;
    }

    // The lines of the statistics file that are no longer zero, as "line=value".
    std::vector<std::string> countedLines() const {
        return countedStatsLines(folder.read("config.dat"));
    }

    // The digit mode chosen with its function key.
    void chooseMode(int n) {
        press(ui::functionKeyOf(digitModeFor(n)));
        EXPECT_EQ(lastMessage(), "Modo \"" + std::to_string(n) + " cifras\" activado");
        EXPECT_TRUE(digitModeItem(program->num.form, n).checked());
    }

    // Types an attempt into minumer1, the focus going to Button3 with its last digit, and
    // presses Enter there: the attempt becomes row `turn` of the player's notebook.
    void typeAttempt(int turn, const std::string& attempt) {
        const std::size_t n = attempt.size();
        ASSERT_EQ(focusName(), "minumer1") << "turn " << turn;
        ASSERT_TRUE(edit("minumer1")->text().isEmpty());
        type(attempt.substr(0, n - 1));
        EXPECT_FALSE(button("Button3")->isEnabled());
        type(attempt.substr(n - 1));
        EXPECT_EQ(edit("minumer1")->text().toStdString(), attempt);
        ASSERT_EQ(focusName(), "Button3");
        press(Qt::Key_Return);
        ASSERT_EQ(list("ListBox2")->count(), turn);
        const Score s = state().PlayerScores[turn];
        EXPECT_EQ(list("ListBox2")->item(turn - 1)->text().toStdString(),
                  notebookRowText(NotebookSide::Player, std::to_string(turn), attempt,
                                  std::to_string(s.muertos), std::to_string(s.heridos)));
        EXPECT_FALSE(edit("minumer1")->isEnabled());
        EXPECT_EQ(edit("minumer1")->text().toStdString(), attempt); // stays in sight
        EXPECT_FALSE(button("Button3")->isEnabled());
        EXPECT_EQ(focusName(), "Button8");
    }

    // Label9 shows how many numbers still fit the computer's notebook.
    void expectComputersCount(int k, int n) {
        EXPECT_EQ(labelText("Label9").toStdString(),
                  "Número de combinaciones restantes: " +
                      std::to_string(referenceRemaining(state().pcNotebook(), k, n)))
            << "turn " << k;
    }

    // Every end of a game leaves only the menu live.
    void expectBetweenGames() {
        std::vector<const char*> live = {"Nuevapartida1", "Salir1", "Estadisticas1",
                                         "Comparacionauto", "Combinacionesrestantes1"};
        for (const DigitMode& m : digitModes)
            live.push_back(m.menuItem);
        for (const char* name : live)
            EXPECT_TRUE(item(name)->isEnabled()) << name;
        EXPECT_FALSE(item("Abandonar1")->isEnabled());
        for (const char* name : {"minumer1", "Button3", "Button8", "muertu", "heritu", "Button1"})
            EXPECT_FALSE(control(name)->isEnabled()) << name;
        for (const char* name : {"sunumero1", "Button7", "Label14"})
            EXPECT_TRUE(control(name)->isHidden()) << name;
        EXPECT_TRUE(edit("sunumero1")->text().isEmpty());
        EXPECT_EQ(list("ListBox3")->count(), 0);
    }
};

// --- Automatic comparison ----------------------------------------------------------------

struct Outcome {
    std::string message;
    int turns = 0;
};

class AutomaticGameTest : public GameFlowTest {
protected:
    // A whole game with the player's secret typed in the input box. The player misses with a
    // number that holds a 9, which the computer's number never does, except in `hitTurn`,
    // when they name the computer's number. After every turn each computer row must fit the
    // player's secret and every earlier row, and Label9 must show the true count.
    Outcome play(int n, const std::string& secret, int hitTurn) {
        chooseMode(n);
        dialogs.answers.push_back(secret);
        press(Qt::Key_F1);
        EXPECT_EQ(dialogs.inputBoxCalls.size(), 1u);
        EXPECT_EQ(labelText("Label8").toStdString(), "Número secreto introducido: " + secret);
        for (const char* name :
             {"Label6", "Label7", "muertu", "heritu", "Button1", "Label4", "ListBox3"})
            EXPECT_TRUE(control(name)->isHidden()) << name;
        EXPECT_EQ(program->num.minumer1.maxLength(), n);
        EXPECT_FALSE(item("Nuevapartida1")->isEnabled());
        EXPECT_TRUE(item("Abandonar1")->isEnabled());

        const std::string miss = missingNumber(n);
        for (int turn = 1; turn <= 20; ++turn) {
            typeAttempt(turn, turn == hitTurn ? state().PcSecret.text(n) : miss);
            if (::testing::Test::HasFatalFailure())
                return {};
            const std::size_t messagesBefore = dialogs.messages.size();
            press(Qt::Key_Return); // on "&Calcular"
            EXPECT_TRUE(dialogs.errors.empty());

            const bool over = dialogs.messages.size() > messagesBefore;
            expectComputersTurn(state(), turn, n, over, labelText("Label9").toStdString());
            const DigitRecord computer = state().PcAttempts[turn];
            const Score score = state().PcScores[turn];
            EXPECT_EQ(list("ListBox1")->count(), turn);
            EXPECT_EQ(list("ListBox1")->item(turn - 1)->text().toStdString(),
                      notebookRowText(NotebookSide::Computer, std::to_string(turn),
                                      computer.text(n), std::to_string(score.muertos),
                                      std::to_string(score.heridos)));
            EXPECT_FALSE(button("Button8")->isEnabled());
            if (!over || score.muertos < n)
                expectComputersCount(turn, n);
            if (over)
                return {lastMessage(), turn};
            EXPECT_TRUE(edit("minumer1")->isEnabled());
        }
        ADD_FAILURE() << "the game did not end";
        return {};
    }
};

TEST_F(AutomaticGameTest, AnyFourthKeyOpensTheAttemptEvenAControlCharacter) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        dialogs.answers.push_back("3917");
        press(Qt::Key_F1);
        type("123");
        ASSERT_EQ(focusName(), "minumer1");
        QTest::keyClick(static_cast<QWidget*>(nullptr), c.key, c.modifiers);
        EXPECT_TRUE(button("Button3")->isEnabled());
        EXPECT_EQ(focusName(), "Button3");
        EXPECT_EQ(edit("minumer1")->text(), "123");
    }
}

TEST_F(AutomaticGameTest, TheComputerWinsAgainstAPlayerWhoNeverHitsAndADrawNeedsTheSameTurn) {
    for (const DigitMode& m : digitModes) {
        SCOPED_TRACE(m.n);
        start();
        const Outcome lost = play(m.n, playerSecretFor(m), 0);
        EXPECT_EQ(lost.message, "Has perdido. Mi número era el " + state().PcSecret.text(m.n));
        EXPECT_EQ(state().PcAttempts[lost.turns].text(m.n), playerSecretFor(m));
        EXPECT_TRUE(labelText("Label9").isEmpty());
        EXPECT_TRUE(labelText("Label10").isEmpty());
        expectBetweenGames();
        EXPECT_EQ(countedLines(),
                  (std::vector<std::string>{countedOnce(m.playedLine), countedOnce(m.lostLine)}));

        // The same draws give the same computer's game; naming its number in the turn in
        // which it names ours is a draw.
        start();
        const Outcome draw = play(m.n, playerSecretFor(m), lost.turns);
        EXPECT_EQ(draw.turns, lost.turns);
        EXPECT_EQ(draw.message, "Hemos empatado.");
        expectBetweenGames();
        EXPECT_EQ(countedLines(),
                  (std::vector<std::string>{countedOnce(m.playedLine), countedOnce(m.drawLine)}));
    }
}

TEST_F(AutomaticGameTest, APlayerWhoHitsFirstWins) {
    for (const DigitMode& m : digitModes) {
        SCOPED_TRACE(m.n);
        start();
        const Outcome won = play(m.n, playerSecretFor(m), 1);
        EXPECT_EQ(won.message, "Tu ganas. A ver si me das la revancha.");
        EXPECT_EQ(won.turns, 1);
        expectComputersCount(1, m.n); // the computer's side keeps its count
        expectBetweenGames();
        EXPECT_EQ(countedLines(),
                  (std::vector<std::string>{countedOnce(m.playedLine), countedOnce(m.wonLine)}));
    }
}

// --- The player's scoring ----------------------------------------------------------------

class ManualGameTest : public GameFlowTest {
protected:
    static constexpr int n = 4;
    const std::string secret = "3917"; // the player's own number, known only to the test
    DigitRecord secretDigits() const {
        DigitRecord d;
        for (int k = 1; k <= n; ++k)
            d[k] = secret[k - 1] - '0';
        return d;
    }

    // F9 turns automatic comparison off, then F1 starts a game without asking anything.
    void startManualGame() {
        press(Qt::Key_F9);
        EXPECT_EQ(lastMessage(), "Modo \"comparación automática\" desactivado");
        EXPECT_FALSE(item("Comparacionauto")->isChecked());
        press(Qt::Key_F1);
        EXPECT_TRUE(dialogs.inputBoxCalls.empty());
        EXPECT_TRUE(labelText("Label8").isEmpty());
        for (const char* name :
             {"Label6", "Label7", "muertu", "heritu", "Button1", "Label4", "ListBox3"})
            EXPECT_FALSE(control(name)->isHidden()) << name;
        EXPECT_EQ(focusName(), "minumer1");
    }

    // The attempt, then Enter on "&Calcular": the computer's attempt waits in ListBox3 with
    // the focus in muertu.
    DigitRecord attemptAndCalculate(int turn, const std::string& attempt) {
        typeAttempt(turn, attempt);
        press(Qt::Key_Return);
        const DigitRecord computer = state().PcAttempts[turn];
        EXPECT_EQ(list("ListBox3")->count(), 1);
        if (list("ListBox3")->count() == 1) {
            EXPECT_EQ(list("ListBox3")->item(0)->text().toStdString(), computer.text(n));
        }
        EXPECT_FALSE(button("Button8")->isEnabled());
        EXPECT_FALSE(button("Button1")->isEnabled());
        EXPECT_TRUE(edit("muertu")->isEnabled() && edit("heritu")->isEnabled());
        EXPECT_EQ(focusName(), "muertu");
        return computer;
    }

    // Types the two counts, each moving the focus on (muertu, heritu, Button1), and
    // presses Enter on Button1.
    void typeScore(Score s) {
        EXPECT_EQ(focusName(), "muertu");
        type(std::to_string(s.muertos));
        EXPECT_EQ(edit("muertu")->text().toStdString(), std::to_string(s.muertos));
        EXPECT_EQ(focusName(), "heritu");
        type(std::to_string(s.heridos));
        EXPECT_EQ(edit("heritu")->text().toStdString(), std::to_string(s.heridos));
        EXPECT_TRUE(button("Button1")->isEnabled());
        EXPECT_EQ(focusName(), "Button1");
        press(Qt::Key_Return);
    }

    std::string computerRow(int turn, Score s) const {
        return notebookRowText(NotebookSide::Computer, std::to_string(turn),
                               state().PcAttempts[turn].text(n), std::to_string(s.muertos),
                               std::to_string(s.heridos));
    }

    void expectRevealPhase() {
        for (const char* name : {"sunumero1", "Button7", "Label14"})
            EXPECT_FALSE(control(name)->isHidden()) << name;
        EXPECT_FALSE(button("Button3")->isEnabled());
        EXPECT_FALSE(edit("minumer1")->isEnabled());
        EXPECT_TRUE(edit("minumer1")->text().isEmpty());
        EXPECT_FALSE(button("Button1")->isEnabled());
        EXPECT_EQ(focusName(), "sunumero1");
        EXPECT_TRUE(item("Abandonar1")->isEnabled());
    }
};

TEST_F(ManualGameTest, ScoringByHandRevealingAMistakeCorrectingItAndWinning) {
    start();
    startManualGame();
    const std::string miss = "9876";

    // Two turns scored truthfully.
    for (int turn = 1; turn <= 2; ++turn) {
        const DigitRecord computer = attemptAndCalculate(turn, miss);
        ASSERT_NE(computer.text(n), secret) << "the script must not find the number so soon";
        const Score truth = scoreOf(computer, secretDigits(), n);
        typeScore(truth);
        EXPECT_EQ(list("ListBox1")->count(), turn);
        EXPECT_EQ(list("ListBox1")->item(turn - 1)->text().toStdString(), computerRow(turn, truth));
        EXPECT_EQ(state().PcScores[turn], truth);
        EXPECT_EQ(list("ListBox3")->count(), 0);
        for (const char* name : {"muertu", "heritu", "Button1"})
            EXPECT_FALSE(control(name)->isEnabled()) << name;
        EXPECT_TRUE(edit("muertu")->text().isEmpty() && edit("heritu")->text().isEmpty());
        EXPECT_TRUE(edit("minumer1")->isEnabled());
        EXPECT_EQ(focusName(), "minumer1");
        expectComputersCount(turn, n);
        EXPECT_EQ(state().Turn, turn + 1);
    }

    // Turn 3: the player names the computer's number and scores its attempt wrongly.
    const DigitRecord computer = attemptAndCalculate(3, state().PcSecret.text(n));
    ASSERT_NE(computer.text(n), secret);
    const Score truth = scoreOf(computer, secretDigits(), n);
    const Score mistake{truth.muertos, truth.heridos > 0 ? truth.heridos - 1 : truth.heridos + 1};
    typeScore(mistake);
    EXPECT_EQ(list("ListBox1")->item(2)->text().toStdString(), computerRow(3, mistake));
    expectRevealPhase();
    EXPECT_TRUE(labelText("Label10").isEmpty()); // the player's hit leaves no count
    EXPECT_EQ(countedLines(), std::vector<std::string>{});
    const std::size_t messagesBefore = dialogs.messages.size();

    // A number with a repeated digit is refused at once.
    type("3913");
    EXPECT_EQ(focusName(), "Button7");
    press(Qt::Key_Return);
    EXPECT_EQ(lastMessage(), "Los números deben ser distintos.");
    EXPECT_TRUE(edit("sunumero1")->text().isEmpty());
    EXPECT_FALSE(button("Button7")->isEnabled());
    EXPECT_EQ(focusName(), "sunumero1");

    // The true number does not fit the mistaken score.
    type(secret.substr(0, n - 1));
    EXPECT_FALSE(button("Button7")->isEnabled());
    type(secret.substr(n - 1));
    EXPECT_TRUE(button("Button7")->isEnabled());
    EXPECT_EQ(focusName(), "Button7");
    press(Qt::Key_Return);
    EXPECT_EQ(lastMessage(),
              "Ese no puede ser tu número. Si te has equivocado al meter los muertos y heridos "
              "del último intento todavia los puedes modificar.");
    EXPECT_EQ(dialogs.messages.size(), messagesBefore + 2);
    EXPECT_EQ(state().RevealRejected, 1);
    EXPECT_TRUE(button("Button1")->isEnabled());
    EXPECT_TRUE(edit("muertu")->isEnabled() && edit("heritu")->isEnabled());
    EXPECT_FALSE(button("Button7")->isEnabled());
    EXPECT_FALSE(control("sunumero1")->isHidden());
    EXPECT_EQ(edit("sunumero1")->text().toStdString(), secret);
    // No control has the focus, the window keeps it: Enter does nothing.
    EXPECT_EQ(focusName(), "Num");
    press(Qt::Key_Return);
    EXPECT_EQ(dialogs.messages.size(), messagesBefore + 2);
    EXPECT_TRUE(dialogs.errors.empty());

    // The correction of the last score: the player clicks into muertu and types it again.
    QTest::mouseClick(edit("muertu"), Qt::LeftButton);
    typeScore(truth);
    EXPECT_EQ(list("ListBox1")->count(), 3);
    EXPECT_EQ(list("ListBox1")->item(2)->text().toStdString(), computerRow(3, truth));
    EXPECT_EQ(state().PcScores[3], truth);
    EXPECT_EQ(state().Turn, 4);
    expectRevealPhase();
    EXPECT_EQ(edit("sunumero1")->text().toStdString(), secret);

    // The number typed again (its last digit replaced) now fits every score: the win.
    press(Qt::Key_Backspace);
    EXPECT_FALSE(button("Button7")->isEnabled());
    type(secret.substr(n - 1));
    EXPECT_EQ(focusName(), "Button7");
    press(Qt::Key_Return);
    EXPECT_EQ(lastMessage(), "Tu ganas. A ver si me das la revancha.");
    EXPECT_TRUE(dialogs.errors.empty());
    expectBetweenGames();
    EXPECT_EQ(list("ListBox1")->count(), 3);
    EXPECT_EQ(list("ListBox2")->count(), 3);
    EXPECT_EQ(countedLines(), (std::vector<std::string>{"1=1", "2=1"}));
}

// Alt+I, the letter that "&Introducir" shares by three buttons, presses the one that can be
// pressed, whichever field holds the focus, and never opens the menu bar.
TEST_F(ManualGameTest, AltIPressesTheEnabledIntroducirButton) {
    start();
    startManualGame();
    auto altI = [] { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_I, Qt::AltModifier); };
    auto menuBarIdle = [this] {
        QMenuBar* bar = program->num.window.menuBar();
        return !bar->activeAction() && !bar->hasFocus();
    };

    // Alt alone opens the bar, as the check above sees it; Esc leaves it.
    press(Qt::Key_Alt);
    ASSERT_FALSE(menuBarIdle());
    press(Qt::Key_Escape);
    ASSERT_TRUE(menuBarIdle());
    type("987");
    EXPECT_EQ(focusName(), "minumer1");
    altI(); // Button3 is disabled: nothing to press, and no "i" typed
    EXPECT_EQ(edit("minumer1")->text(), "987");
    EXPECT_TRUE(menuBarIdle());
    EXPECT_EQ(list("ListBox2")->count(), 0);

    type("6");
    QTest::mouseClick(edit("minumer1"), Qt::LeftButton); // the focus back in the field
    altI();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return list("ListBox2")->count() == 1; })); // the attempt taken
    EXPECT_TRUE(menuBarIdle());
    EXPECT_EQ(focusName(), "Button8");

    press(Qt::Key_Return); // on "&Calcular"
    EXPECT_EQ(focusName(), "muertu");
    type("0");
    type("1");
    QTest::mouseClick(edit("heritu"), Qt::LeftButton);
    altI();
    EXPECT_TRUE(menuBarIdle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list("ListBox1")->count() == 1; })); // the score taken
    EXPECT_EQ(focusName(), "minumer1");
}

TEST_F(ManualGameTest, GivingUpWithF2WhileTheComputersAttemptWaits) {
    start();
    startManualGame();
    attemptAndCalculate(1, "9876");
    type("1"); // muertu holds a count when the player gives up
    const std::string notebooks = rows(list("ListBox1")) + "|" + rows(list("ListBox2"));

    press(Qt::Key_F2);
    EXPECT_EQ(lastMessage(), "Has abandonado la partida");
    expectBetweenGames();
    EXPECT_TRUE(edit("muertu")->text().isEmpty() && edit("heritu")->text().isEmpty());
    EXPECT_EQ(rows(list("ListBox1")) + "|" + rows(list("ListBox2")), notebooks);
    EXPECT_EQ(list("ListBox2")->count(), 1);
    EXPECT_EQ(edit("minumer1")->text(), "9876"); // left as it was
    EXPECT_EQ(countedLines(), (std::vector<std::string>{"1=1", "9=1"}));

    // F2 is a disabled item now.
    const std::size_t messages = dialogs.messages.size();
    press(Qt::Key_F2);
    EXPECT_EQ(dialogs.messages.size(), messages);
}

} // namespace
} // namespace ovrinda::test
