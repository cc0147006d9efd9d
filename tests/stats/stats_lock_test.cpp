// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics lock: what a wait comes to, which holders left behind are judged dead, and
// that a clean-up never removes what another holder's write may be making.
#include "platform/errors.h"
#include "stats/finished_game.h"
#include "stats/stats_lock.h"
#include "stats_test_helpers.h"
#include "support/stats_bytes.h"
#include "support/temp_folder.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ovrinda {
namespace {

using namespace std::chrono_literals;

TEST(StatsLock, TellsABusyLockFromOneTheFileSystemRefuses) {
    const struct {
        int error;
        LockAttempt attempt;
    } cases[] = {
        {EAGAIN, LockAttempt::Busy},    {EACCES, LockAttempt::Busy},
        {ENOLCK, LockAttempt::Refused}, {EBADF, LockAttempt::Refused},
        {EINVAL, LockAttempt::Refused}, {EOPNOTSUPP, LockAttempt::Refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lockAttemptOf(c.error), c.attempt) << c.error;
}

// No wait mends a file system without locks (an NFS mount without its lock manager): the
// write fails at the first try, without the busy pointer, naming the lock file.
TEST(StatsLock, FailsAtOnceWhereTheFileSystemRefusesLocks) {
    for (const int error : {ENOLCK, EBADF}) {
        int tries = 0;
        std::vector<bool> waits;
        const auto start = std::chrono::steady_clock::now();
        try {
            waitForLock(
                [&] {
                    ++tries;
                    errno = error;
                    return lockAttemptOf(error);
                },
                15000ms, [&waits](bool w) { waits.push_back(w); }, "config.dat.lock");
            ADD_FAILURE() << "locked";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), std::string("I/O error: ") + std::strerror(error) +
                                    " (lock file config.dat.lock): this game was not counted");
        }
        EXPECT_EQ(tries, 1) << error;
        EXPECT_EQ(waits, std::vector<bool>{}) << error;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << error;
    }
}

TEST(StatsLock, ABusyLockIsWaitedForThenReportedAsNotCounted) {
    int tries = 0;
    std::vector<bool> waits;
    try {
        waitForLock(
            [&] {
                ++tries;
                return LockAttempt::Busy;
            },
            50ms, [&waits](bool w) { waits.push_back(w); }, "config.dat.lock");
        ADD_FAILURE() << "locked";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Another window held the lock file config.dat.lock too long: this "
                               "game was not counted");
    }
    EXPECT_GT(tries, 1);
    EXPECT_EQ(waits, (std::vector<bool>{true, false}));
}

std::string replaced(std::string text, const std::string& key, const std::string& value) {
    const std::size_t start = text.find(key + " ");
    const std::size_t end = text.find('\n', start);
    return text.replace(start, end - start, key + " " + value);
}

// Field 22 of /proc/<pid>/stat, as the holder file names it.
std::string startOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number)
        fields >> field;
    return field;
}

std::string withoutField(std::string text, const std::string& key) {
    const std::size_t start = text.find(key + " ");
    return text.erase(start, text.find('\n', start) + 1 - start);
}

struct LeftHolder {
    const char* name;
    std::optional<std::string> text; // nothing: it cannot be read
    bool recordLockExcludes;         // where the waiter found it
    bool madeWithoutLinks;
    bool deadNow;
    std::chrono::milliseconds lease = holderLease;
};

