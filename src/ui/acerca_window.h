// The About window `Acerca`: the product's name, the emblem, version, date, credit line
// and two contact lines, over the background picture.
#pragma once

#include "fixed_dialog.h"

namespace ovrinda::ui {

class TAcerca : public FixedDialog {
public:
    explicit TAcerca(QWidget* owner);
};

} // namespace ovrinda::ui
