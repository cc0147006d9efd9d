// SPDX-License-Identifier: GPL-3.0-or-later
// The three windows as a user sees them, in both languages: the main window in the middle
// of a game scored by hand, the statistics window with counters in every column, and the
// About window, all over the shipped pictures. Every run checks that no caption is cut off
// by its window's edge or drawn over another one. With OVRINDA_SCREENSHOT_DIR set to the
// source tree, the run also writes the pictures of the documentation there:
// docs/screenshot-{num,estadisticas,acerca}-{es,en}.png and the pictures of the help,
// data/help/ventana.png (Spanish) and ventana-en.png, or at QT_SCALE_FACTOR=2 their pictures
// for screens of twice the density, ventana@2x.png and ventana-en@2x.png.
#include "qt_program_fixture.h"
#include "window_languages.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace ovrinda::test {
namespace {

namespace fs = std::filesystem;

void press(Qt::Key key) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);
}
void type(const std::string& text) {
    QTest::keyClicks(nullptr, QString::fromStdString(text));
}

class ScreenshotsTest : public ::testing::TestWithParam<WindowLanguage>,
                        protected QtProgramFixture<> {
protected:
    ScreenshotsTest() {
        writeShippedFiles(someCounters);
        startProgram();
        press(GetParam().key);
    }

    // Three turns scored truthfully against the player's number 3917, then the player's
    // fourth attempt and the computer's, which waits for its score.
    void playThreeTurnsByHand() {
        const DigitRecord secret = [] {
            DigitRecord d;
            d[1] = 3, d[2] = 9, d[3] = 1, d[4] = 7;
            return d;
        }();
        press(Qt::Key_F9);
        press(Qt::Key_F1);
        const char* const attempts[] = {"1234", "5670", "2180", "0856"};
        for (int turn = 1; turn <= 4; ++turn) {
            type(attempts[turn - 1]);
            press(Qt::Key_Return); // Introducir
            press(Qt::Key_Return); // Calcular
            if (turn == 4)
                break;
            const Score s = scoreOf(program->game->state().PcAttempts[turn], secret, 4);
            type(std::to_string(s.muertos) + std::to_string(s.heridos));
            press(Qt::Key_Return);
        }
        ASSERT_EQ(program->game->state().Turn, 4);
        ASSERT_TRUE(dialogs.errors.empty());
    }

    // Writes the picture when asked to, as docs/screenshot-<name>-<language>.png. Run at
    // QT_SCALE_FACTOR=2, it writes only the help's pictures, as ventana@2x.png and
    // ventana-en@2x.png.
    void keep(const QPixmap& picture, const std::string& name) {
        ASSERT_FALSE(picture.isNull());
        const char* dir = std::getenv("OVRINDA_SCREENSHOT_DIR");
        if (!dir)
            return;
        const bool sharp = picture.devicePixelRatio() == 2;
        const fs::path file =
            fs::path(dir) / "docs" / ("screenshot-" + name + "-" + GetParam().suffix + ".png");
        if (!sharp) {
            EXPECT_TRUE(picture.save(QString::fromStdString(file.string()))) << file;
        }
        if (name == "num") {
            const std::string english = GetParam().suffix == std::string("en") ? "-en" : "";
            const fs::path ventana =
                fs::path(dir) / "data/help" / ("ventana" + english + (sharp ? "@2x" : "") + ".png");
            EXPECT_TRUE(picture.save(QString::fromStdString(ventana.string()))) << ventana;
        }
    }

    // Every label that shows a caption lies inside the window and clear of the others.
    static void expectCaptionsInsideAndApart(const QWidget* client) {
        std::vector<const QLabel*> captions;
        for (const QLabel* label : client->findChildren<QLabel*>())
            if (label->isVisibleTo(client) && !label->text().isEmpty())
                captions.push_back(label);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            const QLabel* a = captions[i];
            EXPECT_TRUE(client->rect().contains(a->geometry()))
                << a->objectName().toStdString() << " \"" << a->text().toStdString()
                << "\" is cut off by the window's edge";
            for (std::size_t j = i + 1; j < captions.size(); ++j) {
                const QLabel* b = captions[j];
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " \"" << a->text().toStdString()
                    << "\" and " << b->objectName().toStdString() << " \""
                    << b->text().toStdString() << "\" overlap";
            }
        }
    }
};

TEST_P(ScreenshotsTest, MainWindowInTheMiddleOfAGame) {
    playThreeTurnsByHand();
    expectCaptionsInsideAndApart(program->num.window.client());
    keep(program->num.window.grab(), "num");
}

TEST_P(ScreenshotsTest, StatisticsWindow) {
    bool shown = false;
    whenModalOpens([&](QWidget& window) {
        shown = true;
        expectCaptionsInsideAndApart(program->estadisticas.window().client());
        keep(window.grab(), "estadisticas");
    });
    press(Qt::Key_F3);
    EXPECT_TRUE(shown);
}

TEST_P(ScreenshotsTest, AboutWindow) {
    bool shown = false;
    whenModalOpens([&](QWidget& window) {
        shown = true;
        expectCaptionsInsideAndApart(program->acerca.window().client());
        keep(window.grab(), "acerca");
    });
    ui::namedChild<QAction>(program->num.window.menuBar(), "Acercade1")->trigger();
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotsTest, bothWindowLanguages(), windowLanguageName);

} // namespace
} // namespace ovrinda::test
