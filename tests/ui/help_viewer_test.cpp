// SPDX-License-Identifier: GPL-3.0-or-later
// The help command of the real program: the shipped document in the program's own help
// window, opened without waiting, at the reader's language, reused while open, and a box of
// the window's own that names the document when it is missing.
#include "qt_program_fixture.h"
#include "support/stats_bytes.h"
#include "ui/help_browser.h"
#include "ui/help_window.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace ovrinda::test {
namespace {

namespace fs = std::filesystem;

// The visible top-level windows, boxes included.
int visibleWindows() {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += window->isVisible() && window->isWindow();
    return count;
}

// A picture of the document as the browser holds it: the file's bytes, or once drawn the
// picture made from them.
QSize imageSize(const QVariant& resource) {
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().size();
    if (resource.typeId() == QMetaType::QImage)
        return resource.value<QImage>().size();
    return QImage::fromData(resource.toByteArray()).size();
}

// The program as main() starts it, in a working folder that holds the shipped help.
class HelpViewerTest : public ::testing::Test,
                       protected QtProgramFixture<MemoryDialogs, ui::HelpWindow> {
protected:
    HelpViewerTest() : previousDir(QDir::currentPath()) {
        writeSmallGameFiles(folder);
        fs::copy(sourceDir() / "data/help", folder.file("help"), fs::copy_options::recursive);
        QDir::setCurrent(QString::fromStdString(folder.path()));
    }
    ~HelpViewerTest() override {
        program.reset();
        QDir::setCurrent(previousDir);
    }

    void start() {
        program = std::make_unique<ui::QtProgram>(dialogs, random, help); // relative files
        help.attach(&program->num.window, [this] { return ui::helpSectionFor(program->num.form); });
        showActive(program->num.window);
    }

    // The help command as the user chooses it. A window that waited for the reader would
    // hold this call until the guard closes it.
    bool chooseHelp() {
        bool waited = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            waited = true;
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            if (help.window())
                help.window()->close();
        });
        guard.start(3000);
        ui::namedChild<QAction>(program->num.window.menuBar(), "Ayuda2")->trigger();
        return !waited;
    }

    QTextBrowser* shown() const { return help.window(); }
    int scrolled() const { return shown()->verticalScrollBar()->value(); }
    bool laidOut() const { return shown()->verticalScrollBar()->maximum() > 0; }

    const QString previousDir;
};

