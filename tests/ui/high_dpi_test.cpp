// SPDX-License-Identifier: GPL-3.0-or-later
// The three windows on a screen of twice the pixel density (QT_SCALE_FACTOR=2, set before
// the application starts unless the run sets another factor): laid out as at 96 dpi in
// device-independent pixels, every caption of both languages inside its box and clear of
// the controls around it, and the windows drawn at twice their size. With
// OVRINDA_SCREENSHOT_DIR set to the source tree, the run also writes the main window in the
// middle of a game scored by hand there, as docs/screenshot-scale2.png.
#include "qt_program_fixture.h"
#include "ui/help_browser.h"
#include "ui/help_window.h"

#include <QFontMetrics>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace ovrinda::test {
namespace {

// Runs before main(), so before the application object reads it.
const double scale = [] {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}();

struct Language {
    const char* name;
    bool english;
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

class HighDpiTest : public ::testing::TestWithParam<Language>, protected QtProgramFixture<> {
protected:
    HighDpiTest() {
        writeShippedFiles(someCounters);
        startProgram();
        if (GetParam().english)
            program->game->Ingles1Click();
    }

    // A game under way, so that the lines the game writes under the notebooks are shown: the
    // player's number and both remaining-combinations counts.
    void playOneTurn() {
        dialogs.answers.push_back("5678");
        program->game->Nuevapartida1Click();
        QTest::keyClicks(nullptr, "1234");
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return); // Introducir
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return); // Calcular
        for (const char* line : {"Label8", "Label9", "Label10"})
            ASSERT_FALSE(ui::namedChild<QLabel>(&program->num.window, line)->text().isEmpty())
                << line;
    }

    // Each control in its box of the layout table; a label at its place, its caption inside
    // it, neither cut off by the window's edge nor covered by a control laid over it, shown
    // or not, as the game shows and hides them.
    static void expectLaidOutAsAt96Dpi(const QWidget* client,
                                       std::span<const ui::ControlSpec> layout) {
        for (std::size_t k = 0; k < layout.size(); ++k) {
            const ui::ControlSpec& row = layout[k];
            const QWidget* widget = ui::namedChild<QWidget>(client, row.name);
            const auto* label = qobject_cast<const QLabel*>(widget);
            if (row.kind != ui::ControlKind::Label) {
                EXPECT_EQ(widget->geometry(), QRect(row.x, row.y, row.width, row.height))
                    << row.name;
                continue;
            }
            EXPECT_NE(label, nullptr) << row.name;
            if (!label)
                continue;
            EXPECT_EQ(label->pos(), QPoint(row.x, row.y)) << row.name;
            if (label->text().isEmpty())
                continue;
            const std::string what =
                std::string(row.name) + " \"" + label->text().toStdString() + "\"";
            const QFontMetrics metrics(label->font());
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << what;
            EXPECT_LE(metrics.height(), label->height()) << what;
            EXPECT_TRUE(client->rect().contains(label->geometry())) << what << " is cut off";
            for (std::size_t later = k + 1; later < layout.size(); ++later) {
                const QWidget* above = ui::namedChild<QWidget>(client, layout[later].name);
                const auto* aboveLabel = qobject_cast<const QLabel*>(above);
                const bool empty = aboveLabel && aboveLabel->text().isEmpty();
                EXPECT_FALSE(!empty && label->geometry().intersects(above->geometry()))
                    << what << " is covered by " << layout[later].name;
            }
        }
    }

    // Two turns scored truthfully against the player's number 3917, then the player's third
    // attempt and the computer's, which waits for its score: every control of the right half
    // is shown.
    void playTwoTurnsByHand() {
        DigitRecord secret;
        secret[1] = 3, secret[2] = 9, secret[3] = 1, secret[4] = 7;
        program->game->ComparacionautoClick();
        program->game->Nuevapartida1Click();
        for (const char* attempt : {"1234", "5670", "2180"}) {
            QTest::keyClicks(nullptr, attempt);
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return); // Introducir
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return); // Calcular
            const int turn = program->game->state().Turn;
            if (turn == 3)
                break;
            const Score s = scoreOf(program->game->state().PcAttempts[turn], secret, 4);
            QTest::keyClicks(nullptr, QString::number(s.muertos) + QString::number(s.heridos));
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        }
        ASSERT_EQ(program->game->state().Turn, 3);
        ASSERT_TRUE(dialogs.errors.empty());
    }

    // The secondary windows as their command shows them, with their show handlers run.
    template <class Check> void whileShown(QWidget& window, Check check) {
        window.show();
        check();
        window.hide();
    }
};

TEST_P(HighDpiTest, TheScreenIsScaled) {
    EXPECT_EQ(program->num.window.devicePixelRatio(), scale);
    EXPECT_EQ(program->num.window.client()->size(), QSize(600, 343));
}

