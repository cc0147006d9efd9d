// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/errors.h"
#include "stats/atomic_file.h"
#include "stats/stats_file.h"
#include "stats/temporary_file.h"
#include "stats_test_helpers.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ovrinda {
namespace {

using test::entriesOf;
using test::linesOf;
using Names = std::vector<std::string>;

// Checks what WriteStatsFile puts on disk and which files removeLeftoverTemporaries deletes. Tests
// prepare config.dat in their own temporary folder, call one of the two functions, then compare
// bytes, permission bits or the folder's list of names, where a temporary left behind shows as an
// extra entry. Failures are compared as error text through failedWrite. Two helper classes arrange
// what plain files can't: a file size limit for the whole process, and a second process that holds
// a lock. Both undo their work in their destructors, so their scope decides how long the condition
// lasts.
class WriteStatsFileTest : public ::testing::Test {
protected:
    // The mask drops the file type bits that st_mode also carries, so the result compares directly
    // with a value given to chmod.
    mode_t modeOf(const std::string& path) const {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    }

    // The error text of a write that must fail.
    std::string failedWrite(const std::string& path) {
        // A write that wrongly succeeds gives "no error", which then shows up in the failed
        // comparison. An exception of another type isn't caught here and fails the test by itself.
        try {
            WriteStatsFile(test::allLines("9"), path);
        } catch (const FileError& e) {
            return e.what();
        }
        return "no error";
    }

    test::TempFolder folder;
    // Must stay below `folder`: members are initialised in the order of declaration, and this one
    // calls folder.file.
    const std::string config = folder.file("config.dat");
};

TEST_F(WriteStatsFileTest, WritesFifteenLinesWithCrLfAndNothingElse) {
    // The fifth line holds an LF of its own. It is written as it stands, so the file has fifteen
    // CR LF pairs and one lone LF.
    const StatsLines lines = {"1", "", " 7", "12 ", "5\n6", "-3", "",  "",
                              "",  "", "",   "",    "",     "",   "15"};
    WriteStatsFile(lines, config);
    EXPECT_EQ(folder.read("config.dat"), "1\r\n\r\n 7\r\n12 \r\n5\n6\r\n-3\r\n\r\n\r\n\r\n\r\n"
                                         "\r\n\r\n\r\n\r\n15\r\n");
    EXPECT_EQ(entriesOf(folder.path()), Names{"config.dat"});
}

// `increments` holds line numbers counted from 1, so {2} turns the second line's 12 into 13;
// `after` is the whole file expected.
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
    // Only CR ends a line when reading: "5\n6\n" is a single line, so fourteen empty ones follow
    // it. Ctrl-Z ends the text: the 2 before it is kept, the 3 after it is lost, and thirteen
    // empty lines make up fifteen. Lines past the fifteenth are dropped. The largest int stays as
    // it is instead of wrapping round.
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
        // Made anew for each case, so no line of the case before can reach this one's output.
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
    // 0664 has the group's write bit, which the common umask 022 would take from a newly created
    // file, so the mode has to be set explicitly to come out equal.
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
        EXPECT_EQ(modeOf(config), mode);
        EXPECT_EQ(entriesOf(folder.path()), Names{"config.dat"});
        ASSERT_EQ(chmod(config.c_str(), 0644), 0); // readable again for a runner who is not root
        EXPECT_EQ(folder.read("config.dat"), test::zeroStatsFile()) << std::oct << mode;
    }
}

TEST_F(WriteStatsFileTest, RefusesAFolderInPlaceOfTheFile) {
    // A folder now has the file's name. The checks below also look inside it, in case a temporary
    // was put there.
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
    // By default SIGXFSZ ends the process, so it is ignored before the limit drops; a write past
    // the limit then returns an error. Lowering just the soft limit lets the destructor raise it
    // again without privileges.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse: the limit goes up while the signal is still ignored.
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
        // Fifteen lines of "9" and CR LF take 45 bytes, so 16 stop the write partway. The inner
        // block lifts the limit before the results are checked.
        FileSizeLimit limit(16);
        EXPECT_EQ(failedWrite(config), "Disk full");
    }
    EXPECT_EQ(folder.read("config.dat"), test::zeroStatsFile());
    EXPECT_EQ(entriesOf(folder.path()), Names{"config.dat"});
}

