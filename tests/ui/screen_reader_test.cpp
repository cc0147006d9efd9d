// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds of the game beyond the controls' names: the news of each
// handler as a notification shown anew, the notebooks' rows as sentences, the statistics
// as a table with the whole of it in the window's description, and the menu's choices and
// switches with their state. Nothing of it is seen or clicked; only the statistics' counts
// take the focus.
#include "accessible_tree.h"
#include "qt_program_fixture.h"
#include "ui/reader/screen_reader_news.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <string_view>

namespace ovrinda::test {
namespace {

QAccessibleInterface* byObjectName(QWidget& window, const QString& name) {
    for (QAccessibleInterface* node : accessibleTree(window))
        if (node->object() && node->object()->objectName() == name)
            return node;
    return nullptr;
}

QAccessibleInterface* byRole(QWidget& window, QAccessible::Role role) {
    for (QAccessibleInterface* node : accessibleTree(window))
        if (node->role() == role)
            return node;
    return nullptr;
}

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QObject* watched) { watched->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};

class ScreenReaderTest : public ::testing::Test, protected QtProgramFixture<> {
protected:
    ScreenReaderTest() {
        writeSmallGameFiles(folder);
        folder.write("config.dat", someCounters);
        startProgram();
    }

    QWidget& num() { return program->num.window; }
    QListWidget* list(const char* name) { return ui::namedChild<QListWidget>(&num(), name); }
    QString news() {
        QAccessibleInterface* notice = byRole(num(), QAccessible::Notification);
        return notice ? notice->text(QAccessible::Name) : QString();
    }
    // Types into the focused control and presses Enter on the button it moves to.
    void enterAttempt(const char* number) {
        QTest::keyClicks(static_cast<QWidget*>(nullptr), number);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    }
};

TEST_F(ScreenReaderTest, EachHandlersNewsIsANotificationShownAnewThatNobodySees) {
    dialogs.answers.push_back("5678");
    QTest::keyClick(&num(), Qt::Key_F1);
    // The field that now waits is said after the news: its text was set as it took the focus.
    EXPECT_EQ(news(), "Número secreto introducido: 5678. ¿Cual es mi número?");
    QAccessibleInterface* notice = byRole(num(), QAccessible::Notification);
    ASSERT_NE(notice, nullptr);
    auto* widget = static_cast<QWidget*>(notice->object());
    // A reader speaks a notification when it is shown: once for each piece of news.
    ShowCounter counter(widget);
    enterAttempt("1234");
    EXPECT_TRUE(news().startsWith("Intento 1: 1234, ")) << news().toStdString();
    // The focus goes where it always went.
    EXPECT_EQ(num().focusWidget()->objectName(), "Button8");
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_TRUE(news().startsWith("Mi intento 1: ")) << news().toStdString();
    EXPECT_EQ(num().focusWidget()->objectName(), "minumer1");
    EXPECT_EQ(counter.shows, 2);
    EXPECT_FALSE(notice->state().invisible);
    EXPECT_FALSE(notice->state().focusable);
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(widget->size().isEmpty());
}

// Nothing to say takes the last news off and shows no notification, which a reader would
// speak as a bare "notification".
TEST(ScreenReaderNewsTest, NothingToSayShowsNoNotification) {
    QWidget window;
    auto* client = new QWidget(&window);
    auto* news = new ui::ScreenReaderNews(&window, client);
    showActive(window);
    news->announce("Intento 1: 1234, 0 muertos, 1 herido.");
    auto* notice = client->findChild<QWidget*>("ScreenReaderNews");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    ShowCounter counter(notice);
    news->announce("");
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(counter.shows, 0);
}

TEST_F(ScreenReaderTest, NotebookRowsAreSentencesInTheLanguageWhileTheyShowTheirColumns) {
    dialogs.answers.push_back("5678");
    QTest::keyClick(&num(), Qt::Key_F1);
    enterAttempt("1234");
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    QAccessibleInterface* left = QAccessible::queryAccessibleInterface(list("ListBox2"));
    QAccessibleInterface* right = QAccessible::queryAccessibleInterface(list("ListBox1"));
    ASSERT_EQ(left->childCount(), 1);
    ASSERT_EQ(right->childCount(), 1);
    const QString row = left->child(0)->text(QAccessible::Name);
    EXPECT_TRUE(row.startsWith("Intento 1: 1234, ")) << row.toStdString();
    EXPECT_TRUE(row.contains(" muerto") && row.contains(" herid")) << row.toStdString();
    EXPECT_TRUE(right->child(0)->text(QAccessible::Name).startsWith("Mi intento 1: "));
    EXPECT_TRUE(list("ListBox2")->item(0)->text().startsWith("       1 ")) << "the padded row";

    QTest::keyClick(&num(), Qt::Key_F12);
    EXPECT_TRUE(left->child(0)->text(QAccessible::Name).startsWith("Trial 1: 1234, "));
    EXPECT_TRUE(right->child(0)->text(QAccessible::Name).startsWith("My trial 1: "));
}

TEST_F(ScreenReaderTest, TheStatisticsAreATableAndTheWindowSaysThemWhenItOpens) {
    QString description;
    int rows = 0, columns = 0, focusable = 0;
    QStringList corners, walked;
    whenModalOpens([&](QWidget& modal) {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&modal);
        description = window->text(QAccessible::Description);
        QAccessibleInterface* grid = byRole(modal, QAccessible::Table);
        ASSERT_NE(grid, nullptr);
        QAccessibleTableInterface* table = grid->tableInterface();
        ASSERT_NE(table, nullptr);
        rows = table->rowCount();
        columns = table->columnCount();
        for (auto [row, column] : {std::pair{0, 0}, {4, 0}, {0, 2}, {4, 2}})
            corners << table->cellAt(row, column)->text(QAccessible::Name);
        for (QAccessibleInterface* node : accessibleTree(modal))
            focusable += node->state().focusable ? 1 : 0;
        // The counts are walked after the window has said them: the arrows across the grid,
        // stopping at its edges, and Tab down the columns; the focused count is said.
        auto focused = [] {
            QWidget* focus = QApplication::focusWidget();
            return focus ? QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name)
                         : QString();
        };
        // The first count has the focus once the window is active.
        QTest::qWaitFor([&] { return !focused().isEmpty(); });
        walked << focused();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Up,
                                  Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Tab}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            walked << focused();
        }
        for (int k = 0; k < 4; ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        walked << focused();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        walked << focused();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focused();
    });
    QTest::keyClick(&num(), Qt::Key_F3);
    EXPECT_EQ(description.toStdString(),
              "JUEGO CON 4 CIFRAS. Partidas jugadas: 12, Partidas ganadas: 5, Partidas perdidas: "
              "4, Empates: 1, Abandonos: 2. JUEGO CON 5 CIFRAS. Partidas jugadas: 7, Partidas "
              "ganadas: 2, Partidas perdidas: 3, Empates: 0, Abandonos: 2. JUEGO CON 6 CIFRAS. "
              "Partidas jugadas: 3, Partidas ganadas: 1, Partidas perdidas: 1, Empates: 0, "
              "Abandonos: 1.");
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(corners,
              QStringList(
                  {"JUEGO CON 4 CIFRAS, Partidas jugadas: 12", "JUEGO CON 4 CIFRAS, Abandonos: 2",
                   "JUEGO CON 6 CIFRAS, Partidas jugadas: 3", "JUEGO CON 6 CIFRAS, Abandonos: 1"}));
    // The next showing starts at the first count again.
    QString reopened;
    whenModalOpens([&](QWidget& modal) {
        QTest::qWaitFor([&] { return modal.focusWidget() != nullptr; });
        if (QWidget* focus = modal.focusWidget())
            reopened = QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name);
    });
    ui::namedChild<QAction>(program->num.window.menuBar(), "Estadisticas1")->trigger();
    EXPECT_EQ(reopened.toStdString(), "JUEGO CON 4 CIFRAS, Partidas jugadas: 12");
    EXPECT_EQ(focusable, 15);
    EXPECT_EQ(walked.join(" | ").toStdString(), QStringList({
                          "JUEGO CON 4 CIFRAS, Partidas jugadas: 12",
                          "JUEGO CON 4 CIFRAS, Partidas ganadas: 5",
                          "JUEGO CON 5 CIFRAS, Partidas ganadas: 2",
                          "JUEGO CON 5 CIFRAS, Partidas jugadas: 7",
                          "JUEGO CON 5 CIFRAS, Partidas jugadas: 7",
                          "JUEGO CON 6 CIFRAS, Partidas jugadas: 3",
                          "JUEGO CON 6 CIFRAS, Partidas jugadas: 3",
                          "JUEGO CON 5 CIFRAS, Partidas jugadas: 7",
                          "JUEGO CON 5 CIFRAS, Partidas ganadas: 2",
                          "JUEGO CON 5 CIFRAS, Abandonos: 2",
                          "JUEGO CON 5 CIFRAS, Abandonos: 2",
                          "JUEGO CON 6 CIFRAS, Partidas jugadas: 3",
                      }).join(" | ").toStdString());
}

