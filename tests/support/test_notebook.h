// SPDX-License-Identifier: GPL-3.0-or-later
// A notebook's two tables filled row by row, for tests and benchmarks.
#pragma once

#include "engine/notebook.h"

#include <random>
#include <string>

namespace ovrinda::test {

class TestNotebook {
public:
    // Appends the next row.
    void record(const DigitRecord& attempt, Score score);
    void record(const std::string& attempt, Score score);
    // Replaces a row already recorded, as a game in another mode does.
    void rewrite(int row, const DigitRecord& attempt, Score score);

    int rows() const { return rows_; }
    NotebookView view() const { return {attempts_, scores_}; }

private:
    Table<DigitRecord> attempts_;
    Table<Score> scores_;
    int rows_ = 0;
};

// `rows` attempts of shuffledDigits, each scored by the game's rule against `hidden`.
TestNotebook truthfulNotebook(std::mt19937& generator, const DigitRecord& hidden, int n, int rows);

// A notebook written on one line: rows separated by commas, each an attempt and its score
// as Muertos/Heridos, "0123 0/4, 4567 1/1". An empty text is an empty notebook.
TestNotebook notebookOf(const std::string& rows);

} // namespace ovrinda::test