// A holder file found in place: removed at once where the record lock decides or its process
// is known gone; any other only once the waiter watched it unchanged for the lease.
TEST(StatsLock, JudgesAHolderFileLeftInPlace) {
    const std::string self = holderTextOfThisProcess("aB3dE9xY7zQ2", false);
    const std::string selfExcluding = holderTextOfThisProcess("aB3dE9xY7zQ2", true);
    const pid_t zombie = fork();
    if (zombie == 0)
        _exit(0);
    usleep(100000); // ended, and left unwaited for until the end of the test
    const std::string otherMachine = replaced(self, "boot", "00000000-1111-2222-3333-444444444444");
    const std::string firstProcess = replaced(replaced(self, "pid", "1"), "start", startOf(1));
    const LeftHolder cases[] = {
        {"this process, taken where the record lock excludes, which the waiter holds now",
         selfExcluding, true, false, true},
        {"a sandboxed copy (another PID namespace) on the same disk",
         replaced(selfExcluding, "pidns", "4:1"), true, false, true},
        {"taken where the record lock excludes, met through FUSE", selfExcluding, false, false,
         false},
        {"taken through FUSE, met where the record lock excludes", otherMachine, true, false,
         false},
        {"an earlier text without the record lock's word",
         withoutField(selfExcluding, "recordlock"), true, false, false},
        {"this process through FUSE: it may be the holder", self, false, false, false},
        {"a live process that may not be the holder (pid 1 with its start)", firstProcess, false,
         false, false},
        {"a process of this machine that is gone",
         replaced(self, "pid", std::to_string(test::finishedProcess())), false, false, true},
        {"a process of this machine killed and not yet waited for",
         replaced(replaced(self, "pid", std::to_string(zombie)), "start", startOf(zombie)), false,
         false, true},
        {"a process id of this machine taken by another process since",
         replaced(self, "start", "1"), false, false, true},
        {"another PID namespace through FUSE", replaced(self, "pidns", "4:1"), false, false, false},
        {"another machine", otherMachine, false, false, false},
        {"a file that cannot be read", std::nullopt, true, false, false},
        // Linked into place whole: an unwritten file is nobody's, not a maker's at work.
        {"empty, linked", "", false, false, false},
        {"empty, made without links", "", false, true, false, unwrittenGrace},
        {"cut short, made without links", self.substr(0, 20), false, true, false, unwrittenGrace},
        {"not a holder's", std::string(4000, 'x') + "\n", true, true, false},
    };
    for (const LeftHolder& c : cases) {
        const HolderJudgement judged =
            judgeHolder(c.text, c.recordLockExcludes, c.madeWithoutLinks);
        EXPECT_EQ(judged.deadNow, c.deadNow) << c.name;
        if (!c.deadNow)
            EXPECT_EQ(judged.lease, c.lease) << c.name;
    }
    waitpid(zombie, nullptr, 0);
}

// By the waiter's own clock from the first time it saw the holder as it is: any change starts
// the watch again.
TEST(StatsLock, WatchesAHolderUnchangedByItsOwnClock) {
    HolderWatch watch;
    const auto start = std::chrono::steady_clock::time_point() + 100h;
    EXPECT_EQ(watch.unchangedFor("one", start), 0s);
    EXPECT_EQ(watch.unchangedFor("one", start + 7s), 7s);
    EXPECT_EQ(watch.unchangedFor("two", start + 8s), 0s);
    EXPECT_EQ(watch.unchangedFor("two", start + 20s), 12s);
    EXPECT_EQ(watch.unchangedFor("one", start + 21s), 0s);
}

struct PlantedHolder {
    const char* name;
    std::string text;
    mode_t mode;
    int secondsOld; // negative: dated ahead
    bool removedAtOnce;
};

// On this disk the record lock decides: a holder file taken under it is a leftover, whatever
// its time; any other is waited for, and a wait that runs out names the file to remove.
TEST(StatsLock, RemovesALeftHolderFileAtOnceOrNamesIt) {
    const std::string self = holderTextOfThisProcess("aB3dE9xY7zQ2", false);
    const std::string selfExcluding = holderTextOfThisProcess("aB3dE9xY7zQ2", true);
    const PlantedHolder cases[] = {
        {"left by a window of this disk", replaced(selfExcluding, "pid", "1"), 0600, 0, true},
        {"left by a sandboxed copy, dated an hour ahead", replaced(selfExcluding, "pidns", "4:1"),
         0600, -3600, true},
        {"of a process that is gone",
         replaced(self, "pid", std::to_string(test::finishedProcess())), 0600, 0, true},
        {"forged for a live process, dated an hour ahead",
         replaced(replaced(self, "pid", "1"), "start", startOf(1)), 0600, -3600, false},
        {"another machine's, an hour old", replaced(self, "boot", "x"), 0600, 3600, false},
        {"that cannot be read", selfExcluding, 0000, 0, false},
    };
    for (const PlantedHolder& c : cases) {
        if (c.mode == 0000 && geteuid() == 0)
            continue; // root reads it
        test::TempFolder folder;
        folder.write("config.dat", test::zeroStatsFile());
        const std::string holderFile = folder.file("config.dat.lock.holder");
        folder.write("config.dat.lock.holder", c.text);
        ASSERT_EQ(chmod(holderFile.c_str(), c.mode), 0);
        test::makeOlder(holderFile, c.secondsOld);
        StatsLock lock(folder.file("config.dat"));
        try {
            lock.lock(100ms);
            EXPECT_TRUE(c.removedAtOnce) << c.name << ": taken at once";
            lock.unlock();
            EXPECT_FALSE(std::filesystem::exists(holderFile)) << c.name;
        } catch (const FileError& e) {
            EXPECT_FALSE(c.removedAtOnce) << c.name << ": " << e.what();
            EXPECT_EQ(e.what(), "The lock's holder file " + holderFile +
                                    " stayed in place too long: this game was not counted "
                                    "(remove it once no window of the game is open)")
                << c.name;
            ASSERT_EQ(chmod(holderFile.c_str(), 0600), 0);
            EXPECT_EQ(folder.read("config.dat.lock.holder"), c.text) << c.name;
        }
    }
}

