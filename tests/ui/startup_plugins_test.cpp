// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up reads its pictures with Qt's own decoders: the three windows made and the main
// window shown with its background, under the start-up style, and no image-format plugin is
// loaded. Its own program, so that no other test has loaded one before.
#include "qt_test_support.h"
#include "support/game_files.h"
#include "support/memory_platform.h"
#include "ui/qt_windows.h"
#include "ui/startup_style.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace ovrinda::test {
namespace {

bool imageFormatPluginLoaded() {
    QFile maps("/proc/self/maps");
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return maps.readAll().contains("/imageformats/");
}

TEST(StartupPluginsTest, StartingLoadsNoImageFormatPlugin) {
    QApplication::setStyle(new ui::StartupStyle);
    MemoryDialogs dialogs;
    ScriptedRandomSource random{{0, 1, 2, 3, 4, 5, 6, 7, 8}};
    MemoryHelpViewer help;
    // The pictures that come with the game.
    ui::QtProgram program(dialogs, random, help, gameFilesIn((sourceDir() / "data").string()));
    program.num.window.show();
    ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors.front();
    ASSERT_FALSE(program.num.Image2.widget()->pixmap().isNull());

    EXPECT_FALSE(imageFormatPluginLoaded());
}

} // namespace
} // namespace ovrinda::test
