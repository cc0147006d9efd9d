// SPDX-License-Identifier: GPL-3.0-or-later
// Text read from the statistics file reaches the real boxes and labels as plain text. Qt
// guesses rich text otherwise: a line "<b>x</b>" would show bold, and an <img> of
// /dev/zero or of a named pipe would exhaust the memory or block the program for good
// while the box lays itself out. A deadline ends a case that blocks.
#include "platform/error_dispatcher.h"
#include "platform/errors.h"
#include "qt_program_fixture.h"
#include "support/deadline.h"
#include "support/stats_bytes.h"
#include "ui/qt_dialogs.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>

namespace ovrinda::test {
namespace {

class PlainTextTest : public ::testing::Test, protected QtProgramFixture<ui::QtDialogs> {
protected:
    PlainTextTest() {
        writeSmallGameFiles(folder);
        EXPECT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
    }

    // The markup a hostile or broken config.dat line may hold.
    std::vector<std::string> markupLines() const {
        return {"<b>x</b>", "<img src=\"/dev/zero\">", "<img src=\"" + folder.file("pipe") + "\">"};
    }

    // A statistics file whose every line is `line`.
    void writeStatsFile(const std::string& line) {
        std::string lines;
        for (std::size_t k = 0; k < statsLineCount; ++k)
            lines += line + "\r\n";
        folder.write("config.dat", lines);
    }

    // Starts the game on a statistics file whose every line is `line`, opens its statistics
    // window (F3) and runs `check` on it while it is open; the window is then drawn as well
    // as laid out.
    void checkStatisticsWindow(const std::string& line,
                               const std::function<void(ui::TEstadisticas& stats)>& check) {
        writeStatsFile(line);
        startProgram();
        ui::TEstadisticas& stats = program->estadisticas.window();
        bool shown = false;
        whenModalOpens([&](QWidget& modal) {
            shown = true;
            check(stats);
            modal.grab();
        });
        QTest::keyClick(&program->num.window, Qt::Key_F3);
        EXPECT_TRUE(shown) << line;
    }
};

// A label's text as the user sees it: its characters, drawn as they are.
void expectShownLiterally(const QLabel* label, const std::string& text) {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << text;
    EXPECT_EQ(label->text().toStdString(), text);
}

TEST_F(PlainTextTest, TheErrorBoxOfNewGameShowsAMarkupCounterAsItsCharacters) {
    for (const std::string& line : markupLines()) {
        const Deadline deadline("the error box of " + line);
        writeStatsFile(line);
        startProgram();
        const std::string expected = errorBoxText(ConversionError(line).what());
        bool shown = false;
        whenModalOpens([&](QWidget& modal) {
            shown = true;
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr) << line;
            expectShownLiterally(box->findChild<QLabel*>("qt_msgbox_label"), expected);
            modal.grab(); // drawn as well as laid out
        });
        QTest::keyClick(&program->num.window, Qt::Key_F1);
        EXPECT_TRUE(shown) << line;
    }
}

TEST_F(PlainTextTest, TheStatisticsWindowShowsMarkupCountersAsTheirCharacters) {
    for (const std::string& line : markupLines()) {
        const Deadline deadline("the statistics window showing " + line);
        checkStatisticsWindow(line, [&](ui::TEstadisticas& stats) {
            for (const char* name : {"Label11", "Label20", "Label22", "Label33"})
                expectShownLiterally(ui::namedChild<QLabel>(&stats, name), line);
        });
    }
}

// Bidirectional marks in a counter line do not turn its digits around: the value is drawn as
// its characters stand, left to right, as the same digits without the marks are.
TEST_F(PlainTextTest, TheStatisticsWindowShowsCountersLeftToRightAsStored) {
    const std::string rlm = "\u200F";
    const std::string rlo = "\u202E";
    // An isolate (LRI, RLI, FSI ... PDI) would open a level of its own inside the override.
    const std::string lri = "\u2066", rli = "\u2067", fsi = "\u2068", pdi = "\u2069";
    for (const std::string& line :
         {"1" + rlm + "2" + rlm + "3", rlo + "123", rlm + "123", "1" + rli + "2" + rlm + "3" + pdi,
          "1" + fsi + rlm + "2" + rlm + "3" + pdi, lri + "1" + rlm + "2" + pdi + "3"}) {
        checkStatisticsWindow(line, [&](ui::TEstadisticas& stats) {
            auto* value = ui::namedChild<QLabel>(&stats, "Label11");
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->text().toStdString(), line) << "the text itself stays as read";
            const QImage asStored = value->grab().toImage();
            value->setText("123");
            EXPECT_EQ(value->grab().toImage(), asStored) << line;
        });
    }
}

// The boxes themselves, for any text a handler passes them.
TEST_F(PlainTextTest, MessageAndInputBoxesShowMarkupAsItsCharacters) {
    for (const std::string& text : markupLines()) {
        const Deadline deadline("the boxes showing " + text);
        whenModalOpens([&](QWidget& modal) {
            expectShownLiterally(modal.findChild<QLabel*>("qt_msgbox_label"), text);
            modal.grab();
        });
        dialogs.showMessage(text);
        whenModalOpens([&](QWidget& modal) {
            auto* box = qobject_cast<QInputDialog*>(&modal);
            ASSERT_NE(box, nullptr);
            expectShownLiterally(box->findChild<QLabel*>(), text);
            modal.grab();
        });
        dialogs.inputBox("Ovrinda", text, "");
    }
}

} // namespace
} // namespace ovrinda::test
