// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the statistics file tests.
#pragma once

#include "stats/stats_file.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <sys/ptrace.h>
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

// The names in `folder`, sorted.
inline std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended.
inline pid_t finishedProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// The numbers of the system calls `work` makes, run in a traced child; empty when the child
// could not be traced or did not end well.
inline std::vector<long> systemCallsOf(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, 0, 0);
        raise(SIGSTOP);
        work();
        _exit(0);
    }
    std::vector<long> calls;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status) ||
        ptrace(PTRACE_SETOPTIONS, child, 0, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0)
        return {};
    for (int signal = 0;;) {
        if (ptrace(PTRACE_SYSCALL, child, 0, signal) != 0 || waitpid(child, &status, 0) != child)
            return {};
        signal = 0;
        if (WIFEXITED(status))
            return WEXITSTATUS(status) == 0 ? calls : std::vector<long>{};
        if (!WIFSTOPPED(status))
            return {};
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info call{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) > 0 &&
            call.op == PTRACE_SYSCALL_INFO_ENTRY)
            calls.push_back(static_cast<long>(call.entry.nr));
    }
}

} // namespace ovrinda::test
