// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/remaining_count.h"

#include "support/digit_text.h"
#include "support/test_notebook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ovrinda {
namespace {

using test::digitRecord;

// --- Row text ----------------------------------------------------------------------------

std::string blanks(int count) {
    // The parentheses matter: with braces this would be a list of two characters instead of one
    // character repeated.
    return std::string(count, ' ');
}

// The fields are 8, 17, 20 and 21 characters wide with one blank between them, except that the
// player's side has two after the number. The expected rows spell out the padding so that a
// changed width shows.
TEST(NotebookRowText, RightAlignsTheFourFieldsWithTheSidesBlanks) {
    struct Case {
        NotebookSide side;
        std::string turn;
        std::string number;
        std::string muertos;
        std::string heridos;
        std::string row;
    };
    // At 21 characters it is longer than its field of 17. It must push the rest of the row to the
    // right and keep all its digits.
    const std::string longNumber = "012345678901234567890";
    for (const Case& c : {
             Case{NotebookSide::Player, "3", "0123", "1", "2",
                  blanks(7) + "3" + blanks(1) + blanks(13) + "0123" + blanks(2) + blanks(19) + "1" +
                      blanks(1) + blanks(20) + "2"},
             Case{NotebookSide::Computer, "3", "0123", "1", "2",
                  blanks(7) + "3" + blanks(1) + blanks(13) + "0123" + blanks(1) + blanks(19) + "1" +
                      blanks(1) + blanks(20) + "2"},
             Case{NotebookSide::Computer, "7", "0123", "1", "2",
                  blanks(7) + "7" + " " + blanks(13) + "0123" + " " + blanks(19) + "1" + " " +
                      blanks(20) + "2"},
             Case{NotebookSide::Player, "20", "987654", "0", "6",
                  blanks(6) + "20" + " " + blanks(11) + "987654" + "  " + blanks(19) + "0" + " " +
                      blanks(20) + "6"},
             // Fields longer than their width are never cut.
             Case{NotebookSide::Player, "123456789", longNumber, "1", "2",
                  "123456789 " + longNumber + "  " + blanks(19) + "1 " + blanks(20) + "2"},
             Case{NotebookSide::Computer, "1", "0123", std::string(22, '4'), std::string(23, '5'),
                  blanks(7) + "1 " + blanks(13) + "0123 " + std::string(22, '4') + " " +
                      std::string(23, '5')},
             Case{NotebookSide::Computer, "", "", "", "", blanks(69)},
         })
        EXPECT_EQ(notebookRowText(c.side, c.turn, c.number, c.muertos, c.heridos), c.row);
}

TEST(NotebookRowText, PlayersRowIsSeventyCharactersAndComputersSixtyNine) {
    const std::string player = notebookRowText(NotebookSide::Player, "3", "0123", "1", "2");
    const std::string computer = notebookRowText(NotebookSide::Computer, "3", "0123", "1", "2");
    EXPECT_EQ(player.size(), 70u);
    EXPECT_EQ(computer.size(), 69u);
    // The first field, a blank and the number take 8 + 1 + 17 = 26 characters, so index 26 is the
    // first of the player's two blanks. Without it both rows are the same.
    EXPECT_EQ(player.substr(0, 26) + player.substr(27), computer);
}

TEST(RightAligned, PadsOnTheLeftUpToTheWidthOnly) {
    EXPECT_EQ(rightAligned("12", 5), "   12");
    // A text exactly as wide as the field gets no blank, and a longer one is returned whole, even
    // for a width of 0.
    EXPECT_EQ(rightAligned("12345", 5), "12345");
    EXPECT_EQ(rightAligned("123456", 5), "123456");
    EXPECT_EQ(rightAligned("", 3), "   ");
    EXPECT_EQ(rightAligned("7", 0), "7");
}

// --- Consistency check -------------------------------------------------------------------

TEST(IsConsistent, NeedsBothCountsOfEveryComparedRowToAgree) {
    // Two rows, each an attempt with its Muertos and Heridos. The cases choose how many of them
    // count, starting from the first.
    const test::TestNotebook notebook = test::notebookOf("0123 1/2, 4567 0/1");
    struct Case {
        const char* candidate;
        int k;
        bool consistent;
    };
    // 0217 scores 1/2 against 0123 and so passes with k = 1. Against 4567 its 7 is in place, which
    // gives 1/0 instead of 0/1, so k = 2 rejects it. With k = 0 there is nothing to contradict and
    // any candidate passes.
    for (const Case& c : {
             Case{"0214", 1, true},                        // (1, 2)
             Case{"0456", 1, false},                       // (1, 0): Muertos agree, Heridos do not
             Case{"1023", 1, false},                       // (2, 2): Heridos agree, Muertos do not
             Case{"0214", 2, true},                        // row 2: (0, 1)
             Case{"0217", 2, false},                       // row 2: (1, 0)
             Case{"0217", 1, true}, Case{"9876", 0, true}, // no row compared
         }) {
        EXPECT_EQ(isConsistent(digitRecord(c.candidate), notebook.view(), c.k, 4), c.consistent)
            << c.candidate << " against " << c.k << " rows";
        // The scan over all numbers must agree with the single check. Counting instead of
        // searching also catches a number listed twice.
        const std::vector<DigitRecord> found = consistentNumbers(notebook.view(), c.k, 4);
        EXPECT_EQ(std::count(found.begin(), found.end(), digitRecord(c.candidate)),
                  c.consistent ? 1 : 0)
            << c.candidate << " in the scan of " << c.k << " rows";
    }
}

} // namespace
} // namespace ovrinda
