// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"

#include <filesystem>

namespace ovrinda::test {
namespace {

// Clicks the menu commands of a game and checks what comes of them: the statistics window's
// captions, the About window's pictures, the request to the help viewer and the error boxes. A
// test changes files in the fixture's folder, clicks a command on num() and reads the results back
// from the program's windows and dialogs(). A missing config.dat stops the statistics command
// before its window opens; a missing background stops it later, once the showing is counted but
// before the labels are filled.
class StatisticsWindowTest : public GameFixture {
protected:
    MemoryEstadisticas& window() { return program->estadisticas; }

    // The value labels column by column, top to bottom: held here on purpose, apart from the
    // grid the window is filled from.
    std::vector<std::string> columns() {
        std::vector<std::string> shown;
        for (MemoryLabel* label :
             {&window().Label11, &window().Label12, &window().Label13, &window().Label14,
              &window().Label20, &window().Label15, &window().Label16, &window().Label17,
              &window().Label18, &window().Label22, &window().Label29, &window().Label30,
              &window().Label31, &window().Label32, &window().Label33})
            shown.push_back(label->caption());
        return shown;
    }
};

TEST_F(StatisticsWindowTest, ShowsEachLineInItsColumn) {
    folder.write("config.dat", numberedLines(15));
    num().Estadisticas1.click();
    EXPECT_EQ(window().Estadisticas.showings(), 1);
    EXPECT_EQ(columns(), (std::vector<std::string>{"1", "2", "3", "4", "9", "5", "6", "7", "8",
                                                   "10", "11", "12", "13", "14", "15"}));
    EXPECT_TRUE(dialogs().errors.empty());
}

TEST_F(StatisticsWindowTest, ShowsTextAsReadAndNothingForMissingLines) {
    folder.write("config.dat", " 7\r\nmuchos\r\n3\r\n");
    num().Estadisticas1.click();
    std::vector<std::string> expected(15, "");
    expected[0] = " 7";
    expected[1] = "muchos";
    expected[2] = "3";
    EXPECT_EQ(columns(), expected);
}

TEST_F(StatisticsWindowTest, AMissingFileOpensNoWindow) {
    std::filesystem::remove(folder.file("config.dat"));
    num().Estadisticas1.click();
    EXPECT_EQ(dialogs().errors, std::vector<std::string>{"File not found."});
    EXPECT_EQ(window().Estadisticas.showings(), 0);
}

TEST_F(StatisticsWindowTest, AMissingPictureSkipsTheRestOfTheShowing) {
    std::filesystem::remove(folder.file("fondos/estrellas.bmp"));
    restart({0, 1, 2, 3});
    // The main window loads the same background when it is shown, so its error is dropped here and
    // the count below is the statistics window's alone.
    clearBoxes();
    num().Estadisticas1.click();
    EXPECT_EQ(dialogs().errors.size(), 1u);
    EXPECT_EQ(window().Estadisticas.showings(), 1);
    EXPECT_EQ(columns(), std::vector<std::string>(15, ""));
}

TEST_F(StatisticsWindowTest, TheFileIsReadOnEveryShowing) {
    num().Estadisticas1.click();
    EXPECT_EQ(window().Label11.caption(), "0");
    newGame("3917");
    num().Abandonar1.click();
    num().Estadisticas1.click();
    EXPECT_EQ(window().Label11.caption(), "1");
    EXPECT_EQ(window().Label20.caption(), "1");
}

TEST_F(StatisticsWindowTest, TheCommandIsLockedDuringAGame) {
    newGame("3917");
    EXPECT_FALSE(num().Estadisticas1.click());
    EXPECT_EQ(window().Estadisticas.showings(), 0);
}

using AboutAndHelpTest = GameFixture;

TEST_F(AboutAndHelpTest, AboutLoadsBothPicturesOnEveryShowing) {
    num().Acercade1.click();
    num().Acercade1.click();
    EXPECT_EQ(program->acerca.Acerca.showings(), 2);
    EXPECT_EQ(program->acerca.Image1.loads(), 2);
    EXPECT_EQ(program->acerca.Image2.loadedFrom(), folder.file("fondos/mundo.bmp"));
    EXPECT_TRUE(dialogs().errors.empty());
}

TEST_F(AboutAndHelpTest, AMissingPictureGivesOneErrorPerShowing) {
    struct Case {
        const char* missing;
        // Loads of Image1 over two showings: 2 when only the emblem is missing, 0 when the
        // background itself is.
        int backgroundLoads;
    };
    for (const Case& c : {Case{"fondos/mundo.bmp", 2}, Case{"fondos/estrellas.bmp", 0}}) {
        SCOPED_TRACE(c.missing);
        // Both pictures are written anew, because the case before removed one of them.
        folder.write("fondos/estrellas.bmp", "BM");
        folder.write("fondos/mundo.bmp", "BM");
        restart({0, 1, 2, 3});
        std::filesystem::remove(folder.file(c.missing));
        // A marker for the emblem's picture: if it is still there after the clicks, no load has
        // replaced it. With the background missing, the emblem's file exists but is not reached.
        program->acerca.Image2.setBuiltIn("built-in emblem");
        clearBoxes();
        num().Acercade1.click();
        num().Acercade1.click();
        EXPECT_EQ(dialogs().errors.size(), 2u);
        EXPECT_EQ(program->acerca.Acerca.showings(), 2);
        EXPECT_EQ(program->acerca.Image1.loads(), c.backgroundLoads);
        EXPECT_EQ(program->acerca.Image2.loadedFrom(), "built-in emblem");
    }
}

TEST_F(AboutAndHelpTest, HelpIsHandedToTheViewerWithoutAMessage) {
    num().Ayuda2.click();
    EXPECT_EQ(program->help.requests, std::vector<std::string>{folder.file("help/index.html")});
    EXPECT_TRUE(dialogs().messages.empty() && dialogs().errors.empty());
}

} // namespace
} // namespace ovrinda::test
