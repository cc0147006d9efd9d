// SPDX-License-Identifier: GPL-3.0-or-later
// Texts read from a file or typed by the player, made fit to be quoted in an error box:
// whatever would not show, or would show as something else, is written as an escape.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ovrinda {

// `bytes` with control characters (NUL, CR, LF, DEL, the C1 range), bytes that are not
// UTF-8 and invisible characters (a BOM, zero-width and direction marks, ...) escaped as
// "\x00" for a byte or a character below 0x80 and "\uFEFF" for any other character.
// Ordinary text, accented letters and other scripts included, passes unchanged.
std::string visibleText(std::string_view bytes);

// The visible text of `bytes`, cut to its first `limit` characters with "…" added when it
// is longer, so that a quote of any text keeps an error box within the screen. An escape is
// never cut in two.
std::string visibleExcerpt(std::string_view bytes, std::size_t limit = 40);

} // namespace ovrinda
