// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ovrinda {

namespace {

// Decides from the arguments whether to start the game, print help or version, or refuse, and then
// prints the answer. The overload that takes a vector decides without printing; the one that takes
// argc and argv picks the language from the environment, calls it, writes the text to the right
// stream and returns the status.
struct Texts {
    const char* english;
    const char* spanish;
    // The parameter hides the field of the same name, hence this->.
    const char* in(bool spanish) const { return spanish ? this->spanish : english; }
};

constexpr Texts usage{
    "Usage: ovrinda [--help | --version]\n"
    "Opens Ovrinda, a code-breaking game with digits against the computer, in its data folder\n"
    "${XDG_DATA_HOME:-~/.local/share}/ovrinda. See the manual page ovrinda(6).\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n",
    "Uso: ovrinda [--help | --version]\n"
    "Abre Ovrinda, un juego de adivinar números de cifras contra el ordenador, en su carpeta\n"
    "de datos ${XDG_DATA_HOME:-~/.local/share}/ovrinda. Véase la página de manual ovrinda(6).\n"
    "\n"
    "  --help     muestra esta ayuda y termina\n"
    "  --version  muestra la versión y termina\n"};
constexpr Texts licence{"License GPLv3+: GNU GPL version 3 or later.\n",
                        "Licencia GPLv3+: GNU GPL versión 3 o posterior.\n"};
constexpr Texts unknownOption{"unrecognized option", "opción no reconocida"};
constexpr Texts extraOperand{"extra operand", "operando de más"};
constexpr Texts tryHelp{"try 'ovrinda --help'", "pruebe 'ovrinda --help'"};

// Qt's own options, which QApplication takes off the command line: those that take the next
// argument as their value, and those that stand alone.
constexpr std::array<std::string_view, 14> qtOptionsWithValue{
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "qmljsdebugger", "title"};
constexpr std::array<std::string_view, 5> qtFlags{"reverse", "widgetcount", "nograb", "dograb",
                                                  "sync"};

template <std::size_t N>
bool holds(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

CommandLineAnswer refusal(const char* what, const std::string& argument, bool spanish) {
    return {CommandLineAnswer::Action::Refuse,
            std::string("ovrinda: ") + what + " '" + argument + "'; " + tryHelp.in(spanish) + "\n",
            2};
}

// Accepts "es", "es_ES.UTF-8" and "es@euro", but not "est". The checks run from left to right, so
// a short string ends the test at its terminator.
bool isSpanish(const char* value) {
    return value && value[0] == 'e' && value[1] == 's' &&
           (value[2] == '\0' || value[2] == '_' || value[2] == '.' || value[2] == '@');
}

} // namespace

// Arguments are read in order and the first decisive one wins: "--help extra" prints the help,
// "extra --help" is refused.
CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments, bool spanish,
                                    const std::string& version) {
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        if (argument == "--help")
            return {CommandLineAnswer::Action::Print, usage.in(spanish), 0};
        if (argument == "--version")
            return {CommandLineAnswer::Action::Print,
                    "ovrinda " + version + "\n" + licence.in(spanish), 0};
        // An empty argument and a lone "-" are also refused as operands.
        if (argument.size() < 2 || argument[0] != '-')
            return refusal(extraOperand.in(spanish), argument, spanish);
        // Qt reads its options with one dash or two, and a value after '=' or apart.
        std::string_view name(argument);
        // Reduces the argument to the bare option name: "--style=fusion" becomes "style=fusion"
        // and then "style". Without '=' the find gives npos, and substr keeps the whole name.
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const bool joinedValue = name.find('=') != std::string_view::npos;
        name = name.substr(0, name.find('='));
        // An option that needs a value but comes last without one falls through to the refusal.
        if (holds(qtOptionsWithValue, name) && (joinedValue || k + 1 < arguments.size())) {
            // A separate value is skipped with its option, or the next round would refuse it as an
            // extra operand. It is not examined, so in "-style --help" the second word is the
            // value.
            k += joinedValue ? 0 : 1;
            continue;
        }
        // A flag takes no value, so "-reverse=1" is refused.
        if (holds(qtFlags, name) && !joinedValue)
            continue;
        return refusal(unknownOption.in(spanish), argument, spanish);
    }
    // The default answer is StartGame, reached with no arguments or only Qt's options.
    return {};
}

bool spanishMessages() {
    // The first variable that is set and not empty decides alone: LC_ALL=C gives English even when
    // LANG is es_ES. An empty one counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return isSpanish(value);
    return false;
}

int answerCommandLine(int argc, char** argv, const std::string& version) {
    // The minimum keeps the range valid when argc is 0: it is then empty, where argv + 1 would
    // start past its end.
    const CommandLineAnswer answer =
        answerCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                          spanishMessages(), version);
    switch (answer.action) {
    case CommandLineAnswer::Action::StartGame:
        // No answer uses -1 as its exit status (they are 0 and 2), so the caller can tell it
        // apart.
        return -1;
    case CommandLineAnswer::Action::Print:
        std::fputs(answer.text.c_str(), stdout);
        break;
    case CommandLineAnswer::Action::Refuse:
        std::fputs(answer.text.c_str(), stderr);
        break;
    }
    return answer.status;
}

} // namespace ovrinda
