// SPDX-License-Identifier: GPL-3.0-or-later
// A notebook table indexed by turn, 1-based. It grows when a row past its end is
// written, so a long game never writes outside it; reading a row that was never
// written is a programming error and throws std::out_of_range.
#pragma once

#include <stdexcept>
#include <vector>

namespace ovrinda {

template <class Row> class Table {
public:
    int rows() const { return static_cast<int>(rows_.size()); }

    const Row& operator[](int row) const { return rows_.at(row - 1); }

    void set(int row, const Row& value) {
        if (row < 1)
            throw std::out_of_range("notebook rows start at 1");
        if (row > rows())
            rows_.resize(row);
        rows_[row - 1] = value;
    }

private:
    std::vector<Row> rows_;
};

} // namespace ovrinda
