// SPDX-License-Identifier: GPL-3.0-or-later
// Rows for both notebooks and the computer's attempt box as wide as they come: one- and
// two-digit turns, numbers of 4, 5 and 6 digits, every count from 0 to 6, written as the
// game writes them.
#pragma once

#include "engine/forms.h"
#include "engine/notebook.h"

#include <string>
#include <vector>

namespace ovrinda::test {

struct SampleRow {
    const char* turn;
    const char* number;
    const char* muertos;
    const char* heridos;
};

inline constexpr SampleRow sampleRows[] = {
    {"1", "0123", "0", "2"},    {"2", "4567", "1", "3"},    {"3", "89012", "2", "1"},
    {"4", "345678", "0", "6"},  {"9", "987654", "6", "0"},  {"10", "1234", "4", "0"},
    {"11", "56789", "3", "2"},  {"12", "102345", "5", "1"}, {"19", "0987", "0", "0"},
    {"20", "876543", "2", "4"}, {"20", "98765", "1", "4"},
};

// The texts the boxes were given, by box.
struct SampleTexts {
    std::vector<std::string> player, computer, attempt;
};

// Fills ListBox2 (the player's notebook), ListBox1 (the computer's) and ListBox3 (its
// waiting attempt) with the sample rows.
inline SampleTexts fillNotebooks(MainForm& form) {
    SampleTexts texts;
    for (const SampleRow& row : sampleRows) {
        texts.player.push_back(
            notebookRowText(NotebookSide::Player, row.turn, row.number, row.muertos, row.heridos));
        texts.computer.push_back(notebookRowText(NotebookSide::Computer, row.turn, row.number,
                                                 row.muertos, row.heridos));
    }
    texts.attempt.push_back(rightAligned("987654", 4));
    for (const std::string& text : texts.player)
        form.ListBox2.addItem(text);
    for (const std::string& text : texts.computer)
        form.ListBox1.addItem(text);
    form.ListBox3.addItem(texts.attempt.front());
    return texts;
}

} // namespace ovrinda::test
