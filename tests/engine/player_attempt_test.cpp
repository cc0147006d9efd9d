// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_fixture.h"

namespace ovrinda::test {
namespace {

// Each test plays one attempt per game through the fixture: `newGame` gives the player's own
// number, `attempt` enters a guess at the computer's. A test that needs a different secret calls
// `restart` again before its `newGame`.
class PlayerAttemptTest : public GameFixture {
protected:
    PlayerAttemptTest() { restart({0, 1, 2, 8}); } // the computer's secret is 0128
};

TEST_F(PlayerAttemptTest, AttemptIsScoredAgainstTheComputersNumber) {
    newGame("4567");
    attempt("0132");
    ASSERT_EQ(num().ListBox2.count(), 1);
    const std::string row = num().ListBox2.item(0);
    // 0132 against 0128: 0 and 1 are in place (2 muertos), 2 is elsewhere (1 herido), 3 is absent.
    // The columns add up to 9 + 19 + 21 + 21 = 70 characters.
    EXPECT_EQ(row, std::string(7, ' ') + "1 " + std::string(13, ' ') + "0132  " +
                       std::string(19, ' ') + "2 " + std::string(20, ' ') + "1");
    EXPECT_EQ(row.size(), 70u);
    EXPECT_EQ(state().PlayerMuertos, 2);
    EXPECT_EQ((state().PlayerScores[1]), (Score{2, 1}));
    EXPECT_TRUE(num().Button8.enabled());
    EXPECT_TRUE(num().Button8.hasFocus());
    EXPECT_FALSE(num().minumer1.enabled());
    EXPECT_FALSE(num().Button3.enabled());
    EXPECT_EQ(num().minumer1.text(), "0132");
    EXPECT_EQ(state().Turn, 1);
}

// A hit brings no message yet, because the computer still has its attempt in the same turn and may
// draw.
TEST_F(PlayerAttemptTest, AHitSaysNothingAndLeavesTheCountEmpty) {
    newGame("4567");
    attempt("0128");
    EXPECT_EQ(state().PlayerMuertos, 4);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(num().Label10.caption(), "");
    EXPECT_TRUE(num().Button8.enabled());
}

// 0123 shares no digit with 4567, so six digits remain for four places: 6 * 5 * 4 * 3 = 360.
TEST_F(PlayerAttemptTest, RemainingCountInTheCurrentLanguage) {
    restart({4, 5, 6, 7});
    newGame("0189");
    attempt("0123");
    EXPECT_EQ(num().Label10.caption(), "Número de combinaciones restantes: 360");

    restart({4, 5, 6, 7});
    chooseEnglish();
    newGame("0189");
    attempt("0123");
    EXPECT_EQ(num().Label10.caption(), "Remaining combinations number: 360");
}

TEST_F(PlayerAttemptTest, WithTheOptionOffTheCountIsNeverShown) {
    setRemaining(false);
    newGame("4567");
    attempt("0132");
    EXPECT_EQ(num().Label10.caption(), "");
}

TEST_F(PlayerAttemptTest, RepeatedCharactersAreRefusedBeforeAnyConversion) {
    // The repeated space in "  12" counts like a repeated digit. Converting first would bring an
    // error box for it and for "aa12".
    for (const char* text : {"1231", "aa12", "  12"}) {
        SCOPED_TRACE(text);
        restart({0, 1, 2, 8});
        newGame("4567");
        attempt(text);
        EXPECT_EQ(dialogs().messages, std::vector<std::string>{"Los números deben ser distintos."});
        EXPECT_TRUE(dialogs().errors.empty());
        EXPECT_EQ(num().minumer1.text(), "");
        EXPECT_TRUE(num().minumer1.hasFocus());
        EXPECT_FALSE(num().Button3.enabled());
        EXPECT_EQ(num().ListBox2.count(), 0);
    }
}

TEST_F(PlayerAttemptTest, ATextThatIsNotANumberRecordsNothing) {
    struct Case {
        const char* typed;
        int backspaces;
        const char* error;
    };
    // No text here repeats a character, so each gets past that check and fails in conversion.
    // Deleting two characters leaves Button3 enabled, and the missing third digit is reported as
    // ''.
    for (const Case& c : {Case{"12 4", 0, "' ' is not a valid integer value."},
                          Case{"12-4", 0, "'-' is not a valid integer value."},
                          Case{"1ñ34", 0, "'ñ' is not a valid integer value."},
                          Case{"1234", 2, "'' is not a valid integer value."}}) {
        SCOPED_TRACE(c.typed);
        restart({0, 1, 2, 8});
        newGame("4567");
        num().minumer1.type(c.typed);
        for (int k = 0; k < c.backspaces; ++k)
            num().minumer1.type(keyBackspace);
        num().Button3.click();
        EXPECT_EQ(dialogs().errors, std::vector<std::string>{c.error});
        EXPECT_EQ(num().ListBox2.count(), 0);
        // A failed conversion must leave both the list and the table without a row, and the field
        // open for another try.
        EXPECT_EQ(state().PlayerAttempts.rows(), 0);
        EXPECT_TRUE(num().Button3.enabled());
        EXPECT_TRUE(num().minumer1.enabled());
        EXPECT_FALSE(num().Button8.enabled());
    }
}

TEST_F(PlayerAttemptTest, TheRowKeepsTheAttemptAsTyped) {
    restart({4, 5, 6, 7});
    newGame("1289");
    attempt("0123");
    // The space before 0123 makes the search fail if the leading zero is lost.
    EXPECT_NE(num().ListBox2.item(0).find(" 0123  "), std::string::npos);
}

} // namespace
} // namespace ovrinda::test
