// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/menu_settings.h"
#include "support/digit_text.h"
#include "support/game_fixture.h"

#include <filesystem>

namespace ovrinda::test {
namespace {

using MainWindowTest = GameFixture;

TEST_F(MainWindowTest, StartsAsLaidOut) {
    EXPECT_EQ(num().Num.caption(), "Ovrinda v 3.1");
    EXPECT_EQ(num().Button7.caption(), "I&ntroducir");
    EXPECT_EQ(num().Label3.caption(), "¿Cual es mi número?");
    // The attempt and score controls wait for a game, while the reveal controls below are hidden
    // altogether.
    for (const Control* c : std::initializer_list<const Control*>{
             &num().ListBox1, &num().ListBox2, &num().ListBox3, &num().minumer1, &num().Button3,
             &num().Button8, &num().muertu, &num().heritu, &num().Button1})
        EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(num().sunumero1.visible());
    EXPECT_FALSE(num().Button7.visible());
    EXPECT_FALSE(num().Label14.visible());
    // The length matches the four-digit mode that is checked at the start.
    EXPECT_EQ(num().minumer1.maxLength(), 4);
    EXPECT_EQ(num().muertu.maxLength(), 1);
    EXPECT_FALSE(num().Abandonar1.enabled());
    EXPECT_TRUE(num().N4Cifras1.checked() && num().Comparacionauto.checked() &&
                num().Combinacionesrestantes1.checked() && num().Espanol1.checked());
    EXPECT_FALSE(num().Ingles1.checked() || num().N5Cifras1.checked());
    EXPECT_EQ(program->num.Image2.loadedFrom(), folder.file("fondos/estrellas.bmp"));
    EXPECT_TRUE(dialogs().errors.empty());
}

TEST_F(MainWindowTest, MissingBackgroundGivesOneErrorBoxAndAWorkingWindow) {
    std::filesystem::remove(folder.file("fondos/estrellas.bmp"));
    // The picture is loaded while the program starts, so removing the file shows its effect only
    // after a restart.
    restart({0, 1, 2, 3});
    EXPECT_EQ(
        dialogs().errors,
        std::vector<std::string>{"Cannot open file " + folder.file("fondos/estrellas.bmp") + "."});
    // A game started after the error shows that the failed load did not stop the rest of the
    // start.
    newGame("4567");
    EXPECT_TRUE(num().minumer1.enabled());
}

TEST_F(MainWindowTest, GiveUpDoesNothingBeforeAGame) {
    // The item is disabled until a game runs, and click returns false for it without any message
    // appearing.
    EXPECT_FALSE(num().Abandonar1.click());
    EXPECT_TRUE(dialogs().messages.empty());
}

// The mode is read from the check marks in the menu's order; the last mode needs no mark.
TEST_F(MainWindowTest, TheModeIsTheFirstCheckedItemOrElseTheLast) {
    for (const DigitMode& chosen : digitModes) {
        // Sets each item's mark directly, without the click handlers, so that just the chosen one
        // is checked and combinations the menu itself would not leave can be tried below.
        for (const DigitMode& m : digitModes)
            digitModeItem(num(), m).setChecked(&m == &chosen);
        EXPECT_EQ(checkedDigitMode(program->num.form).n, chosen.n);
    }
    for (const DigitMode& m : digitModes)
        digitModeItem(num(), m).setChecked(true);
    // With all three marked the search stops at the first item, four digits; with none marked it
    // falls through to the last, six digits.
    EXPECT_EQ(checkedDigitMode(program->num.form).n, digitModes[0].n);
    for (const DigitMode& m : digitModes)
        digitModeItem(num(), m).setChecked(false);
    EXPECT_EQ(checkedDigitMode(program->num.form).n, std::end(digitModes)[-1].n);
}

TEST_F(MainWindowTest, TheKeyCompletingTheNumberHandsOverToTheButton) {
    for (int n : everyDigitCount) {
        SCOPED_TRACE(n);
        // Six different values are enough for a secret of any of the three lengths without a
        // second draw.
        restart({0, 1, 2, 3, 4, 5});
        chooseMode(n);
        newGame(missingNumber(n));
        const std::string digits = "123456";
        // One digit short of the mode, such as 123 with four digits, the button must still be
        // disabled.
        num().minumer1.type(digits.substr(0, n - 1));
        EXPECT_FALSE(num().Button3.enabled());
        // The handler goes by the number of characters and not by their kind, so an x completes
        // the number as well. The focus moves to the button, yet the character must still land in
        // the field.
        num().minumer1.type(U'x');
        EXPECT_TRUE(num().Button3.enabled());
        EXPECT_TRUE(num().Button3.hasFocus());
        EXPECT_EQ(num().minumer1.text(), digits.substr(0, n - 1) + "x");
        // A Backspace still deletes; the button stays enabled beside a short text.
        num().minumer1.type(keyBackspace);
        // From 123x the first Backspace leaves 123 and the second 12, which is n - 2 digits in the
        // four-digit round.
        num().minumer1.type(keyBackspace);
        EXPECT_EQ(num().minumer1.text(), digits.substr(0, n - 2));
        EXPECT_TRUE(num().Button3.enabled());
    }
}

TEST_F(MainWindowTest, AFullFieldRefusesTheCharacterAndTheHandlerDoesNothing) {
    newGame("9876");
    num().minumer1.type("1234");
    // The fourth digit has moved the focus to the button. It is put back so that a handler acting
    // on the refused fifth key would show by moving it again.
    num().minumer1.setFocus();
    num().minumer1.type(U'5');
    EXPECT_EQ(num().minumer1.text(), "1234");
    EXPECT_TRUE(num().minumer1.hasFocus());
}

TEST_F(MainWindowTest, ScoreFieldsMoveTheFocusAlong) {
    // With automatic comparison the score fields are hidden, so it is switched off before the game
    // starts.
    setAutoCompare(false);
    newGame();
    attempt("4567");
    num().Button8.click();
    ASSERT_TRUE(num().muertu.hasFocus());
    // The key moves the focus to the next field, but its character must stay in the field where it
    // was typed.
    num().muertu.type(U'1');
    EXPECT_TRUE(num().heritu.hasFocus());
    EXPECT_EQ(num().muertu.text(), "1");
    num().heritu.type(U'2');
    EXPECT_EQ(num().heritu.text(), "2");
    EXPECT_TRUE(num().Button1.enabled());
    EXPECT_TRUE(num().Button1.hasFocus());
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
    // No game is running here; during one this item is disabled.
    num().Salir1.click();
    EXPECT_TRUE(num().Num.closed());
    EXPECT_TRUE(dialogs().messages.empty());
}

} // namespace
} // namespace ovrinda::test
