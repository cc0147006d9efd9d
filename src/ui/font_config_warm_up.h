// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts' first use reads Fontconfig's whole configuration and every font cache, then Qt
// lists every installed font. Made right after the application, that load runs on a thread
// of its own while the main thread waits on other processes (the screen reader's bus); when
// the first control asks for a font, Qt finds the configuration loaded and its font list
// made. What it must keep true: it starts after QApplication's own start, never alongside it
// (both map files into the one address space and would slow each other); it is the same
// FcInit() that Qt calls and Qt's own list, so the user's font settings and the fonts found
// stay what they are; and it ends before anything uses a font.
#pragma once

#include <thread>

namespace ovrinda::ui {

class FontConfigWarmUp {
public:
    // Needs the application: Qt's font list comes from its platform.
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the fonts are loaded. Call it before anything uses a font, so that Qt
    // does not load a second configuration alongside this one.
    void wait();

private:
    std::thread loader_;
};

} // namespace ovrinda::ui
