#include "platform/errors.h"
#include "stats/stats_file.h"
#include "stats_test_helpers.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <csignal>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ovrinda {
namespace {

using test::entriesOf;
using test::linesOf;
using Names = std::vector<std::string>;

class WriteStatsFileTest : public ::testing::Test {
protected:
    mode_t modeOf(const std::string& path) const {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    }

    // The error text of a write that must fail.
    std::string failedWrite(const std::string& path) {
        try {
            WriteStatsFile(test::allLines("9"), path);
        } catch (const FileError& e) {
            return e.what();
        }
        return "no error";
    }

    test::TempFolder folder;
    const std::string config = folder.file("config.dat");
};

TEST_F(WriteStatsFileTest, WritesFifteenLinesWithCrLfAndNothingElse) {
    const StatsLines lines = {"1", "", " 7", "12 ", "5\n6", "-3", "",  "",
                              "",  "", "",   "",    "",     "",   "15"};
    WriteStatsFile(lines, config);
    EXPECT_EQ(folder.read("config.dat"), "1\r\n\r\n 7\r\n12 \r\n5\n6\r\n-3\r\n\r\n\r\n\r\n\r\n"
                                         "\r\n\r\n\r\n\r\n15\r\n");
    EXPECT_EQ(entriesOf(folder.path()), Names{"config.dat"});
}

struct GameSteps {
    const char* name;
    std::string before;
    std::vector<int> increments;
    std::string after;
};

std::string emptyLines(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "\r\n";
    return bytes;
}

// Read, increment and write as a game does: only the incremented lines change form.
TEST_F(WriteStatsFileTest, RewritesOnlyTheIncrementedLines) {
    const std::string twenty = test::numberedLines(20);
    const GameSteps cases[] = {
        {"zero file, 4-digit game lost",
         test::zeroStatsFile(),
         {1, 3},
         "1\r\n0\r\n1\r\n" + std::string(test::zeroStatsFile(), 9)},
        {"untouched lines keep their bytes",
         " 7\r\n 12\r\n+3\r\n007\r\n" + emptyLines(11),
         {2},
         " 7\r\n13\r\n+3\r\n007\r\n" + emptyLines(11)},
        {"three lines", "1\r\n2\r\n3\r\n", {1}, "2\r\n2\r\n3\r\n" + emptyLines(12)},
        {"more than fifteen lines",
         twenty,
         {15},
         "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n16\r\n"},
        {"LF alone", "5\n6\n", {}, "5\n6\n\r\n" + emptyLines(14)},
        {"CR without LF", "1\r2\r3\r", {3}, "1\r\n2\r\n4\r\n" + emptyLines(12)},
        {"Ctrl-Z", "1\r\n2\x1a\r\n3\r\n", {1}, "2\r\n2\r\n" + emptyLines(13)},
        {"empty file", "", {}, emptyLines(15)},
        {"largest counter",
         "2147483647\r\n" + emptyLines(14),
         {1},
         "2147483647\r\n" + emptyLines(14)},
    };
    for (const GameSteps& c : cases) {
        folder.write("config.dat", c.before);
        StatsLines lines;
        ReadStatsFile(lines, config);
        for (int line : c.increments)
            IncrementStat(lines, line);
        WriteStatsFile(lines, config);
        EXPECT_EQ(folder.read("config.dat"), c.after) << c.name;
    }
}

TEST_F(WriteStatsFileTest, CreatesAMissingFile) {
    WriteStatsFile(test::allLines("0"), config);
    EXPECT_EQ(folder.read("config.dat"), test::zeroStatsFile());
    EXPECT_NE(modeOf(config) & S_IRUSR, 0u);
}

TEST_F(WriteStatsFileTest, KeepsThePermissionBits) {
    for (mode_t mode : {0600, 0640, 0644, 0664, 0200}) {
        folder.write("config.dat", test::zeroStatsFile());
        ASSERT_EQ(chmod(config.c_str(), mode), 0);
        WriteStatsFile(test::allLines("1"), config);
        EXPECT_EQ(modeOf(config), mode) << std::oct << mode;
    }
}

// Root passes every permission check, so the owner's write bit alone marks a read-only file.
TEST_F(WriteStatsFileTest, LeavesAReadOnlyFileUntouched) {
    for (mode_t mode : {0444, 0400, 0000, 0555, 0466}) {
        folder.write("config.dat", test::zeroStatsFile());
        ASSERT_EQ(chmod(config.c_str(), mode), 0);
        EXPECT_EQ(failedWrite(config), "File access denied") << std::oct << mode;
        EXPECT_EQ(folder.read("config.dat"), test::zeroStatsFile()) << std::oct << mode;
        EXPECT_EQ(modeOf(config), mode);
        EXPECT_EQ(entriesOf(folder.path()), Names{"config.dat"});
        ASSERT_EQ(chmod(config.c_str(), 0644), 0);
    }
}

TEST_F(WriteStatsFileTest, RefusesAFolderInPlaceOfTheFile) {
    std::filesystem::create_directory(config);
    EXPECT_EQ(failedWrite(config), "File access denied");
    EXPECT_TRUE(std::filesystem::is_directory(config));
    EXPECT_TRUE(std::filesystem::is_empty(config));
    EXPECT_EQ(entriesOf(folder.path()), Names{"config.dat"});
}

TEST_F(WriteStatsFileTest, ReportsAMissingFolder) {
    EXPECT_EQ(failedWrite(folder.file("nowhere/config.dat")), "File not found");
}

// A file size limit makes the write fail halfway, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

TEST_F(WriteStatsFileTest, KeepsTheOldFileWhenTheDiskIsFull) {
    folder.write("config.dat", test::zeroStatsFile());
    {
        FileSizeLimit limit(16);
        EXPECT_EQ(failedWrite(config), "Disk full");
    }
    EXPECT_EQ(folder.read("config.dat"), test::zeroStatsFile());
    EXPECT_EQ(entriesOf(folder.path()), Names{"config.dat"});
}

TEST_F(WriteStatsFileTest, ReplacesTheTargetOfASymbolicLink) {
    folder.write("real.dat", test::zeroStatsFile());
    std::filesystem::create_symlink("real.dat", config);
    WriteStatsFile(test::allLines("3"), config);
    EXPECT_TRUE(std::filesystem::is_symlink(config));
    EXPECT_EQ(folder.read("real.dat"), test::statsBytes(test::allLines("3")));
    EXPECT_EQ(entriesOf(folder.path()), (Names{"config.dat", "real.dat"}));
}

pid_t finishedProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A killed writer leaves its file behind; the next write clears it, and only it.
TEST_F(WriteStatsFileTest, RemovesTheFilesOfWritersThatNoLongerRun) {
    const std::string gone = std::to_string(finishedProcess());
    const std::string dead = "config.dat.tmp." + gone + ".aB3dE9";
    const std::string running = "config.dat.tmp." + std::to_string(getpid()) + ".xY7zQ2";
    const Names others = {
        "config.dat.bak", "config.dat.tmp." + gone, "config.dat.tmp." + gone + ".aB3dE9x",
        "config.dat.tmp." + gone + "x.aB3dE9", "other.dat.tmp." + gone + ".aB3dE9"};
    folder.write("config.dat", test::zeroStatsFile());
    for (const std::string& name : others)
        folder.write(name, "keep");
    folder.write(dead, "half a");
    folder.write(running, "being written");

    WriteStatsFile(test::allLines("1"), config);

    EXPECT_FALSE(std::filesystem::exists(folder.file(dead)));
    EXPECT_EQ(folder.read(running), "being written");
    for (const std::string& name : others)
        EXPECT_EQ(folder.read(name), "keep") << name;
    EXPECT_EQ(folder.read("config.dat"), test::statsBytes(test::allLines("1")));
}

} // namespace
} // namespace ovrinda