TEST_F(HelpViewerTest, TheHelpOpensBesideTheGameWithItsPicture) {
    start();
    ASSERT_TRUE(chooseHelp());
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(shown()->isVisible());
    EXPECT_TRUE(shown()->isWindow());
    EXPECT_EQ(shown()->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(shown()->window()->parentWidget(), &program->num.window); // closes with it
    EXPECT_EQ(shown()->windowTitle(), "Ovrinda: ayuda / help");
    EXPECT_NE(shown()->minimumSize(), shown()->maximumSize()); // resizable
    EXPECT_GT(shown()->x(), program->num.window.x());          // leaves the game's left part free

    const QString text = shown()->toPlainText();
    EXPECT_TRUE(text.contains("Ovrinda: ayuda"));
    EXPECT_TRUE(text.contains("Ovrinda: help"));
    EXPECT_EQ(shown()->source().fileName(), "index.html");
    for (const char* name : {"ventana.png", "ventana-en.png"})
        EXPECT_EQ(imageSize(shown()->document()->resource(QTextDocument::ImageResource, QUrl(name)))
                      .width(),
                  program->num.window.width())
            << name << ", a picture of the main window";

    // It comes to the front, and the game goes on meanwhile once the player is back in
    // its window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(shown()));
    EXPECT_TRUE(program->num.window.isEnabled());
    // Tab goes to a link; the selection stays the help's own when the player leaves it.
    shown()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == shown(); }));
    QTest::keyClick(shown(), Qt::Key_Tab);
    EXPECT_TRUE(shown()->textCursor().hasSelection());
    // A reader is told the link reached.
    const QWidget* news = shown()->findChild<QWidget*>("ScreenReaderNews");
    ASSERT_NE(news, nullptr);
    EXPECT_FALSE(news->isHidden());
    EXPECT_EQ(news->accessibleName(), "Español");
    program->num.window.windowHandle()->requestActivate();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::activeWindow() == &program->num.window; }));
    EXPECT_FALSE(shown()->textCursor().hasSelection());
    QTest::keyClick(&program->num.window, Qt::Key_F6);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Modo \"4 cifras\" activado"});
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(HelpViewerTest, ItOpensAtTheLanguageCheckedAndIsReusedWhileOpen) {
    start();
    ui::namedChild<QAction>(program->num.window.menuBar(), "Ingles1")->trigger();
    ASSERT_TRUE(chooseHelp());
    QTextBrowser* first = shown();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return laidOut() && scrolled() > 0; }));
    // The English heading is at the top of the view.
    const QTextCursor top = first->cursorForPosition(QPoint(4, 4));
    EXPECT_TRUE(top.block().text().startsWith("Ovrinda: help")) << top.block().text().toStdString();
    // So does the caret, which the arrows move and from which a reader reads on.
    EXPECT_TRUE(first->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_TRUE(first->textCursor().block().text().startsWith("Ovrinda: help"));

    const int windows = visibleWindows();
    ui::namedChild<QAction>(program->num.window.menuBar(), "Espanol1")->trigger();
    ASSERT_TRUE(chooseHelp());
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(visibleWindows(), windows);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scrolled() == 0; }));
    EXPECT_EQ(first->textCursor().position(), 0);

    // Closed by the reader, with Esc as with the close box, it comes back on the next request.
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_FALSE(first->isVisible());
    ASSERT_TRUE(chooseHelp());
    EXPECT_EQ(shown(), first);
    EXPECT_TRUE(first->isVisible());
    first->close();
    ASSERT_TRUE(chooseHelp());
    EXPECT_TRUE(first->isVisible());
}

// A screen reader reads a document: line by line as the window lays it out, from the caret
// the arrows move, a picture by its alternative text, and all of it as one run of text.
TEST_F(HelpViewerTest, AScreenReaderReadsItAsADocumentLineByLine) {
    start();
    ASSERT_TRUE(chooseHelp());
    QTextBrowser* browser = shown();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return laidOut(); }));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(browser);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Document);
    EXPECT_EQ(reader->text(QAccessible::Name), "Ovrinda: ayuda / help");
    EXPECT_TRUE(reader->state().readOnly);
    EXPECT_TRUE(reader->state().multiLine);
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_NE(text, nullptr);
    const int count = text->characterCount();
    // Offsets count the text as read, a picture's text included, so what a reader is given
    // between two offsets is as long as they say.
    const QString all = text->text(0, count);
    EXPECT_EQ(all.size(), count);
    EXPECT_FALSE(all.contains(QChar::ObjectReplacementCharacter));
    EXPECT_FALSE(all.contains(QChar::ParagraphSeparator));
    EXPECT_TRUE(all.contains("La ventana de Ovrinda con las dos libretas\n"));
    EXPECT_TRUE(all.contains("The Ovrinda window with its two notebooks\n"));
    int start = -1, end = -1;
    text->attributes(count / 2, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, count);

    // A line as read, its blanks aside.
    auto said = [](const QString& line) { return line.simplified().toStdString(); };

    // The caret at the top, on the links' line; Down moves it a line on, and the reader reads
    // the line it is on, its end included.
    ASSERT_EQ(text->cursorPosition(), 0);
    EXPECT_EQ(said(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end)),
              "Español · English");
    EXPECT_EQ(start, 0);
    EXPECT_TRUE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end).endsWith('\n'));
    EXPECT_EQ(said(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end)),
              "Ovrinda: ayuda");
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser));
    QTest::keyClick(browser, Qt::Key_Down);
    EXPECT_EQ(
        said(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)),
        "Ovrinda: ayuda");
    QTest::keyClick(browser, Qt::Key_Down);
    const QString picture = text->textAtOffset(-2, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(said(picture), "La ventana de Ovrinda con las dos libretas");
    EXPECT_EQ(end - start, picture.size());
    EXPECT_EQ(text->cursorPosition(), start);
    // The caret put inside the picture's text is on the picture.
    const int pictureStart = start;
    text->setCursorPosition(pictureStart + 5);
    EXPECT_EQ(text->cursorPosition(), pictureStart);
    EXPECT_TRUE(said(text->textAfterOffset(pictureStart, QAccessible::LineBoundary, &start, &end))
                    .starts_with("La ventana de Ovrinda: a la izquierda"));
    EXPECT_EQ(said(text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end)),
              "La ventana de Ovrinda con las dos libretas");
    EXPECT_EQ(said(text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end)),
              "Ovrinda: ayuda");

    // A line past the first of a long paragraph is that line only, as the window shows it.
    const int wrapped = static_cast<int>(all.indexOf("Por turnos"));
    ASSERT_GT(wrapped, 0);
    const QString line = text->textAtOffset(wrapped, QAccessible::LineBoundary, &start, &end);
    EXPECT_FALSE(line.isEmpty());
    EXPECT_LT(line.size(),
              text->textAtOffset(wrapped, QAccessible::ParagraphBoundary, &start, &end).size());
}

