// SPDX-License-Identifier: GPL-3.0-or-later
// Running part of a test in a child process: limits and privileges set there stay there, a
// part that hangs is stopped, and a part can be killed at any moment.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace ovrinda::test {

// The failed checks of the running test so far.
inline int failuresSoFar() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return 0;
    int failures = 0;
    for (int i = 0; i < test->result()->total_part_count(); ++i)
        failures += test->result()->GetTestPartResult(i).failed() ? 1 : 0;
    return failures;
}

// Runs `body` in a child process, which is stopped by SIGALRM after `seconds`. The child's
// checks report as usual; its exit code says whether any of them failed. Returns the status
// that waitpid gives.
inline int runInChild(const std::function<void()>& body, unsigned seconds = 60) {
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        alarm(seconds);
        const int failuresBefore = failuresSoFar();
        int code = 0;
        try {
            body();
            code = failuresSoFar() > failuresBefore ? 1 : 0;
        } catch (const std::exception& e) {
            std::cout << "the child stopped on an exception: " << e.what() << std::endl;
            code = 3;
        } catch (...) {
            code = 3;
        }
        std::cout.flush();
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

// How a child ended, in words.
inline std::string describeStatus(int status) {
    if (status == -1)
        return "could not be started";
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0
                   ? "passed"
                   : "failed (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? "hung and was stopped"
                                           : "died of signal " + std::to_string(WTERMSIG(status));
    return "ended with status " + std::to_string(status);
}

inline bool passed(int status) {
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace ovrinda::test
