// SPDX-License-Identifier: GPL-3.0-or-later
// The three windows as a screen reader finds them through Qt's accessibility interfaces:
// every control and menu item named after what the window shows beside it, in the
// current language, the decorations left out, and a whole game found and played by name.
#include "accessible_tree.h"
#include "menu_texts.h"
#include "qt_program_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace ovrinda::test {
namespace {

QString nameOf(const QAccessibleInterface* node) {
    return node->text(QAccessible::Name);
}

QString objectNameOf(const QAccessibleInterface* node) {
    return node->object() ? node->object()->objectName() : QString();
}

bool speaks(QAccessible::Role role) {
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::PushButton:
    case QAccessible::List:
    case QAccessible::MenuItem:
    case QAccessible::PopupMenu:
    case QAccessible::Graphic:
    case QAccessible::Dialog:
    case QAccessible::Window:
        return true;
    default:
        return false;
    }
}

class AccessibilityTest : public ::testing::Test, protected QtProgramFixture<> {
protected:
    AccessibilityTest() {
        writeSmallGameFiles(folder);
        startProgram();
    }

    QWidget& num() { return program->num.window; }
    QWidget& stats() { return program->estadisticas.window(); }
    QWidget& about() { return program->acerca.window(); }

    // The accessible name of each control of a window, by its object name.
    static QMap<QString, QString> namesByControl(QWidget& window) {
        QMap<QString, QString> names;
        for (QAccessibleInterface* node : accessibleTree(window))
            names.insert(objectNameOf(node), nameOf(node));
        return names;
    }

    // The control a user would reach under this role and name: shown (menu items also in a
    // closed drop-down list) and enabled (the notebooks are displays that stay disabled).
    QAccessibleInterface* find(QAccessible::Role role, const QString& name) {
        for (QAccessibleInterface* node : accessibleTree(num())) {
            const QAccessible::State state = node->state();
            const bool menuItem = qobject_cast<QAction*>(node->object()) != nullptr;
            if (node->role() == role && nameOf(node) == name &&
                (role == QAccessible::List || !state.disabled) && (menuItem || !state.invisible))
                return node;
        }
        ADD_FAILURE() << "nothing usable named " << name.toStdString();
        return nullptr;
    }

    // A button pressed this way clicks as its mnemonic does, about 100 ms later: this waits
    // for the click.
    static void act(QAccessibleInterface* node, const QString& action) {
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->actionInterface(), nullptr) << nameOf(node).toStdString();
        ASSERT_TRUE(node->actionInterface()->actionNames().contains(action))
            << nameOf(node).toStdString();
        auto* button = qobject_cast<QAbstractButton*>(node->object());
        std::optional<QSignalSpy> clicked;
        if (button && action == QAccessibleActionInterface::pressAction())
            clicked.emplace(button, &QAbstractButton::clicked);
        node->actionInterface()->doAction(action);
        if (clicked && clicked->isEmpty()) {
            ASSERT_TRUE(clicked->wait(5000)) << nameOf(node).toStdString();
        }
    }

    static QStringList rows(QAccessibleInterface* list) {
        QStringList texts;
        for (int k = 0; k < list->childCount(); ++k)
            texts << nameOf(list->child(k));
        return texts;
    }
};

struct Named {
    const char* control;
    const char* spanish;
    const char* english;
};

const Named numNames[] = {
    {"minumer1", "¿Cual es mi número?", "Which is my number?"},
    {"sunumero1", "¿Cual es tu número?", "Which is your number?"},
    {"muertu", "Nº de muertos:", "Nº of deaths:"},
    {"heritu", "Nº de heridos:", "Nº of wounds:"},
    {"ListBox2", "Usa ésta libreta para calcular mi número",
     "Use this notebook to figure out my number"},
    {"ListBox1", "En ésta libreta el PC calculará tu número",
     "Here the PC will figure out your number"},
    {"ListBox3", "¿Es este tu número?", "Is this your number?"},
    {"Button3", "Introducir", "Enter"},
    {"Button7", "Introducir", "Enter"},
    {"Button8", "Calcular", "Calculate"},
    {"Button1", "Introducir", "Enter"},
    {"Num", "Ovrinda v 3.1", "Ovrinda v 3.1"},
};