TEST_F(WriteStatsFileTest, ReplacesTheTargetOfASymbolicLink) {
    folder.write("real.dat", test::zeroStatsFile());
    // The link's target is relative and so resolved from the link's own folder. Renaming a new
    // file over the link would turn config.dat into a regular file and leave real.dat with its old
    // bytes.
    std::filesystem::create_symlink("real.dat", config);
    WriteStatsFile(test::allLines("3"), config);
    EXPECT_TRUE(std::filesystem::is_symlink(config));
    EXPECT_EQ(folder.read("real.dat"), test::statsBytes(test::allLines("3")));
    EXPECT_EQ(entriesOf(folder.path()), (Names{"config.dat", "real.dat"}));
}

// A live writer seen from another PID namespace: its process id means nothing here (the
// name may hold any id, or none), but it holds the lock on its file until told to stop.
class LockingWriter {
public:
    // The child opens and locks the file, then reports 1 or 0 through the `ready` pipe. The
    // constructor waits for that byte, so locked() is settled once it returns.
    explicit LockingWriter(const std::string& path) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(stop_) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            const int fd = open(path.c_str(), O_RDWR);
            // Zeroed fields matter: start and length 0 cover the whole file, and an open file
            // description lock requires l_pid to be 0.
            struct flock range {};
            range.l_type = F_WRLCK;
            range.l_whence = SEEK_SET;
            const char byte = fd >= 0 && fcntl(fd, F_OFD_SETLK, &range) == 0 ? 1 : 0;
            // The child must drop its own copy of the writing end, or its read below would never
            // see the end of the pipe.
            close(stop_[1]);
            if (write(ready[1], &byte, 1) != 1)
                _exit(1);
            char ignored;
            // Blocks until the parent closes its end. The lock lasts as long as the descriptor,
            // which closes when the child exits.
            while (read(stop_[0], &ignored, 1) > 0) {
            }
            _exit(0);
        }
        // With this end closed, a child that dies before reporting gives an end of file here
        // instead of a wait without end.
        close(ready[1]);
        close(stop_[0]);
        char byte = 0;
        locked_ = read(ready[0], &byte, 1) == 1 && byte == 1;
        close(ready[0]);
    }
    ~LockingWriter() { stop(); }

    bool locked() const { return locked_; }
    void stop() {
        // Covers a fork that failed or never happened, and the destructor's second call after a
        // test has already called stop().
        if (child_ <= 0)
            return;
        // Closing the pipe ends the child's read, and the wait makes sure its lock is gone before
        // stop() returns.
        close(stop_[1]);
        waitpid(child_, nullptr, 0);
        child_ = 0;
    }

private:
    int stop_[2] = {-1, -1};
    pid_t child_ = 0;
    bool locked_ = false;
};

// A killed writer leaves its file behind; a clean-up removes it once no writer holds it,
// however old a held one is (its writer may be stopped) and however young a free one.
TEST_F(WriteStatsFileTest, RemovesOnlyTheTemporariesThatNobodyHolds) {
    const std::string gone = std::to_string(test::finishedProcess());
    struct Leftover {
        std::string name;
        bool removed;
    };
    const Leftover leftovers[] = {
        {"config.dat.tmp.aB3dE9xY7zQ2", true},
        {"config.dat.tmp." + gone + ".aB3dE9", true},
        {"config.dat.tmp.x", true},
        {"config.dat.bak", false},
        {"config.dat.lock", false},
        {"other.dat.tmp.aB3dE9xY7zQ2", false},
    };
    folder.write("config.dat", test::zeroStatsFile());
    for (const Leftover& l : leftovers)
        folder.write(l.name, "half a");
    // The name carries the id of an ended process and the file is made old, so the lock alone can
    // save it.
    const std::string live = "config.dat.tmp." + gone + ".xY7zQ2";
    folder.write(live, "being written");
    test::makeOlder(folder.file(live), 3600);
    // This folder and the link below match the temporaries' names but aren't regular files, so
    // both must stay. The link's target is checked too, in case the link was followed.
    std::filesystem::create_directory(folder.file("config.dat.tmp.folder"));
    std::filesystem::create_symlink("config.dat.bak", folder.file("config.dat.tmp.link"));

    LockingWriter writer(folder.file(live));
    ASSERT_TRUE(writer.locked());
    // A writer may be between making its file and locking it: nothing goes.
    removeLeftoverTemporaries(
        config, [] { return true; }, 1000);
    for (const Leftover& l : leftovers)
        EXPECT_TRUE(std::filesystem::exists(folder.file(l.name))) << l.name;

    removeLeftoverTemporaries(
        config, [] { return false; }, 1000);
    for (const Leftover& l : leftovers)
        EXPECT_EQ(std::filesystem::exists(folder.file(l.name)), !l.removed) << l.name;
    EXPECT_EQ(folder.read(live), "being written");
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("config.dat.tmp.folder")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("config.dat.tmp.link")));
    EXPECT_EQ(folder.read("config.dat.bak"), "half a");

    // Its writer gone, the file is one more leftover.
    writer.stop();
    removeLeftoverTemporaries(
        config, [] { return false; }, 1000);
    EXPECT_FALSE(std::filesystem::exists(folder.file(live)));
}

