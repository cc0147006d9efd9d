// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's windows under the offscreen platform: layout, initial states, menu,
// keyboard flow and the showing of each window, with the boxes recorded instead of shown.
#include "menu_texts.h"
#include "qt_program_fixture.h"
#include "support/stats_bytes.h"

#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace ovrinda::test {
namespace {

class MainWindowTest : public ::testing::Test, protected QtProgramFixture<> {
protected:
    // Writing the files at construction leaves a gap before startProgram in which a test can
    // remove or replace one of them.
    MainWindowTest() { writeSmallGameFiles(folder); }

    ui::TNum& window() { return program->num.window; }
    ui::QtNum& num() { return program->num; }
    // The default QWidget is enough for geometry, focus and enabled state; name the concrete class
    // to read a text, a pixmap or a row count.
    template <class Widget = QWidget> Widget* control(const char* name) {
        return ui::namedChild<Widget>(window().client(), name);
    }
    QAction* item(const char* name) { return ui::namedChild<QAction>(window().menuBar(), name); }
    static QSize pixmapSize(const QLabel* picture) { return picture->pixmap().size(); }
};

// A key as the user presses it: to the widget that has the focus.
void pressAtFocus(Qt::Key key) {
    // With a null widget QTest sends the key to the focus widget. The cast picks the QWidget
    // overload, since a bare nullptr would fit the QWindow one as well.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);
}

TEST_F(MainWindowTest, TheWindowIsAFixedFrameAroundA600By343ClientArea) {
    startProgram();
    EXPECT_EQ(window().windowTitle(), "Ovrinda v 3.1");
    EXPECT_EQ(window().client()->size(), QSize(600, 343));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a bar 22 pixels high at
    // y 0 has its bottom at 21, and the client area starts at 22.
    EXPECT_EQ(window().client()->y(), window().menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(window().size(),
              QSize(600, 343 + window().menuBar()->height())); // nothing else in the frame
    // Equal minimum and maximum sizes are what keeps the user from resizing the frame.
    EXPECT_EQ(window().minimumSize(), window().maximumSize());
    EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window().pos(), QPoint(16, 12));
    EXPECT_FALSE(window().windowIcon().isNull());
}

// The layout table is checked twice, entry by entry for geometry and as a whole for stacking. Its
// order is therefore part of the layout: moving an entry changes which control covers which.
TEST_F(MainWindowTest, EveryControlSitsInItsBoxAndInItsLayer) {
    startProgram();
    QStringList expectedOrder;
    for (const ui::ControlSpec& p : ui::TNum::controlLayout()) {
        expectedOrder << p.name;
        QWidget* widget = control(p.name);
        if (p.kind == ui::ControlKind::Label) {
            // Labels keep their left and top edges and size themselves to their captions.
            EXPECT_EQ(widget->pos(), QPoint(p.x, p.y)) << p.name;
            const QString text = static_cast<QLabel*>(widget)->text();
            // A caption's size follows from its font and text, so the table's width is not
            // compared for labels. An empty label is expected to be 3 pixels wide and to keep the
            // table's height.
            EXPECT_EQ(widget->size(), text.isEmpty() ? QSize(3, p.height) : widget->sizeHint())
                << p.name;
        } else {
            EXPECT_EQ(widget->geometry(), QRect(p.x, p.y, p.width, p.height)) << p.name;
        }
    }
    // The picture covers the client area, the two halves meet at the divider.
    EXPECT_EQ(control("Image2")->geometry(), QRect(0, 0, 611, 385));
    // The picture and the divider both reach past the 600 by 343 client area, which clips them, so
    // these are layout numbers and not visible extents.
    EXPECT_EQ(control("Bevel1")->geometry(), QRect(300, 0, 1, 361));
    // Qt keeps sibling widgets in children() in stacking order, the later ones drawn over the
    // earlier. Children that are not widgets have no layer and are skipped.
    QStringList order; // bottom first
    for (QObject* child : window().client()->children())
        if (child->isWidgetType())
            order << child->objectName();
    EXPECT_EQ(order, expectedOrder);
}

TEST_F(MainWindowTest, LabelsUseTheSansFontAndWhiteOnBlack) {
    startProgram();
    struct Case {
        const char* name;
        int pixels;
    };
    for (const Case& c : {Case{"Label15", 11}, Case{"Label20", 13}, Case{"Label21", 13}}) {
        auto* label = control<QLabel>(c.name);
        // QFontInfo tells which font was really matched, while QFont::family() would repeat the
        // requested name even where another font had been substituted.
        EXPECT_EQ(QFontInfo(label->font()).family(), "Liberation Sans") << c.name;
        EXPECT_EQ(label->font().pixelSize(), c.pixels) << c.name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::black));
        // A child label does not paint its Window colour unless it fills its background; without
        // this the picture below would show through the black.
        EXPECT_TRUE(label->autoFillBackground());
    }
    EXPECT_EQ(control("Button3")->font().pixelSize(), 11);
    auto* list = control<QListWidget>("ListBox1");
    // The lists start disabled, and Qt styles usually grey disabled text, so the Disabled colour
    // group is the one to check.
    EXPECT_EQ(list->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(list->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
}

TEST_F(MainWindowTest, LabelsGrowFromTheirLeftEdgeWhenTheLanguageChanges) {
    startProgram();
    auto* label = control<QLabel>("Label20");
    // Taken before the switch, because the label resizes as soon as its caption changes.
    const int spanishWidth = label->width();
    item("Ingles1")->trigger();
    EXPECT_EQ(label->text(), "Use this notebook to figure out my number");
    // The same position with a greater width means that all the growth went to the right.
    EXPECT_EQ(label->pos(), QPoint(30, 10));
    EXPECT_GT(label->width(), spanishWidth);
    EXPECT_EQ(label->size(), label->sizeHint());
}

TEST_F(MainWindowTest, ControlsStartInTheStateTheGameWrites) {
    startProgram();
    struct State {
        const char* name;
        bool enabled;
        bool visible;
    };
    const State states[] = {
        {"ListBox1", false, true}, {"ListBox2", false, true}, {"ListBox3", false, true},
        {"minumer1", false, true}, {"Button3", false, true},  {"sunumero1", true, false},
        {"Button7", true, false},  {"Button8", false, true},  {"muertu", false, true},
        {"heritu", false, true},   {"Button1", false, true},  {"Label14", true, false},
        {"Label3", true, true},
    };
    for (const State& s : states) {
        EXPECT_EQ(control(s.name)->isEnabled(), s.enabled) << s.name;
        // isHidden() reads the control's own hidden state, whereas isVisible() would also be false
        // because of a hidden parent. sunumero1 and Button7 are hidden yet enabled, so showing
        // them is enough to make them usable.
        EXPECT_EQ(control(s.name)->isHidden(), !s.visible) << s.name;
    }
    // The maximum lengths count characters and are held by the fields' adapters.
    for (auto [field, length] : {std::pair{&num().minumer1, 4},
                                 {&num().sunumero1, 4},
                                 {&num().muertu, 1},
                                 {&num().heritu, 1}})
        EXPECT_EQ(field->maxLength(), length) << field->widget()->objectName().toStdString();
    EXPECT_EQ(control<QPushButton>("Button3")->text(), "&Introducir");
    EXPECT_EQ(control<QPushButton>("Button7")->text(), "I&ntroducir");
    EXPECT_EQ(control<QPushButton>("Button8")->text(), "&Calcular");
    // Enter clicks a focused push button when autoDefault is on, and outside a QDialog it is off
    // unless set.
    EXPECT_TRUE(control<QPushButton>("Button1")->autoDefault());
    EXPECT_EQ(pixmapSize(control<QLabel>("Image2")), QSize(611, 385));
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainWindowTest, TheMenuHoldsEveryItemWithItsCaptionShortcutAndState) {
    startProgram();
    // Each item becomes one line of text. Comparing whole lists also catches a missing, surplus or
    // reordered item, which lookups by name would miss.
    QStringList expected, actual;
    for (const MenuEntryText& entry : menuTexts)
        for (const MenuText& i : entry.items)
            expected << QString("%1 / %2 %3 %4 %5")
                            .arg(QString::fromUtf8(entry.entry.spanish),
                                 QString::fromUtf8(i.spanish), i.shortcut,
                                 i.enabled ? "enabled" : "disabled", i.checked ? "checked" : "");
    for (QAction* entry : window().menuBar()->actions())
        for (QAction* a : entry->menu()->actions())
            actual << QString("%1 / %2 %3 %4 %5")
                          .arg(entry->text(), a->text(), a->shortcut().toString(),
                               a->isEnabled() ? "enabled" : "disabled",
                               a->isChecked() ? "checked" : "");
    EXPECT_EQ(actual, expected);
    // The English captions, shortcuts unchanged.
    item("Ingles1")->trigger();
    for (const MenuEntryText& entry : menuTexts) {
        // Object names stay the same in both languages, so items are still found by name after the
        // captions have changed.
        EXPECT_EQ(item(entry.entry.name)->text(), QString::fromUtf8(entry.entry.english));
        for (const MenuText& i : entry.items)
            EXPECT_EQ(item(i.name)->text(), QString::fromUtf8(i.english)) << i.name;
    }
}

TEST_F(MainWindowTest, F5AndF2DoNothingBeforeAGame) {
    startProgram();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The search goes down through the submenus too. A QSignalSpy can be neither copied nor moved,
    // so the vector holds pointers to them.
    for (QAction* a : window().menuBar()->findChildren<QAction*>())
        spies.push_back(std::make_unique<QSignalSpy>(a, &QAction::triggered));
    auto triggered = [&] {
        int count = 0;
        for (const auto& spy : spies)
            count += static_cast<int>(spy->count());
        return count;
    };
    QTest::keyClick(&window(), Qt::Key_F5);
    QTest::keyClick(&window(), Qt::Key_F2);
    EXPECT_EQ(triggered(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
    // The shortcuts do reach the menu: F6 runs the four-digit command.
    QTest::keyClick(&window(), Qt::Key_F6);
    // The spies are not cleared, so this is the total for the test: 0 after F5 and F2, then 1 with
    // F6.
    EXPECT_EQ(triggered(), 1);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Modo \"4 cifras\" activado"});
}

TEST_F(MainWindowTest, TheShortcutsWorkWhileAFieldHasTheFocus) {
    startProgram();
    dialogs.answers.push_back("5678");
    QTest::keyClick(&window(), Qt::Key_F1);
    ASSERT_TRUE(control("minumer1")->hasFocus());
    // Created after F1, so the spy counts nothing from the start of the game.
    QSignalSpy giveUp(item("Abandonar1"), &QAction::triggered);
    // The line edit sees the key before the menu does and must let it through as a shortcut.
    pressAtFocus(Qt::Key_F2);
    EXPECT_EQ(giveUp.count(), 1);
}

TEST_F(MainWindowTest, TheKeyCompletingTheAttemptHandsOverToTheButton) {
    startProgram();
    dialogs.answers.push_back("5678");
    QTest::keyClick(&window(), Qt::Key_F1);
    // An assertion that stops the test, because the keys below go to whatever has the focus and
    // would prove nothing elsewhere.
    ASSERT_TRUE(control("minumer1")->hasFocus());
    auto* button3 = control<QPushButton>("Button3");

    // Three of the four digits must leave Button3 off; the fourth, sent separately, has to enable
    // it and move the focus. keyClicks has just the widget overload, so nullptr needs no cast
    // here.
    QTest::keyClicks(nullptr, "123");
    EXPECT_FALSE(button3->isEnabled());
    pressAtFocus(Qt::Key_4);
    EXPECT_TRUE(button3->isEnabled());
    EXPECT_TRUE(button3->hasFocus());
    // The focus moves while the fourth digit is being handled, and that digit must still end up in
    // the field.
    EXPECT_EQ(control<QLineEdit>("minumer1")->text(), "1234");

    // Enter on the focused button submits the attempt: it becomes the first row.
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(control<QListWidget>("ListBox2")->count(), 1);
}

TEST_F(MainWindowTest, TheScoreFieldsHandTheFocusOnAndEnterClicksTheButton) {
    startProgram();
    // Both fields start disabled, and a disabled widget cannot take the focus. Enabling them by
    // hand spares the test from playing up to the scoring step.
    for (Control* c : {static_cast<Control*>(&num().muertu), static_cast<Control*>(&num().heritu)})
        c->setEnabled(true);
    int clicks = 0;
    // The counter tells the focus arriving on the button from a click: it must be 0 after the
    // second digit and 1 after Enter.
    num().Button1.setClickHandler([&] { ++clicks; });
    num().muertu.setFocus();
    pressAtFocus(Qt::Key_1);
    EXPECT_TRUE(control("heritu")->hasFocus());
    pressAtFocus(Qt::Key_2);
    EXPECT_EQ(num().muertu.text(), "1");
    EXPECT_EQ(num().heritu.text(), "2");
    // Button1 starts disabled and the test does not enable it, so its having the focus also shows
    // that filling both fields enabled it.
    EXPECT_TRUE(control("Button1")->hasFocus());
    EXPECT_EQ(clicks, 0);
    // Key_Enter is the keypad's key and Key_Return the main one; the attempt test presses the
    // other.
    pressAtFocus(Qt::Key_Enter);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MainWindowTest, TabFollowsTheFocusOrderSkippingUnusableControls) {
    startProgram();
    // The cast to Control* gives the braced list one element type, which a mix of fields and
    // buttons would not have.
    for (Control* c :
         {static_cast<Control*>(&num().minumer1), static_cast<Control*>(&num().Button3),
          static_cast<Control*>(&num().Button8), static_cast<Control*>(&num().muertu)})
        c->setEnabled(true);
    num().minumer1.setFocus();
    QStringList visited;
    // Four controls are usable, so the fifth Tab shows that the order wraps: from minumer1 to
    // Button3, Button8, muertu, back to minumer1 and on to Button3. heritu and Button1 are still
    // disabled and are passed over.
    for (int k = 0; k < 5; ++k) {
        pressAtFocus(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"Button3", "Button8", "muertu", "minumer1", "Button3"}));
}

