// SPDX-License-Identifier: GPL-3.0-or-later
// A writer killed at any moment must leave the statistics file whole: either the content
// before the write or the content after it, never a mix or a part.
#include "stats/atomic_file.h"
#include "stats/stats_file.h"
#include "stats/temporary_file.h"
#include "stats_test_helpers.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <csignal>
#include <random>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ovrinda {
namespace {

// Writes the two contents in turn until killed; says on `ready` once the first is written.
[[noreturn]] void keepWriting(const std::string& path, const StatsLines (&contents)[2], int ready) {
    try {
        WriteStatsFile(contents[0], path);
        const char byte = 1;
        if (write(ready, &byte, 1) != 1)
            _exit(3);
        for (unsigned round = 1;; ++round)
            WriteStatsFile(contents[round % 2], path);
    } catch (...) {
        _exit(2);
    }
}

TEST(StatsFileCrash, AKilledWriterLeavesOneWholeContent) {
    test::TempFolder folder;
    const std::string config = folder.file("config.dat");
    const StatsLines contents[2] = {test::allLines("1"), test::allLines("2222222222")};
    folder.write("config.dat", test::statsBytes(contents[0]));
    ASSERT_EQ(chmod(config.c_str(), 0640), 0);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause(0, 3000); // microseconds after the first write
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(ready[0]);
            keepWriting(config, contents, ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (started)
            usleep(static_cast<useconds_t>(pause(random)));
        kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the writer stopped by itself, status " << status;

        const std::string bytes = folder.read("config.dat");
        ASSERT_TRUE(bytes == test::statsBytes(contents[0]) ||
                    bytes == test::statsBytes(contents[1]))
            << "round " << round << ": '" << bytes << "'";
        StatsLines lines;
        ReadStatsFile(lines, config);
        ASSERT_TRUE(lines == contents[0] || lines == contents[1]) << "round " << round;
        struct stat info {};
        ASSERT_EQ(stat(config.c_str(), &info), 0);
        ASSERT_EQ(info.st_mode & 07777, 0640u) << "round " << round;
        // Besides the file, only what writes cut short left; nobody holds those any more.
        for (const std::string& name : test::entriesOf(folder.path()))
            ASSERT_TRUE(name == "config.dat" || name.starts_with("config.dat.tmp."))
                << "round " << round << ": " << name;
    }

    // Killed, their writers hold none of them any more.
    removeLeftoverTemporaries(
        config, [] { return false; }, 1000);
    EXPECT_EQ(test::entriesOf(folder.path()), std::vector<std::string>{"config.dat"});
}

} // namespace
} // namespace ovrinda