TEST_F(ScreenReaderTest, MenuItemsSayWhichModeAndLanguageAreChosenAndWhichSwitchesAreOn) {
    struct Item {
        const char* name;
        QAccessible::Role role;
        bool checked, checkedInEnglishWithManualScoring;
    };
    const Item items[] = {
        {"Nuevapartida1", QAccessible::MenuItem, false, false},
        {"N4Cifras1", QAccessible::RadioButton, true, true},
        {"N5Cifras1", QAccessible::RadioButton, false, false},
        {"N6Cifras1", QAccessible::RadioButton, false, false},
        {"Comparacionauto", QAccessible::CheckBox, true, false},
        {"Combinacionesrestantes1", QAccessible::CheckBox, true, true},
        {"Espanol1", QAccessible::RadioButton, true, false},
        {"Ingles1", QAccessible::RadioButton, false, true},
    };
    auto expectItems = [&](bool changed) {
        for (const Item& item : items) {
            SCOPED_TRACE(item.name);
            QAccessibleInterface* node = byObjectName(num(), item.name);
            ASSERT_NE(node, nullptr);
            const bool checked = changed ? item.checkedInEnglishWithManualScoring : item.checked;
            EXPECT_EQ(node->role(), item.role);
            EXPECT_EQ(node->state().checked, checked);
            EXPECT_EQ(node->state().checkable, item.role != QAccessible::MenuItem);
            // The tick marks are drawn as before: only a checked item is checkable.
            EXPECT_EQ(static_cast<QAction*>(node->object())->isCheckable(), checked);
            // Its list counts it among its children, under its bar entry.
            QAccessibleInterface* menu = node->parent();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
            EXPECT_EQ(menu->child(menu->indexOfChild(node)), node);
            ASSERT_NE(menu->parent(), nullptr);
            EXPECT_EQ(menu->parent()->role(), QAccessible::MenuItem);
        }
    };
    expectItems(false);
    QTest::keyClick(&num(), Qt::Key_F12);
    QTest::keyClick(&num(), Qt::Key_F9);
    expectItems(true);
    EXPECT_EQ(byObjectName(num(), "Ingles1")->text(QAccessible::Name), "English");
}

// A reader follows the highlight of an open list by the item that says it is focused.
TEST_F(ScreenReaderTest, TheHighlightedItemOfAnOpenListIsTheFocusedOne) {
    auto* options = ui::namedChild<QAction>(&num(), "Opciones1")->menu();
    ASSERT_NE(options, nullptr);
    options->popup(num().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return options->isVisible(); }));
    for (const char* highlighted : {"N5Cifras1", "Comparacionauto"}) {
        SCOPED_TRACE(highlighted);
        options->setActiveAction(ui::namedChild<QAction>(&num(), highlighted));
        for (const char* item : {"N4Cifras1", "N5Cifras1", "Comparacionauto"})
            EXPECT_EQ(byObjectName(num(), item)->state().focused,
                      std::string_view(item) == highlighted)
                << item;
    }
    options->close();
}

} // namespace
} // namespace ovrinda::test
