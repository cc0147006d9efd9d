#include "reference_rules.h"

namespace ovrinda::test {

Score referenceScore(const DigitRecord& x, const DigitRecord& y, int n) {
    Score score;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (x[i] == y[j]) {
                if (i == j)
                    ++score.muertos;
                else
                    ++score.heridos;
            }
    return score;
}

std::vector<DigitRecord> referenceConsistentNumbers(const NotebookView& notebook, int k, int n) {
    std::vector<DigitRecord> found;
    DigitRecord candidate; // counts up like an odometer, cell n turning fastest
    while (true) {
        int repeats = 0;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (candidate[i] == candidate[j])
                    ++repeats;
        if (repeats == 0) {
            bool consistent = true;
            for (int row = 1; row <= k && consistent; ++row)
                consistent =
                    referenceScore(notebook.attempts[row], candidate, n) == notebook.scores[row];
            if (consistent)
                found.push_back(candidate);
        }
        int position = n;
        while (position >= 1 && candidate[position] == 9)
            candidate[position--] = 0;
        if (position == 0)
            return found;
        ++candidate[position];
    }
}

} // namespace ovrinda::test
