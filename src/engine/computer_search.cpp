#include "computer_search.h"

namespace ovrinda {

std::optional<DigitRecord> computerSearch(const NotebookView&, int, const DigitMode&,
                                          RandomSource&) {
    return std::nullopt;
}

} // namespace ovrinda
