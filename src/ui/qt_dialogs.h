// SPDX-License-Identifier: GPL-3.0-or-later
// Message, input and error boxes on Qt, titled with the application's name, which Qt
// takes from the program file's name.
#pragma once

#include "platform/dialogs.h"

namespace ovrinda::ui {

// Each box is modal and centred over the window the user is working in.
class QtDialogs : public Dialogs {
public:
    void showMessage(const std::string& text) override;
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    void showError(const std::string& text) override;
    void showBusy(bool busy) override;
};

} // namespace ovrinda::ui
