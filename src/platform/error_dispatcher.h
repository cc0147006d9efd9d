// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the game's errors are caught: around every event handler.
#pragma once

#include "dialogs.h"
#include "errors.h"

#include <string>
#include <utility>

namespace ovrinda {

// The error box's text: a full stop is added when the text ends in a letter or digit.
std::string errorBoxText(const std::string& text);

class ErrorDispatcher {
public:
    explicit ErrorDispatcher(Dialogs& dialogs) : dialogs_(dialogs) {}

    // Runs a handler. A game error stops it where it was raised, is shown in the error
    // box, and returns to the caller; what the handler changed before stays changed.
    template <class Body> void run(Body&& handler) {
        try {
            std::forward<Body>(handler)();
        } catch (const Error& error) {
            dialogs_.showError(errorBoxText(error.what()));
        }
    }

    // The handler wrapped for a control's click or show event.
    template <class Handler> auto guard(Handler handler) {
        return [this, handler]() mutable { run(handler); };
    }

private:
    Dialogs& dialogs_;
};

} // namespace ovrinda
