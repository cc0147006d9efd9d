// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors.h"
#include "stats/stats_file.h"
#include "stats_test_helpers.h"
#include "support/deadline.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ovrinda {
namespace {

using test::linesOf;

// Tests of ReadStatsFile: bytes are written to a file in a temporary folder, read into a
// StatsLines, and the lines or the error are compared with what is expected. Tables of cases drive
// the line rules, the read limit and the failures, with the case's name printed on a mismatch. The
// failure cases fill the lines beforehand, so that a read that changes them before throwing is
// noticed. The retry test runs the read in a traced child process, to make the file appear between
// two opens.
class ReadStatsFileTest : public ::testing::Test {
protected:
    // Declared before config, whose initializer calls folder.file(): members are initialized in
    // the order of declaration.
    test::TempFolder folder;
    const std::string config = folder.file("config.dat");
};

struct ReadCase {
    const char* name;
    std::string bytes;
    StatsLines lines;
};

// Joined with + and not written inside a longer literal, where a hex escape takes in every hex
// digit that follows: "\x1a3" would be a single escape.
const std::string ctrlZ = "\x1a";

TEST_F(ReadStatsFileTest, FollowsTheLineRules) {
    const ReadCase cases[] = {
        {"fifteen zero lines", test::zeroStatsFile(), test::allLines("0")},
        {"three lines", "1\r\n2\r\n3\r\n", linesOf({"1", "2", "3"})},
        {"empty file", "", StatsLines{}},
        {"LF alone stays in the text", "1\n2\n3\n", linesOf({"1\n2\n3\n"})},
        {"CR without LF ends a line", "1\r2\r3\r", linesOf({"1", "2", "3"})},
        {"only one LF after a CR is skipped", "1\r\n\n2\r\n", linesOf({"1", "\n2"})},
        {"CR CR LF is an empty line", "1\r\r\n2\r\n", linesOf({"1", "", "2"})},
        {"last line without line end", "1\r\n2", linesOf({"1", "2"})},
        {"Ctrl-Z ends the text", "1\r\n2" + ctrlZ + "3\r\n4\r\n", linesOf({"1", "2"})},
        {"Ctrl-Z right after CR", "1\r" + ctrlZ + "\n2\r\n", linesOf({"1"})},
        {"Ctrl-Z first", ctrlZ + "1\r\n", StatsLines{}},
        {"blanks kept", " 7\r\n12 \r\n \r\n", linesOf({" 7", "12 ", " "})},
        {"8-bit and NUL bytes kept", std::string("a\0\xe9\r\n", 5),
         linesOf({std::string("a\0\xe9", 3)})},
        {"nothing after line 15 is read", test::numberedLines(20),
         linesOf(
             {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"})},
    };
    for (const ReadCase& c : cases) {
        folder.write("config.dat", c.bytes);
        StatsLines lines = test::allLines("old"); // every element is replaced
        ReadStatsFile(lines, config);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST_F(ReadStatsFileTest, ReadsLinesLongerThanOneBuffer) {
    const std::string longLine(10000, '7');
    folder.write("config.dat", longLine + "\r\n" + longLine + "\r\n");
    StatsLines lines;
    ReadStatsFile(lines, config);
    EXPECT_EQ(lines, linesOf({longLine, longLine}));
}

// Lines 1 to 15 that go on past the bound are no statistics file: an error, and the copy
// stays as it was (a shorter copy written back would lose counters). What comes after line
// 15 is never read, however long (here a sparse gigabyte).
TEST_F(ReadStatsFileTest, FailsWhenLinesOneToFifteenPassTheReadLimit) {
    const test::Deadline deadline("reading past the limit");
    struct OverTheLimit {
        const char* name;
        std::string bytes;
    };
    const std::string fifteen = [] {
        std::string bytes;
        for (int line = 1; line <= 15; ++line)
            bytes += std::to_string(line) + "\r\n";
        return bytes;
    }();
    const OverTheLimit cases[] = {
        {"a long second line", "1\r\n" + std::string(statsFileReadLimit, '7') + "\r\n3\r\n"},
        {"a valid counter after blanks",
         std::string(statsFileReadLimit - 6, ' ') + "7\r\n" + std::string(51, '\n') + "\r\n"},
        {"no line end at all", std::string(statsFileReadLimit + 1, '\0')},
        {"a fifteenth line without its end",
         std::string(fifteen, 0, fifteen.size() - 2) + std::string(statsFileReadLimit, '9')},
    };
    for (const OverTheLimit& c : cases) {
        folder.write("config.dat", c.bytes);
        StatsLines lines = linesOf({"kept"});
        try {
            ReadStatsFile(lines, config);
            ADD_FAILURE() << c.name << ": read";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "I/O error: File too large") << c.name;
        }
        EXPECT_EQ(lines, linesOf({"kept"})) << c.name;
    }

    // Up to the bound is read as always.
    const std::string longest(statsFileReadLimit - 4, '7');
    // Exactly the limit: 3 bytes for "1\r\n", limit - 4 sevens and the closing CR.
    folder.write("config.dat", "1\r\n" + longest + "\r");
    StatsLines lines;
    ReadStatsFile(lines, config);
    EXPECT_EQ(lines, linesOf({"1", longest}));

    folder.write("config.dat", fifteen);
    // Grows the 51 bytes to 1 GiB without writing the rest, which reads as NUL bytes.
    ASSERT_EQ(truncate(config.c_str(), off_t{1} << 30), 0);
    ReadStatsFile(lines, config);
    StatsLines numbers;
    for (int line = 1; line <= 15; ++line)
        numbers[static_cast<std::size_t>(line - 1)] = std::to_string(line);
    EXPECT_EQ(lines, numbers);
}

struct ReadFailure {
    const char* name;
    const char* path; // inside a fresh folder
    // A plain function pointer, so the lambdas in the table cannot capture and get the folder as
    // an argument.
    void (*arrange)(const test::TempFolder&);
    const char* message;
};

TEST(ReadStatsFileErrors, FailWithAFileErrorAndKeepTheCopy) {
    const auto nothing = [](const test::TempFolder&) {};
    const ReadFailure cases[] = {
        {"missing file", "config.dat", nothing, "File not found"},
        {"missing folder", "nowhere/config.dat", nothing, "File not found"},
        {"a link whose target is missing (a disk that is out)", "config.dat",
         [](const test::TempFolder& f) {
             std::filesystem::create_symlink(f.file("out/config.dat"), f.file("config.dat"));
         },
         "File not found"},
        {"folder in place of the file", "config.dat",
         [](const test::TempFolder& f) { std::filesystem::create_directory(f.file("config.dat")); },
         "File access denied"},
    };
    for (const ReadFailure& c : cases) {
        // A new folder for each case, since several put something different at the same name,
        // config.dat.
        test::TempFolder folder;
        c.arrange(folder);
        StatsLines lines = test::allLines("5");
        try {
            ReadStatsFile(lines, folder.file(c.path));
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
        EXPECT_EQ(lines, test::allLines("5")) << c.name;
    }
}

// Another window replaces the file by renaming a new one over it, and through a FUSE mount the
// name may be missing for an instant then: a read that does not find the file tries again, a
// bounded number of times. Here the file appears just after the first try missed it.
TEST(ReadStatsFileErrors, TriesAgainForAFileThatIsBeingReplaced) {
    test::TempFolder folder;
    const std::string config = folder.file("config.dat");
    // The exit status carries the result out of the child: 0 for the expected line, 1 for a
    // FileError, 2 for other content. Changes to lines there are not seen by the test.
    test::TracedChild reader([&config] {
        StatsLines lines;
        try {
            ReadStatsFile(lines, config);
        } catch (const FileError&) {
            _exit(1);
        }
        _exit(lines[0] == "7" ? 0 : 2);
    });
    const auto opensConfig = [&reader, &config](const __ptrace_syscall_info& call) {
        return call.entry.nr == SYS_openat && reader.textAt(call.entry.args[1]) == config;
    };
    ASSERT_TRUE(reader.runUntil(opensConfig)) << "the read never opened the file";
    // The child was stopped on entry to its first open, so this call lets that open run and miss
    // the file, then stops before the second one. The file written next is therefore there when
    // the second open runs.
    ASSERT_TRUE(reader.runUntil(opensConfig)) << "a missing file was not tried again";
    folder.write("config.dat", "7\r\n");
    EXPECT_TRUE(reader.finish()) << "the file that appeared was not read";

    // A file that is really missing: "File not found" after the tries.
    const std::vector<long> calls = test::systemCallsOf([&config] {
        StatsLines lines;
        try {
            ReadStatsFile(lines, config + ".missing");
        } catch (const FileError&) {
            return;
        }
        _exit(1);
    });
    // Counts every openat of the child, whatever its path. A read that succeeds exits with 1,
    // which leaves calls empty and fails here too.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), SYS_openat), statsFileOpenAttempts);
}

} // namespace
} // namespace ovrinda