// What the keys alone reach is read: a link followed takes the caret to its target, whose
// first line is the news; H, Shift+H and the digits go from heading to heading; a table is
// read a row at a time; and nothing but the page's own text reaches the reader.
TEST_F(HelpViewerTest, LinksHeadingsAndTableRowsAreReachedByKeys) {
    start();
    ASSERT_TRUE(chooseHelp());
    QTextBrowser* browser = shown();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return laidOut(); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser));
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(browser)->textInterface();
    ASSERT_NE(text, nullptr);
    auto* notice = browser->findChild<QWidget*>("ScreenReaderNews");
    ASSERT_NE(notice, nullptr);
    auto news = [&] { return notice->isVisible() ? notice->accessibleName().toStdString() : ""; };
    int start = -1, end = -1;
    auto line = [&] {
        return text->textAtOffset(-2, QAccessible::LineBoundary, &start, &end).simplified().toStdString();
    };
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(browser, key, modifiers);
    };

    // Tab, Tab: the link to the English part; Enter follows it, Down reads on from there.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(news(), "English");
    press(Qt::Key_Return);
    EXPECT_FALSE(browser->textCursor().hasSelection());
    EXPECT_EQ(line(), "Ovrinda: help");
    EXPECT_EQ(news(), "Ovrinda: help");
    press(Qt::Key_Down);
    EXPECT_EQ(line(), "The Ovrinda window with its two notebooks");
    // A section's link, by Space: its heading.
    for (int k = 0; k < 3; ++k)
        press(Qt::Key_Tab);
    EXPECT_EQ(news(), "Automatic or manual scoring");
    press(Qt::Key_Space);
    EXPECT_EQ(line(), "Automatic or manual scoring");
    EXPECT_EQ(news(), "Automatic or manual scoring");

    // Headings: the next, the previous, the next of a level, round the end.
    press(Qt::Key_H);
    EXPECT_EQ(news(), "Revealing your number");
    EXPECT_EQ(line(), "Revealing your number");
    press(Qt::Key_H, Qt::ShiftModifier);
    press(Qt::Key_H, Qt::ShiftModifier);
    EXPECT_EQ(news(), "The two notebooks");
    press(Qt::Key_1);
    EXPECT_EQ(news(), "Ovrinda: ayuda");
    press(Qt::Key_1);
    EXPECT_EQ(news(), "Ovrinda: help");
    press(Qt::Key_2);
    EXPECT_EQ(news(), "The game");

    // The key table, row by row, down and up, each row whole.
    for (int k = 0; k < 6; ++k)
        press(Qt::Key_H);
    EXPECT_EQ(line(), "Keyboard");
    std::vector<std::string> rows;
    for (int k = 0; k < 4; ++k) {
        press(Qt::Key_Down);
        rows.push_back(line());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Key Command", "F1 New game", "F2 Quit the game",
                                              "F3 Statistics"}));
    press(Qt::Key_Up);
    EXPECT_EQ(line(), "F2 Quit the game");
    const QString row = text->textAtOffset(-2, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(row, "F2 Quit the game\n");
    EXPECT_EQ(end - start, row.size());
    // From below the table, Up lands on its last row, read whole.
    press(Qt::Key_H);
    EXPECT_EQ(line(), "With a screen reader");
    for (int k = 0; k < 8 && !line().starts_with("Tab") && !line().starts_with("Moves"); ++k)
        press(Qt::Key_Up);
    EXPECT_EQ(line(), "Tab Moves to the next control");

    // Only the page's own characters: no mark of a table, a cell or an object.
    const QString all = text->text(0, text->characterCount());
    for (const QChar c : all)
        EXPECT_TRUE(c == u'\n' || (c.isPrint() && c.category() != QChar::Other_NotAssigned &&
                                   c.unicode() != 0xFFFC))
            << std::hex << static_cast<int>(c.unicode());
    EXPECT_TRUE(all.contains("F6 F7 F8 Four, five or six figures\n"));
}

