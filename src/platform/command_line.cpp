// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "message_language.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace ovrinda {

namespace {

using Texts = MessageText;

// English comes first and Spanish second, the order that in(spanish) picks from. The text carries
// its own final line break because fputs adds none.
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
// This and the next three are fragments: the program's name, the quotes and the line break are
// added where they are printed.
constexpr Texts unknownOption{"unrecognized option", "opción no reconocida"};
constexpr Texts extraOperand{"extra operand", "operando de más"};
constexpr Texts tryHelp{"try 'ovrinda --help'", "pruebe 'ovrinda --help'"};
constexpr Texts writeError{"write error", "error de escritura"};

enum class Own { Help, Version };

// The command's own long options, which may be shortened to any prefix that names one alone.
struct OwnOption {
    // Without dashes, since the caller strips them before the lookup.
    std::string_view name;
    Own option;
};
constexpr OwnOption ownOptions[] = {{"help", Own::Help}, {"version", Own::Version}};

// Qt 6.4's own options, as QApplication and its X11 platform take them off the command line,
// with one dash or two: a flag alone, or the value as the next argument or also after '='
// (Qt leaves "-reverse=1" or "-platform=xcb" on the command line, unread).
enum class QtValue { None, Apart, ApartOrJoined };
struct QtOption {
    std::string_view name;
    QtValue value;
};
constexpr QtOption qtOptions[] = {
    {"platform", QtValue::Apart},
    {"platformpluginpath", QtValue::Apart},
    {"platformtheme", QtValue::Apart},
    {"plugin", QtValue::Apart},
    {"qwindowgeometry", QtValue::Apart},
    {"qwindowicon", QtValue::Apart},
    {"qwindowtitle", QtValue::Apart},
    {"session", QtValue::Apart},
    {"display", QtValue::Apart},
    {"geometry", QtValue::Apart},
    {"title", QtValue::Apart},
    {"name", QtValue::Apart},
    {"visual", QtValue::Apart},
    {"style", QtValue::ApartOrJoined},
    {"stylesheet", QtValue::ApartOrJoined},
    {"qmljsdebugger", QtValue::ApartOrJoined},
    {"reverse", QtValue::None},
    {"widgetcount", QtValue::None},
    {"nograb", QtValue::None},
    {"dograb", QtValue::None},
};

// The argument is quoted as the user typed it, dashes included: "--foo" in English gives "ovrinda:
// unrecognized option '--foo'; try 'ovrinda --help'" and status 2.
CommandLineAnswer refusal(const char* what, const std::string& argument, bool spanish) {
    return {CommandLineAnswer::Action::Refuse,
            std::string("ovrinda: ") + what + " '" + argument + "'; " + tryHelp.in(spanish) + "\n",
            2};
}

// The own option `name` names in full or as the only one it begins, if any.
const OwnOption* ownOption(std::string_view name) {
    const OwnOption* found = nullptr;
    int beginning = 0;
    for (const OwnOption& option : ownOptions) {
        // A full name wins at once, even if it also began a longer one.
        if (option.name == name)
            return &option;
        // The empty name begins every option, so it must not count as a shortening.
        if (!name.empty() && option.name.starts_with(name)) {
            found = &option;
            ++beginning;
        }
    }
    // "hel" begins one name and finds help; "x" begins none and gives null, as would a prefix
    // shared by two names.
    return beginning == 1 ? found : nullptr;
}

// Full names only: "plat" finds nothing, so a shortened Qt option is refused.
const QtOption* qtOption(std::string_view name) {
    const auto* end = std::end(qtOptions);
    const auto* found = std::find_if(
        std::begin(qtOptions), end, [name](const QtOption& option) { return option.name == name; });
    return found == end ? nullptr : found;
}

} // namespace

// Reads from left to right and stops at the first argument that settles the answer: "--help junk"
// prints the help, "junk --help" is refused. The game starts only when every argument was a Qt
// option or its value, or a final "--".
CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments, bool spanish,
                                    const std::string& version) {
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& argument = arguments[k];
        // After "--" every argument is an operand, and the game takes none.
        if (argument == "--")
            return k + 1 < arguments.size()
                       ? refusal(extraOperand.in(spanish), arguments[k + 1], spanish)
                       : CommandLineAnswer{};
        // An empty argument and a lone "-" are operands too.
        if (argument.size() < 2 || argument[0] != '-')
            return refusal(extraOperand.in(spanish), argument, spanish);
        std::string_view name(argument);
        const bool twoDashes = name.starts_with("--");
        name.remove_prefix(twoDashes ? 2 : 1);
        // Own options need both dashes: "-help" goes on to the Qt table, which does not have it,
        // and is refused.
        if (twoDashes)
            if (const OwnOption* own = ownOption(name)) {
                if (own->option == Own::Help)
                    return {CommandLineAnswer::Action::Print, usage.in(spanish), 0};
                return {CommandLineAnswer::Action::Print,
                        "ovrinda " + version + "\n" + licence.in(spanish), 0};
            }
        const bool joinedValue = name.find('=') != std::string_view::npos;
        // Without '=' the find gives npos and substr keeps the whole name; "style=fusion" is
        // looked up as "style".
        const QtOption* qt = qtOption(name.substr(0, name.find('=')));
        if (!qt || (joinedValue && qt->value != QtValue::ApartOrJoined))
            return refusal(unknownOption.in(spanish), argument, spanish);
        // Nothing more to skip: the option takes no value or carries it after '='.
        if (qt->value == QtValue::None || joinedValue)
            continue;
        // An option whose value is missing at the end is refused like an unknown one.
        if (k + 1 == arguments.size())
            return refusal(unknownOption.in(spanish), argument, spanish);
        // The value is skipped unread, so in "-title --help" the second word is a title and prints
        // no help.
        ++k;
    }
    return {};
}

int answerCommandLine(int argc, char** argv, const std::string& version) {
    const bool spanish = spanishMessages();
    // With argc 0 the minimum keeps the start of the range from passing its end.
    const CommandLineAnswer answer = answerCommandLine(
        std::vector<std::string>(argv + std::min(argc, 1), argv + argc), spanish, version);
    switch (answer.action) {
    case CommandLineAnswer::Action::StartGame:
        return -1;
    // fputs may only fill the buffer, so the flush is needed for a failed write to show before the
    // status is chosen.
    case CommandLineAnswer::Action::Print:
        // An answer that did not reach its reader (a full disk, a closed pipe) is a failure.
        if (std::fputs(answer.text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
            // errno is turned into text before fprintf can change it.
            const std::string reason = systemErrorText(errno, spanish);
            std::fprintf(stderr, "ovrinda: %s: %s\n", writeError.in(spanish), reason.c_str());
            return 1;
        }
        break;
    case CommandLineAnswer::Action::Refuse:
        std::fputs(answer.text.c_str(), stderr);
        break;
    }
    return answer.status;
}

} // namespace ovrinda