// A holder file that no window holds and none can judge at once (a text forged for a live
// process, dated ahead) costs one game at most: the watch goes on from one wait to the next,
// and the lease with the pause after a removal is shorter than the patience.
TEST(StatsLock, AHolderFileNoWindowHoldsCostsAWindowOneGameAtMost) {
    static_assert(holderLease + afterRemoval < statsLockPatience);
    test::TempFolder folder;
    folder.write("config.dat", test::zeroStatsFile());
    const std::string forged = replaced(
        replaced(holderTextOfThisProcess("aB3dE9xY7zQ2", false), "pid", "1"), "start", startOf(1));
    folder.write("config.dat.lock.holder", forged);
    test::makeOlder(folder.file("config.dat.lock.holder"), -3600);
    {
        StatsLock lock(folder.file("config.dat"));
        EXPECT_THROW(lock.lock(1s), FileError);
    }
    StatsLock lock(folder.file("config.dat"));
    lock.lock(statsLockPatience);
    lock.unlock();
    EXPECT_FALSE(std::filesystem::exists(folder.file("config.dat.lock.holder")));
}

// Stops `child`, which is traced, at the end of its next system call that makes a file
// with O_CREAT|O_EXCL; ends the test when it exits first.
void stopAfterExclusiveCreate(pid_t child) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    ASSERT_EQ(ptrace(PTRACE_SETOPTIONS, child, 0, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL), 0);
    bool creating = false;
    for (int signal = 0;;) {
        ASSERT_EQ(ptrace(PTRACE_SYSCALL, child, 0, signal), 0);
        signal = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the child ended before it made a file";
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info call{};
        ASSERT_GT(ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call), 0);
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY)
            creating = call.entry.nr == SYS_openat &&
                       (call.entry.args[2] & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL);
        else if (call.op == PTRACE_SYSCALL_INFO_EXIT && creating && call.exit.rval >= 0)
            return;
    }
}

