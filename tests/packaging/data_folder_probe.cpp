// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the game in the launcher's test: the same start in the data folder as the
// program's first lines, then it prints where it ended up (and whose folder that is) and the
// arguments it got, and ends with status 7.
#include "platform/data_folder.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/stat.h>

int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN); // as the game does
    if (ovrinda::startInDataFolder())
        return 1;
    std::string arguments;
    for (int i = 1; i < argc; ++i)
        arguments += (i > 1 ? " " : "") + std::string(argv[i]);
    struct stat here {};
    stat(".", &here);
    std::printf("cwd=%s\nowner=%u\nargs=%s\n", std::filesystem::current_path().c_str(),
                static_cast<unsigned>(here.st_uid), arguments.c_str());
    return 7;
}
