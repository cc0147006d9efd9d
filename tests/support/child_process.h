// SPDX-License-Identifier: GPL-3.0-or-later
// Work run in a child process of a test: its result as a text, system calls made to fail, or
// the child traced and stopped at a system call, so that a test acts at an exact point of it.
#pragma once

#include <csignal>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ovrinda::test {

// `work` in a child process, which gives its result as a text; empty when it ended otherwise.
inline std::string inChild(const std::function<std::string()>& work) {
    int result[2];
    if (pipe(result) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(result[0]);
        const std::string text = work();
        _exit(write(result[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0
                                                                                              : 1);
    }
    close(result[1]);
    std::string text;
    char buffer[256];
    for (ssize_t count; (count = read(result[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(count));
    close(result[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

// From now on, every system call of `numbers` made by this process fails with `error` (a
// seccomp filter, for a child of the test: it cannot be taken back).
inline bool failSystemCalls(std::initializer_list<long> numbers, int error) {
    std::vector<sock_filter> program{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const long number : numbers) {
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(number), 0, 1));
        program.push_back(
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (error & SECCOMP_RET_DATA)));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// A child process that runs `work` traced, stopping where the test says, so that the test can
// act at an exact point of its work. Killed if it is still there at the end.
class TracedChild {
public:
    explicit TracedChild(const std::function<void()>& work) : pid_(fork()) {
        if (pid_ == 0) {
            ptrace(PTRACE_TRACEME, 0, 0, 0);
            raise(SIGSTOP);
            work();
            _exit(0);
        }
        int status = 0;
        traced_ =
            pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFSTOPPED(status) &&
            ptrace(PTRACE_SETOPTIONS, pid_, 0, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) == 0;
    }
    ~TracedChild() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    TracedChild(const TracedChild&) = delete;
    TracedChild& operator=(const TracedChild&) = delete;

    // Runs it to the entry of the next system call that `stopHere` accepts, where it stays
    // stopped; false when it ended first (or could not be traced).
    bool runUntil(const std::function<bool(const __ptrace_syscall_info&)>& stopHere) {
        for (int signal = 0; traced_ && !ended_;) {
            int status = 0;
            if (ptrace(PTRACE_SYSCALL, pid_, 0, signal) != 0 || waitpid(pid_, &status, 0) != pid_)
                return false;
            signal = 0;
            if (!WIFSTOPPED(status)) {
                ended_ = true;
                status_ = status;
                return false;
            }
            if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                signal = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
                continue;
            }
            __ptrace_syscall_info call{};
            if (ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof call, &call) > 0 &&
                call.op == PTRACE_SYSCALL_INFO_ENTRY && stopHere(call))
                return true;
        }
        return false;
    }
    // The text at `address` in its memory, up to PATH_MAX bytes.
    std::string textAt(unsigned long long address) const {
        std::string text(4096, '\0');
        const int memory = open(("/proc/" + std::to_string(pid_) + "/mem").c_str(), O_RDONLY);
        const ssize_t count =
            memory >= 0 ? pread(memory, text.data(), text.size(), static_cast<off_t>(address)) : -1;
        if (memory >= 0)
            close(memory);
        text.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        return text.substr(0, text.find('\0'));
    }
    // Lets it go on untraced to its end: whether it ended with status 0.
    bool finish() {
        if (!ended_) {
            if (!traced_ || ptrace(PTRACE_DETACH, pid_, 0, 0) != 0 ||
                waitpid(pid_, &status_, 0) != pid_)
                return false;
            ended_ = true;
        }
        return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
    }

private:
    pid_t pid_;
    bool traced_ = false;
    bool ended_ = false;
    int status_ = 0;
};

// The numbers of the system calls `work` makes, run in a traced child; empty when the child
// could not be traced or did not end well.
inline std::vector<long> systemCallsOf(const std::function<void()>& work) {
    std::vector<long> calls;
    TracedChild child(work);
    child.runUntil([&calls](const __ptrace_syscall_info& call) {
        calls.push_back(static_cast<long>(call.entry.nr));
        return false;
    });
    return child.finish() ? calls : std::vector<long>{};
}

} // namespace ovrinda::test