// As a help viewer does, the help window says it cannot find its file, naming it, in a box a
// screen reader reads as any box, in the game's language; the game's command says nothing of
// its own and waits for nothing.
TEST_F(HelpViewerTest, AMissingDocumentIsNamedInABoxOfTheViewer) {
    fs::remove_all(folder.file("help"));
    start();
    const QString file = QString::fromStdString(
        fs::path(folder.file("help/index.html")).lexically_normal().string());
    const auto expectBox = [&](const QString& text) {
        QMessageBox* box = help.missingBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::AlertMessage);
        EXPECT_EQ(shown(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(dialogs.errors.empty());
        box->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    ASSERT_TRUE(chooseHelp());
    expectBox("No se encuentra el archivo de ayuda " + file + ".");
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F12);
    ASSERT_TRUE(chooseHelp());
    expectBox("Cannot find the help file " + file + ".");
    // A folder in the document's place is no document either, nor a huge one (it would
    // take seconds and gigabytes to read).
    const QString unreadable =
        "Cannot read the help file " + file + ": it is not a readable file of at most 4 MiB.";
    fs::create_directories(folder.file("help/index.html"));
    ASSERT_TRUE(chooseHelp());
    expectBox(unreadable);
    fs::remove(folder.file("help/index.html"));
    std::ofstream{folder.file("help/index.html")};
    fs::resize_file(folder.file("help/index.html"), 2LL << 30);
    ASSERT_TRUE(chooseHelp());
    expectBox(unreadable);
}

TEST(HelpWindowTest, WithoutAnOwnerItIsAWindowOfItsOwn) {
    TempFolder folder;
    folder.write("index.html", "<h1 id=\"en\">Help</h1>");
    ui::HelpWindow help;
    help.showContents(folder.file("index.html"));
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->isVisible());
    EXPECT_EQ(help.window()->parentWidget(), nullptr);
    EXPECT_EQ(help.window()->toPlainText(), "Help");
}

// The document's pictures are read as the document is: a pipe or a huge file in a picture's
// place gives no picture, without blocking or filling the memory.
TEST(HelpWindowTest, PicturesThatAreNoSmallFilesShowAsMissing) {
    TempFolder folder;
    folder.write("index.html", "<p>Help</p><img src=\"pipe.png\"><img src=\"huge.png\">");
    ASSERT_EQ(mkfifo(folder.file("pipe.png").c_str(), 0600), 0);
    std::ofstream{folder.file("huge.png")};
    fs::resize_file(folder.file("huge.png"), ui::maxHelpFileSize + 1);
    ui::HelpWindow help;
    help.showContents(folder.file("index.html"));
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->toPlainText().startsWith("Help"));
    for (const char* name : {"pipe.png", "huge.png"})
        EXPECT_TRUE(help.window()
                        ->document()
                        ->resource(QTextDocument::ImageResource, QUrl(name))
                        .toByteArray()
                        .isEmpty())
            << name;
}

} // namespace
} // namespace ovrinda::test
