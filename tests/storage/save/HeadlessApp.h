#pragma once
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Runs the headless app (built next to the tests) in a child process: to the end,
// with its output captured, or stopped under ptrace at any chosen system call and
// killed there with SIGKILL, as the file-storage crash test does with its saver;
// where ptrace is refused, killed at a chosen time instead.
namespace headless {

inline std::string RunnerPath() {
    return std::string(RUNNER_BINARY_DIR) + "/app/runner";
}

struct Result {
    int exitCode = -1;
    std::string output; // stdout
    std::string errors; // stderr: the engine log and the app's own complaints
};

// A null-terminated argument or environment list over the strings.
inline std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// The environment of this process with `changes` applied: "NAME=value" sets,
// a bare "NAME" removes.
inline std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool changed = false;
        for (const auto& change : changes)
            changed = changed || nameOf(change) == nameOf(entry);
        if (!changed) env.push_back(std::move(entry));
    }
    for (const auto& change : changes)
        if (change.find('=') != std::string::npos) env.push_back(change);
    return env;
}

// Runs the app to its end in `workingFolder` (this one when empty), with the
// environment changed as Environment says.
inline Result Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                  const std::string& workingFolder = {}) {
    std::vector<std::string> args{RunnerPath()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = Argv(args);
    std::vector<std::string> env = Environment(environment);
    std::vector<char*> envp = Argv(env);
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    std::FILE* errors = std::tmpfile(); // read once the app has ended: no second pipe to drain
    if (!errors) throw std::runtime_error("tmpfile failed");
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(::fileno(errors), 2);
        ::dup2(out[1], 1);
        ::close(out[0]);
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Result result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::rewind(errors);
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, errors)) > 0;)
        result.errors.append(buffer, n);
    std::fclose(errors);
    return result;
}

// Runs the app until its output holds `marker`, sends it `signal`, and returns
// how it ended with all it wrote to stdout.
inline Result SignalOnOutput(const std::vector<std::string>& arguments, const std::string& marker, int signal) {
    std::vector<std::string> args{RunnerPath()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = Argv(args);
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 2);
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Result result;
    bool sent = false;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        result.output.append(buffer, static_cast<size_t>(n));
        if (!sent && result.output.find(marker) != std::string::npos) {
            ::kill(pid, signal);
            sent = true;
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Whether this process may trace its children: refused under another tracer (a
// traced test run) and in locked-down sandboxes.
inline bool PtraceAllowed() {
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) ::_exit(::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The app run untraced and killed with SIGKILL `after` its start, by the wall
// clock; what ptrace does by system call where ptrace is refused.
inline void KillAfter(const std::vector<std::string>& arguments, std::chrono::nanoseconds after) {
    std::vector<std::string> args{RunnerPath()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = Argv(args);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    while (std::chrono::steady_clock::now() - start < after) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return; // ended first
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// The app under ptrace, stopped at its exec before its first instruction.
class Traced {
public:
    explicit Traced(const std::vector<std::string>& arguments) {
        std::vector<std::string> args{RunnerPath()};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv = Argv(args);
        // The leak checker of sanitizer builds cannot run under a tracer.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
        env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
        std::vector<char*> envp = Argv(env);
        m_pid = ::fork();
        if (m_pid < 0) throw std::runtime_error("fork failed");
        if (m_pid == 0) {
            int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(77);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        if (!WIFSTOPPED(status)) throw std::runtime_error("the app did not stop under ptrace");
        // The app dies with us, and system-call stops are told from signals.
        ::ptrace(PTRACE_SETOPTIONS, m_pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    }
    Traced(const Traced&) = delete;
    Traced& operator=(const Traced&) = delete;
    ~Traced() { Kill(); }

    // Runs to the next system-call stop (entry or exit); false once the app has ended.
    bool Step() {
        if (m_pid < 0) return false;
        int signal = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, m_pid, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(signal))) != 0)
                return Ended();
            int status = 0;
            if (::waitpid(m_pid, &status, 0) != m_pid) return Ended();
            if (!WIFSTOPPED(status)) { // the app has ended and is reaped
                m_pid = -1;
                return false;
            }
            if (WSTOPSIG(status) == (SIGTRAP | 0x80)) return true;
            signal = WSTOPSIG(status) == SIGSTOP || WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
        }
    }

    // Stops after `stops` system-call stops (or at the end) and kills the app there.
    void KillAt(int stops) {
        for (int i = 0; i < stops && Step(); ++i) {
        }
        Kill();
    }

    // How many stops the whole run makes.
    int CountStops() {
        int stops = 0;
        while (Step())
            ++stops;
        return stops;
    }

private:
    bool Ended() {
        Kill();
        return false;
    }
    void Kill() {
        if (m_pid < 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
};

} // namespace headless
