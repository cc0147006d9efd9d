// SPDX-License-Identifier: GPL-3.0-or-later
// A whole Qt program as main() starts it, over a folder of the test's own, with a fixed
// random source and a help viewer that only records: what the tests of whole windows drive.
// Its boxes record and answer, or are the real ones (ui::QtDialogs) where the test looks at
// them.
#pragma once

#include "qt_test_support.h"
#include "support/game_files.h"
#include "support/memory_platform.h"
#include "support/temp_folder.h"
#include "ui/qt_windows.h"

#include <filesystem>
#include <memory>
#include <string>

namespace ovrinda::test {

// Played, won, lost, draws and quits of every mode, in the file's order of lines.
inline const char* const someCounters =
    "12\r\n5\r\n4\r\n1\r\n7\r\n2\r\n3\r\n0\r\n2\r\n2\r\n3\r\n1\r\n1\r\n0\r\n1\r\n";

template <class Boxes = MemoryDialogs, class Help = MemoryHelpViewer> class QtProgramFixture {
protected:
    // `counters` as config.dat and the shipped pictures, to be seen as the screen shows them.
    void writeShippedFiles(const std::string& counters) {
        folder.write("config.dat", counters);
        std::filesystem::copy(sourceDir() / "data/fondos", folder.file("fondos"),
                              std::filesystem::copy_options::recursive);
    }

    // Makes the program anew over the folder's files and shows its main window, active.
    void startProgram() {
        program.reset();
        program =
            std::make_unique<ui::QtProgram>(dialogs, random, help, gameFilesIn(folder.path()));
        showActive(program->num.window);
    }

    TempFolder folder;
    Boxes dialogs;
    ScriptedRandomSource random{{0, 1, 2, 3, 4, 5, 6, 7, 8}};
    Help help;
    std::unique_ptr<ui::QtProgram> program; // made last, so gone first
};

} // namespace ovrinda::test
