// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the program's own messages on the terminal and in the boxes that show them
// (the command line's answers, a refused start): Spanish where the locale's language for
// messages is (LC_ALL, else LC_MESSAGES, else LANG beginning "es"), English otherwise. The
// game's own texts follow its language menu, not the locale.
#pragma once

#include <string>

namespace ovrinda {

// A message in both languages.
struct MessageText {
    const char* english;
    const char* spanish;
    const char* in(bool spanish) const { return spanish ? this->spanish : english; }
};

// Whether the environment's locale for messages is a Spanish one.
bool spanishMessages();

// The system's text for the error number `error`: in Spanish where it is asked for and the
// system has the locale's translations, in English otherwise.
std::string systemErrorText(int error, bool spanish);

} // namespace ovrinda
