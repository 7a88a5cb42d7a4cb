#pragma once
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

// Kills a child process at a chosen moment: the child runs `body`, which reports each
// completed unit of work (a save) by writing its number to `ackFd`. Traced, the child
// stops under ptrace before its first step, so the parent can let it run to any
// system call (entry or exit) and kill it with SIGKILL right there; where ptrace is
// refused the parent kills it at a random time instead.
namespace crashtest {

inline bool ReadAck(int fd, uint32_t& n) {
    size_t got = 0;
    while (got < sizeof n) {
        ssize_t r = ::read(fd, reinterpret_cast<char*>(&n) + got, sizeof n - got);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// For the child: reports unit n done; a parent that went away ends the child.
inline void WriteAck(int fd, uint32_t n) {
    if (::write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(1);
}

struct Child {
    pid_t pid = -1;
    int acks = -1; // read end of the child's reports

    // False when the system refuses tracing (the child is gone then). `body` never
    // returns in the child.
    bool Start(const std::function<void(int ackFd)>& body, bool traced) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid = ::fork();
        if (pid < 0) throw std::runtime_error("fork failed");
        if (pid == 0) {
            ::close(fds[0]);
            if (traced) {
                if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(77);
                ::raise(SIGSTOP);
            }
            body(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        acks = fds[0];
        if (!traced) return true;
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSTOPPED(status)) {
            ::close(acks);
            return false;
        }
        // The child dies with us, and system-call stops are told from signals.
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        return true;
    }

    // Runs a traced child to its next system-call stop; false when it is gone.
    bool Step() {
        int signal = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(signal))) != 0)
                return false;
            int status = 0;
            if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return false;
            if (WSTOPSIG(status) == (SIGTRAP | 0x80)) return true;
            signal = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
        }
    }

    // Kills the child and returns the newest unit it reported done (or `last`).
    uint32_t Kill(uint32_t last) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        for (uint32_t ack = 0; ReadAck(acks, ack);)
            last = ack;
        ::close(acks);
        return last;
    }
};

// How many system-call stops a traced child makes until it reported `units` units;
// 0 when tracing is refused.
inline int StopsUntil(const std::function<void(int ackFd)>& body, int units) {
    Child child;
    if (!child.Start(body, true)) return 0;
    ::fcntl(child.acks, F_SETFL, O_NONBLOCK);
    int stops = 0, acks = 0;
    while (acks < units && child.Step()) {
        ++stops;
        uint32_t ack = 0;
        while (::read(child.acks, &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack))
            ++acks;
    }
    child.Kill(0);
    return stops;
}

} // namespace crashtest
