// SPDX-License-Identifier: GPL-3.0-or-later
// Modal dialogs. Every box carries the application's title, the program file's name.
#pragma once

#include <filesystem>
#include <string>

namespace ovrinda {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message with one OK button.
    virtual void showMessage(const std::string& text) = 0;
    // Caption, one-line prompt, a field holding defaultText, OK and Cancel.
    // Returns the confirmed text, or the empty text when cancelled.
    virtual std::string inputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) = 0;
    // The error box: stop icon, one OK button, the text as given.
    virtual void showError(const std::string& text) = 0;
    // While busy, the pointer says that the program is working (a write waiting for
    // another window's).
    virtual void showBusy(bool busy) = 0;
};

// Hands the help document to a viewer and does not wait for it; reports nothing.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContents(const std::filesystem::path& helpFile) = 0;
};

} // namespace ovrinda