TEST_F(MainWindowTest, AMissingBackgroundGivesOneErrorBoxAndAWorkingBlackWindow) {
    std::filesystem::remove(folder.file("fondos/estrellas.bmp"));
    startProgram();
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Cannot open file " +
                                                       folder.file("fondos/estrellas.bmp") + "."});
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(control<QLabel>("Image2")->pixmap().isNull());
    QTest::keyClick(&window(), Qt::Key_F7);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Modo \"5 cifras\" activado"});
    // Still one: changing the mode must not try the missing picture again and report it a second
    // time.
    EXPECT_EQ(dialogs.errors.size(), 1u);
}

TEST_F(MainWindowTest, ExitAndTheCloseBoxEndTheProgramWithoutAQuestion) {
    for (bool byCommand : {true, false}) {
        startProgram();
        // A zero timer fires once exec() is running. Closing the window before that would ask a
        // loop not yet started to quit, and exec() would then run on until the guard.
        QTimer::singleShot(0, [&] {
            if (byCommand)
                QTest::keyClick(&window(), Qt::Key_F4);
            else
                window().close();
        });
        // A program that went on running would be stopped here with another code.
        QTimer guard;
        // The guard belongs to one round of the loop and is destroyed with it, so a timer left
        // from the first round cannot stop the second.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
        guard.start(10000);
        EXPECT_EQ(QApplication::exec(), 0) << byCommand;
        EXPECT_FALSE(window().isVisible()) << byCommand;
        EXPECT_TRUE(dialogs.messages.empty() && dialogs.inputBoxCalls.empty());
    }
}

