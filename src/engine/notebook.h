// SPDX-License-Identifier: GPL-3.0-or-later
// A notebook's tables, the row text of its list box and the consistency check of a
// candidate against its rows. The remaining-combinations count built on that check is in
// remaining_count.h.
#pragma once

#include "digits.h"
#include "table.h"

#include <string>

namespace ovrinda {

// The attempts of one side and the scores they earned, row r = turn r.
struct NotebookView {
    const Table<DigitRecord>& attempts;
    const Table<Score>& scores;
};

enum class NotebookSide { Player, Computer };

// The list box row: the turn, the number tried and the two counts, right-aligned in
// 8, 17, 20 and 21 characters, never cut. The player's row has two blanks before the third
// field ("%8s %17s  %20s %21s"), the computer's one ("%8s %17s %20s %21s").
std::string notebookRowText(NotebookSide side, const std::string& turn, const std::string& number,
                            const std::string& muertos, const std::string& heridos);

// `text` right-aligned in at least `width` characters, padded on the left with blanks.
std::string rightAligned(const std::string& text, int width);

// Could `candidate` be the secret that earned the scores of rows 1..k? Rows are compared
// in order, each scored as X against the candidate as Y; the first disagreeing row rejects.
bool isConsistent(const DigitRecord& candidate, const NotebookView& notebook, int k, int n);

} // namespace ovrinda