// A folder full of leftovers costs each clean-up only its share; each one goes on where the
// last stopped, round the folder again once it reaches its end.
TEST_F(WriteStatsFileTest, CleansUpABoundedShareOfTheFolderEachTime) {
    for (int i = 0; i < 30; ++i)
        folder.write("config.dat.tmp.left" + std::to_string(i), "");
    for (int i = 0; i < 50; ++i)
        folder.write("other" + std::to_string(i), "");
    std::size_t before = entriesOf(folder.path()).size();
    // The folder starts with 30 + 50 = 80 entries. At 8 a call one round takes ten calls, and the
    // cap of twelve leaves two to spare; a clean-up that started from the same place each time
    // would run into it.
    for (int call = 0; before > 50; ++call) {
        ASSERT_LT(call, 12) << "the clean-ups went over the same entries";
        removeLeftoverTemporaries(
            config, [] { return false; }, 8);
        const std::size_t after = entriesOf(folder.path()).size();
        // No call may remove more than its share: from 80 entries, at least 72 must remain.
        ASSERT_GE(after + 8, before);
        before = after;
    }
}

// Some FUSE clients die on a seek of a folder followed by a read of it (sshfs 3.7): a clean-up
// that goes on where the last one stopped reads the folder afresh, and never seeks it.
TEST_F(WriteStatsFileTest, GoesOnWhereTheLastCleanUpStoppedWithoutSeekingTheFolder) {
    for (int i = 0; i < 200; ++i)
        folder.write("config.dat.tmp.left" + std::to_string(i), "");
    const std::vector<long> calls = test::systemCallsOf([this] {
        for (int call = 0; call < 3; ++call)
            removeLeftoverTemporaries(
                config, [] { return true; }, 64);
    });
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), SYS_lseek), 0);
    EXPECT_GE(std::count(calls.begin(), calls.end(), SYS_getdents64), 3);
    // Entries looked at are not looked at again before the folder's end (".." and "." are
    // looked at too).
    for (int call = 0; call < 3; ++call)
        removeLeftoverTemporaries(
            config, [] { return false; }, 64);
    EXPECT_LE(test::entriesOf(folder.path()).size(), 200u - 3 * 64 + 2)
        << "went over entries again";
}

// A device or a pipe named as a temporary is never opened: an open alone may act on a
// device, and here a writer waiting at the pipe would be let go.
TEST_F(WriteStatsFileTest, NeverOpensAPipeOrADeviceNamedAsATemporary) {
    const std::string pipe = folder.file("config.dat.tmp.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Making a device node takes root, so the device is tested just when the test runs as root.
    if (geteuid() == 0)
        ASSERT_EQ(mknod(folder.file("config.dat.tmp.null").c_str(), S_IFCHR | 0600, makedev(1, 3)),
                  0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Ends the child if no reader ever comes, so the final waitpid can't hang.
        alarm(20);
        const int fd = open(pipe.c_str(), O_WRONLY); // waits for a reader
        _exit(fd >= 0 ? 0 : 1);
    }
    // Gives the child time to reach its blocking open before the clean-up runs.
    usleep(100000);
    removeLeftoverTemporaries(
        config, [] { return false; }, 1000);
    usleep(100000);
    // With WNOHANG, 0 means the child is still waiting. Had the clean-up opened the pipe, the
    // child would have exited and its id would come back.
    EXPECT_EQ(waitpid(writer, nullptr, WNOHANG), 0) << "the pipe was opened";
    // A non-blocking open for reading succeeds at once and lets the child's open return, so it can
    // be collected.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    waitpid(writer, nullptr, 0);
    close(reader);
    EXPECT_TRUE(std::filesystem::exists(pipe));
    if (geteuid() == 0)
        EXPECT_TRUE(std::filesystem::exists(folder.file("config.dat.tmp.null")));
}

} // namespace
} // namespace ovrinda
