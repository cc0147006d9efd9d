// SPDX-License-Identifier: GPL-3.0-or-later
// A step that must neither block nor read without end gets a few seconds: past them the
// test program ends at once, naming the step, instead of hanging until ctest's timeout
// (a read of a named pipe that blocks, a read of /dev/zero that fills the memory).
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace ovrinda::test {

class Deadline {
public:
    // Long enough for the slowest build (the sanitizers) to finish a step that works.
    static constexpr unsigned defaultSeconds = 10;

    explicit Deadline(const std::string& step, unsigned seconds = defaultSeconds) {
        std::snprintf(message(), messageSize, "\n%s: still running after %u s, given up\n",
                      step.c_str(), seconds);
        struct sigaction action {};
        action.sa_handler = [](int) {
            // Only async-signal-safe calls here.
            const ssize_t written = write(STDERR_FILENO, message(), std::strlen(message()));
            (void)written;
            _exit(124);
        };
        sigaction(SIGALRM, &action, nullptr);
        alarm(seconds);
    }
    ~Deadline() { alarm(0); }

    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    static constexpr std::size_t messageSize = 512;
    static char* message() {
        static char text[messageSize];
        return text;
    }
};

} // namespace ovrinda::test