TEST_P(HighDpiTest, TheMainWindowKeepsItsLayoutWithEveryCaptionShown) {
    expectLaidOutAsAt96Dpi(program->num.window.client(), ui::TNum::controlLayout());
    playOneTurn();
    expectLaidOutAsAt96Dpi(program->num.window.client(), ui::TNum::controlLayout());
}

TEST_P(HighDpiTest, AGameScoredByHandShowsEveryControlOfTheRightHalf) {
    playTwoTurnsByHand();
    for (const char* name : {"Label4", "Label6", "Label7", "ListBox3", "muertu", "heritu"})
        EXPECT_TRUE(ui::namedChild<QWidget>(&program->num.window, name)->isVisible()) << name;
    expectLaidOutAsAt96Dpi(program->num.window.client(), ui::TNum::controlLayout());
    const char* dir = std::getenv("OVRINDA_SCREENSHOT_DIR");
    if (dir && !GetParam().english) {
        const QString file = QString::fromLocal8Bit(dir) + "/docs/screenshot-scale2.png";
        EXPECT_TRUE(program->num.window.grab().save(file)) << file.toStdString();
    }
}

TEST_P(HighDpiTest, TheSecondaryWindowsKeepTheirLayoutWithEveryCaptionShown) {
    whileShown(program->estadisticas.window(), [&] {
        EXPECT_EQ(program->estadisticas.window().size(), QSize(571, 253));
        EXPECT_EQ(ui::namedChild<QLabel>(&program->estadisticas.window(), "Label11")->text(), "12");
        expectLaidOutAsAt96Dpi(program->estadisticas.window().client(),
                               ui::TEstadisticas::controlLayout());
    });
    whileShown(program->acerca.window(), [&] {
        EXPECT_EQ(program->acerca.window().size(), QSize(311, 286));
        expectLaidOutAsAt96Dpi(program->acerca.window().client(), ui::TAcerca::controlLayout());
    });
}

TEST_P(HighDpiTest, EveryWindowIsDrawnAtTheScreensDensity) {
    playOneTurn();
    auto expectScaled = [](QWidget& window) {
        const QPixmap picture = window.grab();
        EXPECT_EQ(picture.devicePixelRatio(), scale) << window.objectName().toStdString();
        EXPECT_EQ(picture.size(), window.size() * scale) << window.objectName().toStdString();
    };
    expectScaled(program->num.window);
    for (QWidget* window : {static_cast<QWidget*>(&program->estadisticas.window()),
                            static_cast<QWidget*>(&program->acerca.window())})
        whileShown(*window, [&] { expectScaled(*window); });
    EXPECT_TRUE(dialogs.errors.empty());
}

// The help window stays within the screen's free area, however large the factor makes it,
// and shows the pictures drawn for the screen's density.
TEST(HighDpiHelpTest, TheHelpFitsTheScreenAndShowsSharpPictures) {
    QWidget game;
    game.resize(611, 385);
    showActive(game);
    ui::HelpWindow help;
    help.attach(&game, [] { return std::string(); });
    help.showContents(sourceDir() / "data/help/index.html");
    QTextBrowser* window = help.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(game.screen()->availableGeometry().contains(window->frameGeometry()))
        << window->frameGeometry().width() << " x " << window->frameGeometry().height();
    for (const char* name : {"ventana.png", "ventana-en.png"}) {
        const QImage picture =
            window->document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
        EXPECT_EQ(picture.devicePixelRatio(), scale >= 2 ? 2 : 1) << name;
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(600, 362)) << name;
    }
}

// A sharp picture is a help file like any other, read only up to the help files' bound: one
// past it is not read, and the plain picture shows instead.
TEST(HighDpiHelpTest, ASharpPicturePastTheHelpFilesBoundIsNotRead) {
    if (scale < 2)
        GTEST_SKIP() << "sharp pictures are only looked for at a factor of 2 or more";
    TempFolder folder;
    folder.write("index.html", "<p>Help</p><img src=\"a.png\">");
    QImage plain(20, 10, QImage::Format_RGB32);
    plain.fill(Qt::white);
    ASSERT_TRUE(plain.save(QString::fromStdString(folder.file("a.png")), "PNG"));
    const QImage sharp = plain.scaled(40, 20);
    for (const qint64 padding : {qint64(0), ui::maxHelpFileSize}) {
        const std::string path = folder.file("a@2x.png");
        ASSERT_TRUE(sharp.save(QString::fromStdString(path), "PNG"));
        // Bytes after a PNG's end are not read by its decoder.
        std::filesystem::resize_file(path, std::filesystem::file_size(path) + padding);
        ui::HelpWindow help;
        help.showContents(folder.file("index.html"));
        ASSERT_NE(help.window(), nullptr);
        const QImage shown = help.window()
                                 ->document()
                                 ->resource(QTextDocument::ImageResource, QUrl("a.png"))
                                 .value<QImage>();
        EXPECT_EQ(shown.devicePixelRatio(), padding == 0 ? 2 : 1) << padding;
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(20, 10)) << padding;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HighDpiTest,
                         ::testing::Values(Language{"Spanish", false}, Language{"English", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ovrinda::test
