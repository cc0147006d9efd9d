// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed captions of the three windows and the menu in both languages, in the order
// in which the language commands write them (Game::writeCaptions, defined here).
#pragma once

#include "forms.h"
#include "texts.h"

#include <vector>

namespace ovrinda {

struct CaptionRow {
    Captioned& control;
    Text caption;
};

std::vector<CaptionRow> captionTable(MainForm& main, StatsForm& stats, AboutForm& about);

// Texts of the About window that the table leaves alone: the same in both languages.
inline constexpr const char* aboutContactLine = "ovrinda@example.org";
inline constexpr const char* aboutWebLine = "https://example.org/ovrinda";

} // namespace ovrinda
