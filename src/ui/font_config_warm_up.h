// SPDX-License-Identifier: GPL-3.0-or-later
// Fontconfig's first use reads its whole configuration and every font cache: about a third of
// the time to the first window. Started at the top of main(), that load runs on a thread of its
// own while Qt connects to the display; when the first control asks for a font, Qt's font
// database finds the configuration loaded. It is the same FcInit() that Qt calls, so the
// user's font settings and the fonts found stay what they were.
#pragma once

#include <thread>

namespace ovrinda::ui {

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is loaded. Call it before anything uses a font, so that
    // Qt does not load a second configuration alongside this one.
    void wait();

private:
    std::thread loader_;
};

} // namespace ovrinda::ui
