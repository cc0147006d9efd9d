// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_notebook.h"

#include "digit_text.h"
#include "random_digits.h"

#include <sstream>
#include <stdexcept>

namespace ovrinda::test {

// Fills a notebook's attempts and scores together, with rows numbered from 1. Both record forms
// end in the one that advances rows_, while rewrite leaves the count alone. truthfulNotebook and
// notebookOf each build a notebook through record, from shuffled digits or from text.
void TestNotebook::record(const DigitRecord& attempt, Score score) {
    ++rows_;
    attempts_.set(rows_, attempt);
    scores_.set(rows_, score);
}

void TestNotebook::record(const std::string& attempt, Score score) {
    record(digitRecord(attempt), score);
}

void TestNotebook::rewrite(int row, const DigitRecord& attempt, Score score) {
    attempts_.set(row, attempt);
    scores_.set(row, score);
}

TestNotebook truthfulNotebook(std::mt19937& generator, const DigitRecord& hidden, int n, int rows) {
    TestNotebook notebook;
    for (int row = 1; row <= rows; ++row) {
        // One shuffle per row, so the generator's state fixes the whole notebook; an attempt may
        // occur twice.
        const DigitRecord attempt = shuffledDigits(generator, n);
        notebook.record(attempt, scoreOf(attempt, hidden, n));
    }
    return notebook;
}

TestNotebook notebookOf(const std::string& rows) {
    TestNotebook notebook;
    std::istringstream in(rows);
    std::string row;
    while (std::getline(in, row, ',')) {
        std::istringstream fields(row);
        std::string attempt;
        Score score;
        char slash = 0;
        // Extraction skips blanks, so the space after a comma does no harm.
        if (!(fields >> attempt >> score.muertos >> slash >> score.heridos) || slash != '/')
            throw std::invalid_argument("not a notebook row: " + row);
        notebook.record(attempt, score);
    }
    return notebook;
}

} // namespace ovrinda::test