// The values are spoken with their column and row; before any showing they are empty.
const Named statsNames[] = {
    {"Estadisticas", "Estadísticas", "Statistics"},
    {"Label11", "JUEGO CON 4 CIFRAS, Partidas jugadas:", "GAME WITH 4 FIGURES, Games played:"},
    {"Label12", "JUEGO CON 4 CIFRAS, Partidas ganadas:", "GAME WITH 4 FIGURES, Games won:"},
    {"Label13", "JUEGO CON 4 CIFRAS, Partidas perdidas:", "GAME WITH 4 FIGURES, Games lost:"},
    {"Label14", "JUEGO CON 4 CIFRAS, Empates:", "GAME WITH 4 FIGURES, Draws:"},
    {"Label20", "JUEGO CON 4 CIFRAS, Abandonos:", "GAME WITH 4 FIGURES, Quits:"},
    {"Label15", "JUEGO CON 5 CIFRAS, Partidas jugadas:", "GAME WITH 5 FIGURES, Games played:"},
    {"Label16", "JUEGO CON 5 CIFRAS, Partidas ganadas:", "GAME WITH 5 FIGURES, Games won:"},
    {"Label17", "JUEGO CON 5 CIFRAS, Partidas perdidas:", "GAME WITH 5 FIGURES, Games lost:"},
    {"Label18", "JUEGO CON 5 CIFRAS, Empates:", "GAME WITH 5 FIGURES, Draws:"},
    {"Label22", "JUEGO CON 5 CIFRAS, Abandonos:", "GAME WITH 5 FIGURES, Quits:"},
    {"Label29", "JUEGO CON 6 CIFRAS, Partidas jugadas:", "GAME WITH 6 FIGURES, Games played:"},
    {"Label30", "JUEGO CON 6 CIFRAS, Partidas ganadas:", "GAME WITH 6 FIGURES, Games won:"},
    {"Label31", "JUEGO CON 6 CIFRAS, Partidas perdidas:", "GAME WITH 6 FIGURES, Games lost:"},
    {"Label32", "JUEGO CON 6 CIFRAS, Empates:", "GAME WITH 6 FIGURES, Draws:"},
    {"Label33", "JUEGO CON 6 CIFRAS, Abandonos:", "GAME WITH 6 FIGURES, Quits:"},
};

const Named aboutNames[] = {
    {"Acerca", "Acerca de...", "About"},
    {"Image2", "Ovrinda", "Ovrinda"},
    {"Label5", "Versión 3.1", "Version 3.1"},
};

TEST_F(AccessibilityTest, EveryControlIsNamedAfterItsLabelInTheCurrentLanguage) {
    struct Window {
        QWidget& window;
        std::span<const Named> names;
    };
    const Window windows[] = {{num(), numNames}, {stats(), statsNames}, {about(), aboutNames}};
    // The menu's entries (each the bar entry and its drop-down list) and items are named by
    // their captions.
    std::vector<MenuText> menu;
    for (const MenuEntryText& entry : menuTexts) {
        menu.push_back(entry.entry);
        menu.insert(menu.end(), entry.items.begin(), entry.items.end());
    }
    auto expectNames = [&](bool english, const char* step) {
        for (const Window& w : windows) {
            const QMap<QString, QString> names = namesByControl(w.window);
            for (const Named& n : w.names)
                EXPECT_EQ(names.value(n.control), english ? n.english : n.spanish)
                    << step << ": " << n.control;
        }
        const QMap<QString, QString> names = namesByControl(num());
        for (const MenuText& m : menu)
            EXPECT_EQ(names.value(m.name), spokenCaption(english ? m.english : m.spanish))
                << step << ": " << m.name;
    };
    expectNames(false, "at start-up");
    QTest::keyClick(&num(), Qt::Key_F12);
    expectNames(true, "after English");
    QTest::keyClick(&num(), Qt::Key_F11);
    expectNames(false, "back in Spanish");
}