// --- The secondary windows -------------------------------------------------------------

TEST_F(MainWindowTest, TheStatisticsWindowOpensModallyAndShowsTheFile) {
    folder.write("config.dat", numberedLines(15));
    startProgram();
    ui::TEstadisticas& stats = program->estadisticas.window();
    EXPECT_FALSE(stats.isVisible());
    bool opened = false;
    // The callback has to be set before F3 is pressed, as it runs while the modal window is open,
    // inside that key press.
    whenModalOpens([&](QWidget& modal) {
        opened = true;
        EXPECT_EQ(&modal, &stats);
        EXPECT_EQ(stats.windowTitle(), "Estadísticas");
        EXPECT_EQ(stats.size(), QSize(571, 253));
        EXPECT_EQ(stats.pos(), QPoint(20, 13));
        EXPECT_FALSE(stats.windowFlags() &
                     (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(ui::namedChild<QLabel>(&stats, "Label20")->text(), "9");
        EXPECT_EQ(ui::namedChild<QLabel>(&stats, "Label33")->text(), "15");
        // Starting at -8, the 611 by 385 picture reaches to 603 and 377, which still covers the
        // 571 by 253 window.
        EXPECT_EQ(ui::namedChild<QLabel>(&stats, "Image1")->pos(), QPoint(-8, -8));
        EXPECT_EQ(pixmapSize(ui::namedChild<QLabel>(&stats, "Image1")), QSize(611, 385));
        // Esc closes it, as it closes a dialog.
        QTest::keyClick(&stats, Qt::Key_Escape);
        EXPECT_FALSE(stats.isVisible());
    });
    QTest::keyClick(&window(), Qt::Key_F3);
    // Without this flag a window that did not open would skip every check in the callback and the
    // test would pass.
    EXPECT_TRUE(opened);
    EXPECT_FALSE(stats.isVisible());
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainWindowTest, AnEightBitLineOfTheFileShowsAsItsEightBitCharacters) {
    StatsLines counters;
    counters.fill("0");
    // The first two lines are not valid UTF-8, the third is. The space after \x80 also ends the
    // hex escape, which would otherwise take in the 5.
    counters[0] = "caf\xe9", counters[1] = "\x80 5", counters[2] = "\xc3\xb1";
    const std::string lines = statsBytes(counters);
    folder.write("config.dat", lines);
    startProgram();
    whenModalOpens([&](QWidget& stats) {
        EXPECT_EQ(ui::namedChild<QLabel>(&stats, "Label11")->text(), "café"); // Latin-1
        EXPECT_EQ(ui::namedChild<QLabel>(&stats, "Label12")->text(), "€ 5");  // Windows-1252
        // Valid UTF-8 takes precedence: read as Windows-1252, the same two bytes would show as
        // "Ã±".
        EXPECT_EQ(ui::namedChild<QLabel>(&stats, "Label13")->text(), "ñ");    // UTF-8
    });
    QTest::keyClick(&window(), Qt::Key_F3);
    EXPECT_TRUE(dialogs.errors.empty());
    // Decoding is for display alone; showing the window must leave the file's bytes as they were.
    EXPECT_EQ(folder.read("config.dat"), lines);
}

TEST_F(MainWindowTest, TheAboutWindowShowsTheEmblemFromThePicturesFolder) {
    startProgram();
    ui::TAcerca& about = program->acerca.window();
    auto* emblem = ui::namedChild<QLabel>(&about, "Image2");
    EXPECT_EQ(pixmapSize(emblem), QSize(106, 106)); // the built-in one
    bool opened = false;
    whenModalOpens([&](QWidget& modal) {
        opened = true;
        EXPECT_EQ(&modal, &about);
        EXPECT_EQ(about.windowTitle(), "Acerca de...");
        EXPECT_EQ(about.size(), QSize(311, 286));
        EXPECT_EQ(about.pos(), QPoint(16, 12));
        // The size was 106 by 106 before the window opened, so the file is loaded on showing and
        // not at program start.
        EXPECT_EQ(pixmapSize(emblem), QSize(50, 40));
        auto* name = ui::namedChild<QLabel>(&about, "Label2");
        EXPECT_EQ(name->text(), "Ovrinda");
        EXPECT_EQ(QFontInfo(name->font()).family(), "Liberation Serif");
        EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(Qt::cyan));
        QTest::keyClick(&about, Qt::Key_Escape);
        EXPECT_FALSE(about.isVisible());
    });
    item("Acercade1")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(MainWindowTest, AMissingEmblemKeepsTheBuiltInOneAfterOneErrorBox) {
    std::filesystem::remove(folder.file("fondos/mundo.bmp"));
    startProgram();
    auto* emblem = ui::namedChild<QLabel>(&program->acerca.window(), "Image2");
    // The second showing expects a second error: the load is tried again each time the window
    // opens, with one box per showing, and the built-in emblem survives both.
    for (int showing = 1; showing <= 2; ++showing) {
        whenModalOpens([&](QWidget&) { EXPECT_EQ(pixmapSize(emblem), QSize(106, 106)); });
        item("Acercade1")->trigger();
        EXPECT_EQ(dialogs.errors.size(), static_cast<std::size_t>(showing));
    }
}

TEST_F(MainWindowTest, AFolderIsAPictureFileThatCannotBeOpened) {
    startProgram();
    std::string error;
    // If nothing is thrown, error stays empty and the comparison below fails, so no separate
    // failure call is needed.
    try {
        // On POSIX systems a folder can often be opened for reading and fails just at the first
        // read, so this case differs from a missing file.
        num().Image2.loadFromFile(folder.path());
    } catch (const PictureError& e) {
        error = e.what();
    }
    // The exception's text has no full stop at its end, unlike the error box for the missing
    // background.
    EXPECT_EQ(error, "Cannot open file " + folder.path());
    EXPECT_EQ(pixmapSize(control<QLabel>("Image2")), QSize(611, 385)); // the previous one stays
}

} // namespace
} // namespace ovrinda::test
