#include "notebook.h"

namespace ovrinda {

std::string rightAligned(const std::string& text, int width) {
    const int length = static_cast<int>(text.size());
    return length >= width ? text : std::string(width - length, ' ') + text;
}

std::string notebookRowText(NotebookSide side, const std::string& turn, const std::string& number,
                            const std::string& muertos, const std::string& heridos) {
    return rightAligned(turn, 8) + " " + rightAligned(number, 17) +
           (side == NotebookSide::Player ? "  " : " ") + rightAligned(muertos, 20) + " " +
           rightAligned(heridos, 21);
}

bool isConsistent(const DigitRecord& candidate, const NotebookView& notebook, int k, int n) {
    for (int row = 1; row <= k; ++row)
        if (scoreOf(notebook.attempts[row], candidate, n) != notebook.scores[row])
            return false;
    return true;
}

std::vector<DigitRecord> consistentNumbers(const NotebookView& notebook, int k, int n) {
    std::vector<DigitRecord> found;
    int limit = 1;
    for (int i = 0; i < n; ++i)
        limit *= 10;
    for (int value = 0; value < limit; ++value) {
        DigitRecord candidate;
        int rest = value;
        for (int position = n; position >= 1; --position) {
            candidate[position] = rest % 10;
            rest /= 10;
        }
        if (!hasRepeatedDigit(candidate, n) && isConsistent(candidate, notebook, k, n))
            found.push_back(candidate);
    }
    return found;
}

int remainingCombinations(const NotebookView& notebook, int k, int n) {
    return static_cast<int>(consistentNumbers(notebook, k, n).size());
}

} // namespace ovrinda
