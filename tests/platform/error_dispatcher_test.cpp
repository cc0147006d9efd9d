// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error_dispatcher.h"

#include <gtest/gtest.h>

namespace ovrinda {
namespace {

// Checks that errorBoxText adds a full stop only when the last character is a letter or a digit,
// leaving empty text empty.
TEST(ErrorBoxText, AFullStopFollowsALetterOrADigitAndNothingElse) {
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
    };
    // The last character counts, not the last byte: \xc3\xb3 is one accented letter, though \xb3
    // alone would be no letter in Latin-1. "Disk full " ends in a blank, so the letter before it
    // does not matter.
    const Case cases[] = {
        {"a letter", "File not found", "File not found."},
        {"a capital letter", "Disk FULL", "Disk FULL."},
        {"a digit", "I/O error: 5", "I/O error: 5."},
        {"a letter with an accent", "Cannot open file fondos/canci\xc3\xb3",
         "Cannot open file fondos/canci\xc3\xb3."},
        {"a letter of another alphabet", "\xd0\xb4", "\xd0\xb4."},
        {"a full stop", "Bitmap image is not valid.", "Bitmap image is not valid."},
        {"a quote", "'x'", "'x'"},
        {"a slash", "Cannot open file fondos/", "Cannot open file fondos/"},
        {"a closing bracket", "I/O error (5)", "I/O error (5)"},
        {"a blank", "Disk full ", "Disk full "},
        {"nothing", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorBoxText(c.text), c.shown) << c.name;
}

} // namespace
} // namespace ovrinda
