// SPDX-License-Identifier: GPL-3.0-or-later
// Labels that show a text read from a file character by character, left to right, in the
// order it is stored. Qt lays text out by the Unicode bidirectional rules, by which a
// right-to-left mark between digits shows "1<RLM>2<RLM>3" as "321".
#pragma once

class QLabel;

namespace ovrinda::ui {

// From now on `label` draws its text in stored order; its text, size and everything read
// from it (accessibility included) stay as they are.
void showInStoredOrder(QLabel* label);

} // namespace ovrinda::ui
