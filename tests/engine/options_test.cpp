// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"

namespace ovrinda::test {
namespace {

using OptionsTest = GameFixture;

// One menu command with its expected message and check marks. The item is a pointer to member, so
// the table names the item without holding an object, and it is applied to num() after each
// restart.
struct DigitModeCase {
    const char* name;
    MemoryMenuItem MemoryNum::*item;
    bool english;
    const char* message;
    bool four, five, six;
};

TEST_F(OptionsTest, DigitModeCommandsSayTheirMessageThenKeepOneModeChecked) {
    // The message follows the language only for four digits; the commands for five and six speak
    // Spanish in both, and the table holds them to that.
    const DigitModeCase cases[] = {
        {"four in Spanish", &MemoryNum::N4Cifras1, false, "Modo \"4 cifras\" activado", true, false,
         false},
        {"four in English", &MemoryNum::N4Cifras1, true, "Four digits mode enabled", true, false,
         false},
        {"five in Spanish", &MemoryNum::N5Cifras1, false, "Modo \"5 cifras\" activado", false, true,
         false},
        {"five stays Spanish in English", &MemoryNum::N5Cifras1, true, "Modo \"5 cifras\" activado",
         false, true, false},
        {"six stays Spanish in English", &MemoryNum::N6Cifras1, true, "Modo \"6 cifras\" activado",
         false, false, true},
    };
    for (const DigitModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins in Spanish with four digits checked and no messages, so neither the
        // language nor the mode of the case before reaches it.
        restart({0, 1, 2, 3});
        if (c.english)
            chooseEnglish();
        (num().*c.item).click();
        // The list must hold this one message and nothing more, so switching to English may not
        // add a box of its own.
        EXPECT_EQ(dialogs().messages, std::vector<std::string>{c.message});
        EXPECT_EQ(num().N4Cifras1.checked(), c.four);
        EXPECT_EQ(num().N5Cifras1.checked(), c.five);
        EXPECT_EQ(num().N6Cifras1.checked(), c.six);
    }
}

TEST_F(OptionsTest, TogglesSayTheNewStateInTheCurrentLanguage) {
    // The option starts checked, so the first click switches it off and the second on again, and
    // each message names the state just reached.
    num().Comparacionauto.click();
    num().Comparacionauto.click();
    EXPECT_EQ(dialogs().messages,
              (std::vector<std::string>{"Modo \"comparación automática\" desactivado",
                                        "Modo \"comparación automática\" activado"}));
    EXPECT_TRUE(num().Comparacionauto.checked());

    // Clears the Spanish messages, since the comparison below expects the whole list.
    clearBoxes();
    chooseEnglish();
    num().Combinacionesrestantes1.click();
    num().Comparacionauto.click();
    // Two clicks bring this option back to checked, while the single click on Comparacionauto
    // leaves that one off. The two toggles must not affect each other.
    num().Combinacionesrestantes1.click();
    EXPECT_EQ(dialogs().messages,
              (std::vector<std::string>{"Combinations remaining mode disabled",
                                        "Authomatically compared mode disabled",
                                        "Combinations remaining mode enabled"}));
    EXPECT_TRUE(num().Combinacionesrestantes1.checked());
    EXPECT_FALSE(num().Comparacionauto.checked());
}

TEST_F(OptionsTest, OptionsAreLockedDuringAGame) {
    // The secret is given because automatic comparison is still on and the game asks for one.
    newGame("0123");
    for (MemoryMenuItem* item : {&num().N4Cifras1, &num().N5Cifras1, &num().N6Cifras1,
                                 &num().Comparacionauto, &num().Combinacionesrestantes1}) {
        EXPECT_FALSE(item->enabled());
        // A disabled item returns false from click, and the empty message list below shows that
        // its handler did not run.
        EXPECT_FALSE(item->click());
    }
    EXPECT_TRUE(dialogs().messages.empty());
    // The mode the game started with must remain checked after the refused clicks on the other
    // two.
    EXPECT_TRUE(num().N4Cifras1.checked());
}

} // namespace
} // namespace ovrinda::test
