// SPDX-License-Identifier: GPL-3.0-or-later
#include "notebook.h"

namespace ovrinda {

std::string rightAligned(const std::string& text, int width) {
    // Bytes are counted, not characters: a two-byte UTF-8 character uses up two of the width.
    const int length = static_cast<int>(text.size());
    // The length test guards the subtraction: a negative difference would become a huge unsigned
    // count of blanks.
    return length >= width ? text : std::string(width - length, ' ') + text;
}

std::string notebookRowText(NotebookSide side, const std::string& turn, const std::string& number,
                            const std::string& muertos, const std::string& heridos) {
    return rightAligned(turn, 8) + " " + rightAligned(number, 17) +
           (side == NotebookSide::Player ? "  " : " ") + rightAligned(muertos, 20) + " " +
           rightAligned(heridos, 21);
}

bool isConsistent(const DigitRecord& candidate, const NotebookView& notebook, int k, int n) {
    // Row 0 is never read, and with k = 0 every candidate is consistent.
    for (int row = 1; row <= k; ++row)
        if (scoreOf(notebook.attempts[row], candidate, n) != notebook.scores[row])
            return false;
    return true;
}

} // namespace ovrinda