TEST_F(AccessibilityTest, NothingThatSpeaksIsUnnamedAndDecorationsAreLeftOut) {
    for (bool english : {false, true}) {
        if (english)
            program->game->Ingles1Click();
        for (QWidget* window : {&num(), &stats(), &about()}) {
            for (QAccessibleInterface* node : accessibleTree(*window)) {
                const std::string what =
                    objectNameOf(node).toStdString() + " in " + window->objectName().toStdString();
                if (speaks(node->role())) {
                    EXPECT_FALSE(nameOf(node).isEmpty()) << what << ", English " << english;
                }
                // The one picture a reader meets is the named emblem; no divider at all.
                EXPECT_NE(node->role(), QAccessible::Border) << what;
                EXPECT_FALSE(objectNameOf(node).startsWith("Bevel")) << what;
                if (node->role() == QAccessible::Graphic) {
                    EXPECT_EQ(objectNameOf(node), "Image2") << what;
                }
                // A label says its caption; only the lines the game has not written yet
                // are empty.
                if (node->role() == QAccessible::StaticText && nameOf(node).isEmpty()) {
                    EXPECT_TRUE(
                        QStringList({"Label8", "Label9", "Label10"}).contains(objectNameOf(node)))
                        << what;
                }
            }
        }
    }
    // The backgrounds are still there, just not announced.
    EXPECT_TRUE(ui::namedChild<QLabel>(&num(), "Image2")->isVisibleTo(&num()));
    EXPECT_FALSE(namesByControl(num()).contains("Image2"));
}

TEST_F(AccessibilityTest, TheReaderMovesWithTheFocusAndFindsItsParents) {
    dialogs.answers.push_back("5678");
    act(find(QAccessible::MenuItem, "Nueva partida"), QAccessibleActionInterface::pressAction());
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(&num())->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(nameOf(focused), "¿Cual es mi número?");
    EXPECT_EQ(focused->role(), QAccessible::EditableText);
    // From the field up to the window, each parent counts it among its children.
    for (QAccessibleInterface* node = focused; node->parent(); node = node->parent()) {
        QAccessibleInterface* parent = node->parent();
        const int index = parent->indexOfChild(node);
        ASSERT_GE(index, 0) << objectNameOf(node).toStdString();
        EXPECT_EQ(parent->child(index), node);
        if (parent->object() == &num())
            break;
    }
}

// A whole game by the names a reader speaks: New game, the attempt typed into the field
// named by its prompt, Enter and Calculate pressed until the computer has found the
// number; then the statistics say so.
TEST_F(AccessibilityTest, AWholeGameIsFoundAndPlayedByName) {
    struct Language {
        bool english;
        const char* newGame;
        const char* quit;
        const char* attemptField;
        const char* enter;
        const char* calculate;
        const char* leftNotebook;
        const char* rightNotebook;
        const char* statistics;
        const char* played;
    };
    const Language languages[] = {
        {false, "Nueva partida", "Abandonar", "¿Cual es mi número?", "Introducir", "Calcular",
         "Usa ésta libreta para calcular mi número", "En ésta libreta el PC calculará tu número",
         "Estadísticas", "JUEGO CON 4 CIFRAS, Partidas jugadas: "},
        {true, "New game", "Quit", "Which is my number?", "Enter", "Calculate",
         "Use this notebook to figure out my number", "Here the PC will figure out your number",
         "Statistics", "GAME WITH 4 FIGURES, Games played: "},
    };
    const QString press = QAccessibleActionInterface::pressAction();
    int games = 0;
    for (const Language& l : languages) {
        SCOPED_TRACE(l.english ? "English" : "Spanish");
        // A fresh program for each language: without a reader attached, Qt keeps the
        // interfaces of list rows it has handed out even when the list is emptied.
        startProgram();
        if (l.english)
            act(find(QAccessible::RadioButton, "Ingles"), press);
        dialogs.answers.push_back("5678"); // the player's own number
        act(find(QAccessible::MenuItem, l.newGame), press);
        ++games;
        QAccessibleInterface* quit = nullptr;
        int turn = 0;
        do {
            ++turn;
            ASSERT_LE(turn, 20);
            act(find(QAccessible::EditableText, l.attemptField),
                QAccessibleActionInterface::setFocusAction());
            QTest::keyClicks(nullptr, "1234");
            act(find(QAccessible::PushButton, l.enter), press);
            QAccessibleInterface* left = find(QAccessible::List, l.leftNotebook);
            ASSERT_NE(left, nullptr);
            ASSERT_EQ(rows(left).size(), turn);
            EXPECT_TRUE(rows(left).back().contains("1234")) << rows(left).back().toStdString();
            act(find(QAccessible::PushButton, l.calculate), press);
            quit = nullptr;
            for (QAccessibleInterface* node : accessibleTree(num()))
                if (node->role() == QAccessible::MenuItem && nameOf(node) == l.quit)
                    quit = node;
            ASSERT_NE(quit, nullptr);
        } while (!quit->state().disabled);
        EXPECT_EQ(rows(find(QAccessible::List, l.rightNotebook)).size(), turn);
        EXPECT_FALSE(dialogs.messages.empty());

        QString played;
        whenModalOpens([&](QWidget& modal) {
            for (QAccessibleInterface* node : accessibleTree(modal))
                if (nameOf(node).startsWith(l.played))
                    played = nameOf(node);
        });
        act(find(QAccessible::MenuItem, l.statistics), press);
        EXPECT_EQ(played, l.played + QString::number(games));
    }
}

