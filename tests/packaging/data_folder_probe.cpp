// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the game in the launcher's tests: the same start in the data folder as the
// program's first lines, then it prints where it ended up (and whose folder that is) and the
// arguments it got, and ends with status 7. With OVRINDA_PROBE_GAMES set it first plays games
// as the game does, by the lines of its standard input: "new" reads config.dat as New game
// does, "end" writes the finished game. It answers each line with "game=begun", "game=counted"
// or "game=" and the error, its lines joined by " | ".
#include "platform/data_folder.h"
#include "stats/finished_game.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include <sys/stat.h>

namespace {

std::string play(const std::string& step, ovrinda::StatsLines& stats) {
    try {
        if (step == "new") {
            ovrinda::ReadStatsFile(stats, ovrinda::defaultStatsFile);
            ovrinda::IncrementStat(stats, 1);
            return "begun";
        }
        stats = ovrinda::WriteFinishedGame(stats, 1, 2, ovrinda::defaultStatsFile);
        return "counted";
    } catch (const std::exception& error) {
        std::string text = error.what();
        for (std::size_t at; (at = text.find('\n')) != std::string::npos;)
            text.replace(at, 1, " | ");
        return text;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN); // as the game does
    if (ovrinda::startInDataFolder())
        return 1;
    ovrinda::StatsLines stats;
    if (std::getenv("OVRINDA_PROBE_GAMES"))
        for (std::string line; std::getline(std::cin, line);)
            std::cout << "game=" << play(line, stats) << std::endl;
    std::string arguments;
    for (int i = 1; i < argc; ++i)
        arguments += (i > 1 ? " " : "") + std::string(argv[i]);
    struct stat here {};
    stat(".", &here);
    std::printf("cwd=%s\nowner=%u\nargs=%s\n", std::filesystem::current_path().c_str(),
                static_cast<unsigned>(here.st_uid), arguments.c_str());
    return 7;
}
