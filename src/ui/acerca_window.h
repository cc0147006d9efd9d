// SPDX-License-Identifier: GPL-3.0-or-later
// The About window `Acerca`: the product's name, the emblem, version, date, credit line
// and two contact lines, over the background picture.
#pragma once

#include "control_layout.h"
#include "fixed_dialog.h"

namespace ovrinda::ui {

class TAcerca : public FixedDialog {
public:
    explicit TAcerca(QWidget* owner);

    // The controls in the order in which they are laid on the window.
    static std::span<const ControlSpec> controlLayout();
};

} // namespace ovrinda::ui
