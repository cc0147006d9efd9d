// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window `Estadisticas`: the fifteen counters of the statistics file in
// three columns, one per digit mode. It only displays; the game fills it on every showing.
#pragma once

#include "control_layout.h"
#include "fixed_dialog.h"

namespace ovrinda::ui {

class TEstadisticas : public FixedDialog {
public:
    explicit TEstadisticas(QWidget* owner);

    // The controls in the order in which they are laid on the window.
    static std::span<const ControlSpec> controlLayout();
};

} // namespace ovrinda::ui