// A maker stopped right after its first exclusive create, for longer than any grace: a
// waiter that takes the holder file meanwhile has it alone, and the maker, once it goes on,
// either waits for it or finds that it never held it; never both hold it.
TEST(StatsLock, AHolderStoppedWhileMakingItsFileKeepsTheLockOrNeverHadIt) {
    test::TempFolder folder;
    const std::string holderFile = folder.file("config.dat.lock.holder");
    const pid_t maker = fork();
    if (maker == 0) {
        ptrace(PTRACE_TRACEME, 0, 0, 0);
        raise(SIGSTOP);
        LockHolderFile holder(holderFile, folder.file("config.dat"), false);
        for (int tries = 0; tries < 5000; ++tries, usleep(1000)) {
            if (holder.tryTake() == LockAttempt::Taken) {
                const bool held = holder.held();
                holder.release();
                _exit(held ? 0 : 1);
            }
        }
        _exit(2);
    }
    stopAfterExclusiveCreate(maker);
    sleep(static_cast<unsigned>(
        std::chrono::duration_cast<std::chrono::seconds>(unwrittenGrace).count() + 1));
    LockHolderFile waiter(holderFile, folder.file("config.dat"), false);
    bool taken = false;
    for (int tries = 0; tries < 100 && !taken; ++tries, usleep(1000))
        taken = waiter.tryTake() == LockAttempt::Taken;
    ASSERT_EQ(ptrace(PTRACE_DETACH, maker, 0, 0), 0);
    usleep(300000);
    EXPECT_TRUE(!taken || waiter.held());
    waiter.release();
    int status = 0;
    ASSERT_EQ(waitpid(maker, &status, 0), maker);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it took a lock another holder had taken";
    // Nor is any text file left beside it.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// Where hard links are refused the holder file is made by an exclusive create: a holder that
// learnt so, and tries again while another holds the file, must not write over it.
TEST(StatsLock, WithoutHardLinksTheHolderFileIsMadeExclusively) {
    test::TempFolder folder;
    const std::string holderFile = folder.file("config.dat.lock.holder");
    const std::string config = folder.file("config.dat");
    const std::string result = test::inChild([&]() -> std::string {
        if (!test::failSystemCalls({SYS_link, SYS_linkat}, EPERM))
            return "no filter";
        LockHolderFile first(holderFile, config, false);
        if (first.tryTake() != LockAttempt::Taken)
            return "not taken while free";
        first.release();
        LockHolderFile second(holderFile, config, false);
        if (second.tryTake() != LockAttempt::Taken)
            return "not taken after its release";
        const bool takenTwice = first.tryTake() == LockAttempt::Taken;
        return takenTwice || !second.held() ? "taken by two" : "one holder";
    });
    EXPECT_EQ(result, "one holder");
}

// Whether `call` names the holder file: an open or a removal of it.
bool touchesHolderFile(const test::TracedChild& child, const __ptrace_syscall_info& call) {
    unsigned long long path = 0;
    if (call.entry.nr == SYS_openat || call.entry.nr == SYS_unlinkat)
        path = call.entry.args[1];
    else if (call.entry.nr == SYS_unlink)
        path = call.entry.args[0];
    return path && child.textAt(path).ends_with(".lock.holder");
}

// Between the judgement of a dead holder's file and its removal another window may take the
// lock, its own file then in place: the file is read again just before it is removed, and
// that window's file stays.
TEST(StatsLock, ADeadHoldersFileIsReadAgainJustBeforeItIsRemoved) {
    test::TempFolder folder;
    folder.write("config.dat", test::zeroStatsFile());
    const std::string holderFile = folder.file("config.dat.lock.holder");
    const std::string self = holderTextOfThisProcess("aB3dE9xY7zQ2", false);
    folder.write("config.dat.lock.holder",
                 replaced(self, "pid", std::to_string(test::finishedProcess())));
    test::TracedChild waiter([&folder] {
        StatsLock lock(folder.file("config.dat"));
        try {
            lock.lock(300ms);
        } catch (const FileError&) {
        }
    });
    int touches = 0;
    // The first is the judgement's read of the file; the next comes after the judgement.
    ASSERT_TRUE(waiter.runUntil([&](const __ptrace_syscall_info& call) {
        return touchesHolderFile(waiter, call) && ++touches == 2;
    }));
    const std::string another = holderTextOfThisProcess("another", false);
    folder.write("config.dat.lock.holder.new", another);
    std::filesystem::rename(folder.file("config.dat.lock.holder.new"), holderFile);
    ASSERT_TRUE(waiter.finish());
    ASSERT_TRUE(std::filesystem::exists(holderFile)) << "the other window's file was removed";
    EXPECT_EQ(folder.read("config.dat.lock.holder"), another);
}

// A waiter elsewhere that judged this holder dead took the lock: the write stops before its
// rename.
TEST(StatsLock, AHolderWhoseFileWasTakenOverKnowsIt) {
    test::TempFolder folder;
    StatsLock lock(folder.file("config.dat"));
    lock.lock(0ms);
    EXPECT_NO_THROW(lock.checkHeld());
    // As a waiter takes it: the file removed, and another made in its place.
    std::filesystem::remove(folder.file("config.dat.lock.holder"));
    folder.write("config.dat.lock.holder", holderTextOfThisProcess("another", true));
    try {
        lock.checkHeld();
        ADD_FAILURE() << "still held";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Another window took over the lock file " +
                                folder.file("config.dat.lock") + ": this game was not counted");
    }
    lock.unlock();
    EXPECT_TRUE(std::filesystem::exists(folder.file("config.dat.lock.holder")))
        << "another's holder file removed";
}

// After a write, the leftovers of killed writers go, unless another window holds the lock:
// its writer may be between making its temporary and locking it.
TEST(StatsLock, ACleanUpAfterAWriteWaitsForNoOtherHolder) {
    test::TempFolder folder;
    const std::string config = folder.file("config.dat");
    folder.write("config.dat", test::zeroStatsFile());
    folder.write("config.dat.tmp.aB3dE9xY7zQ2", "being written");
    StatsLock released(config);
    released.lock(0ms);
    released.unlock();
    {
        StatsLock other(config);
        other.lock(0ms);
        EXPECT_TRUE(released.heldElsewhere());
        removeLeftoversAfterWrite(released, config);
        EXPECT_TRUE(std::filesystem::exists(folder.file("config.dat.tmp.aB3dE9xY7zQ2")));
    }
    EXPECT_FALSE(released.heldElsewhere());
    removeLeftoversAfterWrite(released, config);
    EXPECT_EQ(test::entriesOf(folder.path()),
              (std::vector<std::string>{"config.dat", "config.dat.lock"}));
}

} // namespace
} // namespace ovrinda