// The statistics and About windows are made when first shown. A language chosen before that
// shows in them as in windows made at start: the same picture, the same names and the same
// description for a reader, in that language.
TEST_F(AccessibilityTest, ASecondaryWindowFirstShownAfterALanguageSwitchIsInThatLanguage) {
    struct Shown {
        QImage picture;
        QMap<QString, QString> names;
        std::string description;
        // The names, one control a line, as a failure shows them.
        std::string lines() const {
            std::string text;
            for (auto [control, name] : names.asKeyValueRange())
                text += control.toStdString() + ": " + name.toStdString() + "\n";
            return text;
        }
    };
    struct Secondary {
        const char* name;
        std::function<bool()> made;
        std::function<void()> open;
        std::span<const Named> names;
    };
    const Secondary secondaries[] = {
        {"Estadisticas", [&] { return program->estadisticas.made(); },
         [&] { QTest::keyClick(&num(), Qt::Key_F3); }, statsNames},
        {"Acerca", [&] { return program->acerca.made(); },
         [&] { ui::namedChild<QAction>(&num(), "Acercade1")->trigger(); }, aboutNames},
    };
    struct Switches {
        std::vector<Qt::Key> keys; // F12 English, F11 Spanish
        bool english;
    };
    const Switches cases[] = {
        {{}, false}, {{Qt::Key_F12}, true}, {{Qt::Key_F12, Qt::Key_F11}, false}};
    auto look = [&](const Secondary& secondary) {
        Shown shown;
        whenModalOpens([&](QWidget& modal) {
            shown.picture = modal.grab().toImage();
            shown.names = namesByControl(modal);
            shown.description = QAccessible::queryAccessibleInterface(&modal)
                                    ->text(QAccessible::Description)
                                    .toStdString();
        });
        secondary.open();
        return shown;
    };
    for (const Switches& c : cases) {
        for (const Secondary& secondary : secondaries) {
            const std::string what =
                std::string(secondary.name) + ", " + std::to_string(c.keys.size()) + " switches";
            // Made at start, as a test that asks for the window makes it.
            startProgram();
            stats(), about();
            for (Qt::Key key : c.keys)
                QTest::keyClick(&num(), key);
            const Shown atStart = look(secondary);

            startProgram();
            EXPECT_FALSE(secondary.made()) << what;
            for (Qt::Key key : c.keys)
                QTest::keyClick(&num(), key);
            EXPECT_FALSE(secondary.made()) << what;
            const Shown onShowing = look(secondary);
            ASSERT_TRUE(secondary.made()) << what;

            EXPECT_FALSE(onShowing.picture.isNull()) << what;
            EXPECT_EQ(onShowing.picture, atStart.picture) << what;
            EXPECT_EQ(onShowing.lines(), atStart.lines()) << what;
            EXPECT_EQ(onShowing.description, atStart.description) << what;
            EXPECT_FALSE(onShowing.description.empty()) << what;
            // A value is named by its column and row, then says itself.
            for (const Named& n : secondary.names)
                EXPECT_TRUE(
                    onShowing.names.value(n.control).startsWith(c.english ? n.english : n.spanish))
                    << what << ": " << n.control << " is "
                    << onShowing.names.value(n.control).toStdString();
        }
    }
    EXPECT_TRUE(dialogs.errors.empty());
}

} // namespace
} // namespace ovrinda::test
