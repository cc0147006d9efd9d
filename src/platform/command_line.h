// SPDX-License-Identifier: GPL-3.0-or-later
// The command's own options, answered before anything else starts, as GNU programs answer
// them: --help and --version (or a prefix that names one alone, "--hel") on standard output,
// "--" the end of the options, anything else the game does not take as a one-line error on
// standard error with status 2, and an answer that cannot be written as "write error" with
// status 1. Their texts are in the language of message_language.h.
#pragma once

#include <string>
#include <vector>

namespace ovrinda {

// What the command line asks for, and what to print for it.
struct CommandLineAnswer {
    enum class Action { StartGame, Print, Refuse } action = Action::StartGame;
    std::string text; // for Print, standard output; for Refuse, standard error
    int status = 0;   // the exit status for Print and Refuse
};

// `arguments` without the program's name. Qt's own options (-platform NAME, -style NAME,
// -reverse, ...) start the game, which Qt then reads them for.
// `version` is what --version names.
CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments, bool spanish,
                                    const std::string& version);

// The answer for this process's arguments, printed; returns the exit status, or -1 to start
// the game.
int answerCommandLine(int argc, char** argv, const std::string& version);

} // namespace ovrinda
