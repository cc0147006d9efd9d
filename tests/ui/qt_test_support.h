// SPDX-License-Identifier: GPL-3.0-or-later
// What the Qt tests share: the application object (set up once per test program, on the
// offscreen platform unless told otherwise), active windows, answered modal windows and
// small bitmaps.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

class QWidget;

namespace ovrinda::test {

// Shows a window and waits until it is the active one, so that keys reach its shortcuts
// and its focus widget as a user's keys do.
void showActive(QWidget& window);

// Arranges for `whileOpen` to run inside the next modal window's event loop, once that
// window is open; the window is closed afterwards. Call it before the command that opens
// the window.
void whenModalOpens(std::function<void(QWidget& modal)> whileOpen);

// A width x height 24-bit BMP file.
void writeBmp(const std::string& path, int width, int height);

class TempFolder;

// A statistics file of fifteen zeros and two small pictures in fondos/.
void writeSmallGameFiles(const TempFolder& folder);

// The source tree, for the shipped data: told by the test run, else found from this
// file's own place.
std::filesystem::path sourceDir();

} // namespace ovrinda::test
