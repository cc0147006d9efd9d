// SPDX-License-Identifier: GPL-3.0-or-later
// The three windows built from in-memory controls, and a whole program around them:
// the game wired to its controls through the error dispatcher, as in the real program.
#pragma once

#include "engine/forms.h"
#include "engine/game.h"
#include "memory_platform.h"
#include "platform/error_dispatcher.h"

#include <memory>

#define OVRINDA_MEMORY_MEMBER(Type, name) Type name{scope};
#define OVRINDA_MEMORY_LABEL(name) OVRINDA_MEMORY_MEMBER(MemoryLabel, name)
#define OVRINDA_MEMORY_LIST(name) OVRINDA_MEMORY_MEMBER(MemoryListBox, name)
#define OVRINDA_MEMORY_EDIT(name) OVRINDA_MEMORY_MEMBER(MemoryEdit, name)
#define OVRINDA_MEMORY_BUTTON(name) OVRINDA_MEMORY_MEMBER(MemoryButton, name)
#define OVRINDA_MEMORY_MENU(name) MemoryMenuItem name;
#define OVRINDA_MEMORY_REF(name) name,

// clang-format off
namespace ovrinda::test {

struct MemoryNum {
    FocusScope scope;
    MemoryWindow Num;
    MemoryPicture Image2;
    OVRINDA_NUM_LABELS(OVRINDA_MEMORY_LABEL)
    OVRINDA_NUM_LISTS(OVRINDA_MEMORY_LIST)
    OVRINDA_NUM_EDITS(OVRINDA_MEMORY_EDIT)
    OVRINDA_NUM_BUTTONS(OVRINDA_MEMORY_BUTTON)
    OVRINDA_NUM_MENU(OVRINDA_MEMORY_MENU)

    MainForm form{Num, Image2, OVRINDA_NUM_LABELS(OVRINDA_MEMORY_REF)
                  OVRINDA_NUM_LISTS(OVRINDA_MEMORY_REF) OVRINDA_NUM_EDITS(OVRINDA_MEMORY_REF)
                  OVRINDA_NUM_BUTTONS(OVRINDA_MEMORY_REF) OVRINDA_NUM_MENU(OVRINDA_MEMORY_REF)};

    // The control that has the focus, or nullptr.
    const Control* focused() const { return scope.focused; }
};

struct MemoryEstadisticas {
    FocusScope scope;
    MemoryWindow Estadisticas;
    MemoryPicture Image1;
    OVRINDA_STATS_LABELS(OVRINDA_MEMORY_LABEL)

    StatsForm form{Estadisticas, Image1, OVRINDA_STATS_LABELS(OVRINDA_MEMORY_REF)};
};

struct MemoryAcerca {
    FocusScope scope;
    MemoryWindow Acerca;
    MemoryPicture Image1;
    MemoryPicture Image2;
    OVRINDA_ABOUT_LABELS(OVRINDA_MEMORY_LABEL)

    AboutForm form{Acerca, Image1, Image2, OVRINDA_ABOUT_LABELS(OVRINDA_MEMORY_REF)};
};

// clang-format on

// The program on the in-memory platform. Files are found under `folder`.
struct MemoryProgram {
    explicit MemoryProgram(const std::string& folder = ".",
                           std::vector<int> randomScript = {0, 1, 2, 3, 4, 5, 6, 7, 8});

    MemoryNum num;
    MemoryEstadisticas estadisticas;
    MemoryAcerca acerca;
    MemoryDialogs dialogs;
    ScriptedRandomSource random;
    MemoryHelpViewer help;
    ErrorDispatcher dispatcher{dialogs};
    std::unique_ptr<Game> game;

    const GameState& state() const { return game->state(); }
};

} // namespace ovrinda::test
