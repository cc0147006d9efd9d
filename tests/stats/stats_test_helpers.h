// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the statistics file tests.
#pragma once

#include "stats/stats_file.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace ovrinda::test {

// The given first lines, the rest empty.
inline StatsLines linesOf(std::initializer_list<std::string> first) {
    StatsLines lines;
    std::size_t i = 0;
    for (const std::string& text : first)
        lines.at(i++) = text;
    return lines;
}

inline StatsLines allLines(const std::string& text) {
    StatsLines lines;
    lines.fill(text);
    return lines;
}

// The id of a process that has ended.
inline pid_t finishedProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

} // namespace ovrinda::test
