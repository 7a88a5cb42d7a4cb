// The built headless game as a user meets it: what its command line refuses before
// anything is written, how it ends, the data folder it holds and the report it
// writes.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "SavedGame.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Json.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "startup/bundles/AssetBundleCache.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

using runnertest::ReadText;
using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;

class Launch : public ::testing::Test {
protected:
    void SetUp() override { data = folder / "data"; }
    void TearDown() override { runnertest::UnloadSave(); }

    // Starts the game with the arguments; its output and errors go to files of the test.
    pid_t Start(std::vector<std::string> args) { return runnertest::SpawnRunner(std::move(args), out(), err()); }
    static int Wait(pid_t pid) { return runnertest::ExitStatus(pid); }
    // The exit status of one launch, or -1.
    int Run(std::vector<std::string> args) { return Wait(Start(std::move(args))); }
    std::string Output() const { return ReadText(out()); }
    std::string Errors() const { return ReadText(err()); }
    fs::path out() const { return folder / "out.txt"; }
    fs::path err() const { return folder / "err.txt"; }

    const TempFolder temp{"runner-launch"};
    const fs::path folder = temp.path();
    fs::path data;
};

bool Printable(const std::string& text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\n') || c >= 0x7F) return false;
    return true;
}

// Whatever the command line holds that the session would trip over is refused with 2
// and a message naming it, before the data folder is made or touched.
TEST_F(Launch, ABadCommandLineIsRefusedBeforeAnythingIsWritten) {
    std::ofstream(folder / "bad.txt") << "120:right\n150:sideways\n";
    std::ofstream(folder / "empty.txt");
    std::ofstream(folder / "blank.txt") << "\n  \n\r\n";
    {
        std::ofstream binary(folder / "binary.bin", std::ios::binary);
        const char bytes[] = {'\x7F', 'E', 'L', 'F', '\x02', '\x01', '\x00', '\xFF', '\x1B', '[', '2', 'J', '\n'};
        binary.write(bytes, sizeof bytes);
    }
    fs::create_directories(folder / "a-folder");
    // A link to nothing, whose target's folder is there: the report would be made
    // wherever the link points, or the link replaced.
    fs::create_symlink(folder / "elsewhere.json", folder / "dangling.json");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a bad script entry", {"--script", "120:right,oops"}, "--script: bad script entry 'oops'"},
        {"a blank script", {"--script", " "}, "--script: the script is empty"},
        {"a bad line of a script file", {"--input", (folder / "bad.txt").string()}, "bad.txt: line 2: not a script"},
        {"an empty script file", {"--input", (folder / "empty.txt").string()}, "holds no script"},
        {"a blank script file", {"--input", (folder / "blank.txt").string()}, "holds no script"},
        {"a binary file", {"--input", (folder / "binary.bin").string()}, "binary.bin: line 1: not a script line"},
        {"a report into a missing folder",
         {"--runs", "1", "--report", (folder / "missing" / "r.json").string()},
         "does not exist"},
        {"a report onto a folder", {"--runs", "1", "--report", (folder / "a-folder").string()}, "not a regular file"},
        {"a report onto a device", {"--runs", "1", "--report", "/dev/null"}, "not a regular file"},
        {"a report onto a link to nothing",
         {"--runs", "1", "--report", (folder / "dangling.json").string()},
         "a link to nothing"},
        {"a negative count", {"--runs", "-1"}, "'-1' is not between 1 and 1000"},
        {"a negative frame count", {"--frames", "-1"}, "is not between 0 and"},
        {"seconds past the most", {"--seconds", "1e10"}, "--seconds: '1e10' is not between 0 and 1000000000\n"},
        {"an API level past the most", {"--android-api", "100"}, "--android-api: '100' is not between 1 and 99\n"},
        {"logins past the most", {"--social-logins", "11"}, "--social-logins: '11' is not between 1 and 10\n"},
        {"an operand after --", {"--frames", "1", "--", "extra"}, "unexpected argument 'extra'"},
        {"an unknown product to buy", {"--buy", "com.example.nothing"}, "unknown product id 'com.example.nothing'"},
        {"a day that does not exist", {"--date", "2027-02-29"}, "'2027-02-29' is no UTC date"},
        {"a time without its zone", {"--date", "2027-01-02T12:00:00"}, "is no UTC date"},
        {"an hour past the day", {"--date", "2027-01-02T24:00:00Z"}, "is no UTC date"},
        {"a date before 1970", {"--date", "1969-12-31"}, "is no UTC date"},
        {"a date in another form", {"--date", "02.01.2027"}, "is no UTC date"},
        {"a version with a letter", {"--bundle-version", "1.x"}, "--bundle-version: not a version"},
        {"a version with an empty part", {"--bundle-version", "1..0"}, "not a version"},
        {"a version of five numbers", {"--bundle-version", "1.2.3.4.5"}, "not a version"},
        {"the welcome pack without runs", {"--welcome-pack"}, "--welcome-pack requires --runs"},
        {"a language no culture names", {"--language", "xx"}, "--language xx names no known language"},
        {"the anniversary video without runs", {"--anniversary-video"}, "--anniversary-video requires --runs"},
        {"an ad networks file that cannot be read", {"--ad-networks", "/proc/self/mem"}, "--ad-networks: cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--quiet", "--data", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), 2);
        const std::string errors = Errors();
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_TRUE(Printable(errors)) << "no raw bytes reach the terminal";
        EXPECT_FALSE(fs::exists(data)) << "nothing was written";
    }
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.json"));
    EXPECT_FALSE(fs::exists(folder / "elsewhere.json"));
}

// A folder this process cannot write in, for as long as it lives: read-only for a user,
// immutable for root (who may write in any other). Holds false where neither can be had.
class UnwritableFolder {
public:
    explicit UnwritableFolder(fs::path path) : m_path(std::move(path)) {
        fs::create_directories(m_path);
        m_held = Set(true);
    }
    ~UnwritableFolder() {
        if (m_held) Set(false);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;
    bool held() const { return m_held; }

private:
    bool Set(bool on) {
        if (::geteuid() != 0) {
            fs::permissions(m_path, on ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
            return true;
        }
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    fs::path m_path;
    bool m_held = false;
};

// The report is written beside its file and renamed over it: a folder this user cannot
// write in is refused with 2 before the session plays or writes anything.
TEST_F(Launch, AReportInAFolderThatCannotBeWrittenIsRefusedBeforeAnythingIsWritten) {
    const UnwritableFolder locked(folder / "locked");
    if (!locked.held()) GTEST_SKIP() << "no folder here can be made unwritable for this user";
    EXPECT_EQ(
        Run({"--quiet", "--data", data.string(), "--runs", "1", "--report", (folder / "locked" / "r.json").string()}),
        2);
    EXPECT_NE(Errors().find("--report"), std::string::npos) << Errors();
    EXPECT_NE(Errors().find("cannot be written"), std::string::npos) << Errors();
    EXPECT_FALSE(fs::exists(data)) << "nothing was written";
}

// A data folder this user cannot write in is refused with 2 and a message that says how
// to go on: with access to it, or with another folder.
TEST_F(Launch, AReadOnlyDataFolderIsRefusedWithTheWayOut) {
    const UnwritableFolder locked(data);
    if (!locked.held()) GTEST_SKIP() << "no folder here can be made unwritable for this user";
    EXPECT_EQ(Run({"--quiet", "--data", data.string(), "--frames", "1"}), 2);
    const std::string errors = Errors();
    EXPECT_NE(errors.find("runner: cannot use data folder " + data.string() + ": "), std::string::npos) << errors;
    EXPECT_NE(errors.find("give this user read and write access to it or give another folder with --data"),
              std::string::npos)
        << errors;
    EXPECT_TRUE(fs::is_empty(data));
}

// A data folder named by a link to nothing is not made wherever the link points: it
// is refused with 2 and a message that says what stands there.
TEST_F(Launch, ADataFolderThatIsALinkToNothingIsRefusedWithItsReason) {
    const fs::path link = folder / "data-link";
    fs::create_symlink(folder / "missing", link);
    for (const fs::path& given : {link, link / "below"}) {
        SCOPED_TRACE(given.string());
        EXPECT_EQ(Run({"--quiet", "--data", given.string(), "--frames", "1"}), 2);
        EXPECT_NE(Errors().find("is a link to nothing"), std::string::npos) << Errors();
        EXPECT_EQ(Errors().find("File exists"), std::string::npos) << Errors();
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_FALSE(fs::exists(folder / "missing"));
    }
}

// The help shows the program as it is called (options only, no operands) and each
// option's value by one name; the option library's own errors speak as the program's
// other messages do, each line under its name.
TEST_F(Launch, TheHelpAndTheOptionErrorsSpeakAsTheProgram) {
    ASSERT_EQ(Run({"--help"}), 0);
    const std::string help = Output();
    EXPECT_EQ(help.substr(help.find("Usage:"), help.find('\n', help.find("Usage:")) - help.find("Usage:")),
              "Usage: runner [OPTIONS]");
    for (const char* odd : {"[...]", "FILE:FILE", "DIR:DIR", "LEVEL:INT", "N:INT", "in [1 - 99]"})
        EXPECT_EQ(help.find(odd), std::string::npos) << odd << " in\n" << help;
    for (const char* shown : {"--input FILE ", "--android-api LEVEL ", "--ad-networks FILE "})
        EXPECT_NE(help.find(shown), std::string::npos) << shown << " in\n" << help;
    const std::vector<std::vector<std::string>> mistakes = {
        {"--nope"}, {"--runs"}, {"--android-api", "100"}, {"--runs", "1", "--player", "3"}, {"--frames", "x"}};
    for (const std::vector<std::string>& args : mistakes) {
        SCOPED_TRACE(args.front());
        EXPECT_EQ(Run(args), 2);
        const std::string errors = Errors();
        ASSERT_FALSE(errors.empty());
        std::istringstream lines(errors);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.starts_with("runner: ")) << line;
    }
}

// Each signal that ends a session ends it as a quit does: the save written, the
// summary line telling which signal, and the status a shell expects of it.
TEST_F(Launch, EachStopSignalEndsTheSessionAfterItsSave) {
    struct Case {
        int signal;
        const char* name;
    };
    const Case cases[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path own = folder / c.name;
        const pid_t pid = Start({"--quiet", "--data", own.string(), "--realtime", "--frames", "36000"});
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const std::string pidLine = std::to_string(pid) + "\n";
        while (ReadText(own / "runner.lock") != pidLine && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_EQ(::kill(pid, c.signal), 0);
        EXPECT_EQ(Wait(pid), 128 + c.signal);
        EXPECT_NE(Output().find(std::string(", cut short by ") + c.name + "\n"), std::string::npos) << Output();
        runnertest::LoadSave(own.string());
        EXPECT_EQ(OnboardingSave::currentSessionCount(), 1) << "the session's save";
        runnertest::UnloadSave();
    }
}

// The program under ptrace, its output and errors into files, stopped at each system
// call's entry and exit; `signal` is sent to its frame thread once its first write to
// standard output holding `text` is done. Its exit status, or -1; none where this
// process may not trace.
std::optional<int> SignalAfterTheWriteOf(const std::string& text, int signal, std::vector<std::string> args,
                                         const fs::path& out, const fs::path& err) {
    args.insert(args.begin(), RUNNER_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // The leak checker of sanitizer builds cannot run under a tracer.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("ASAN_OPTIONS=")) env.emplace_back(*e);
    env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(77);
        ::execve(RUNNER_PROGRAM, argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outFd);
    ::close(errFd);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    if (!WIFSTOPPED(status)) return std::nullopt; // refused to be traced
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool inTheWrite = false;
    bool sent = false;
    int deliver = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(deliver))) != 0) break;
        deliver = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) break;
        const int stop = WSTOPSIG(status);
        if (stop != (SIGTRAP | 0x80)) { // a signal for the program, passed on
            deliver = stop == SIGTRAP || stop == SIGSTOP ? 0 : stop;
            continue;
        }
        __ptrace_syscall_info call{};
        if (sent || ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof call, &call) <= 0) continue;
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY && call.entry.nr == SYS_write && call.entry.args[0] == 1) {
            std::string written(std::min<uint64_t>(call.entry.args[2], 4096), '\0');
            const iovec local{written.data(), written.size()};
            const iovec remote{reinterpret_cast<void*>(call.entry.args[1]), written.size()};
            inTheWrite =
                ::process_vm_readv(pid, &local, 1, &remote, 1, 0) > 0 && written.find(text) != std::string::npos;
        } else if (call.op == PTRACE_SYSCALL_INFO_EXIT && inTheWrite) {
            ::syscall(SYS_tgkill, pid, pid, signal);
            sent = true;
        }
    }
    if (WIFSTOPPED(status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) && sent ? WEXITSTATUS(status) : -1;
}

// A signal that comes once the summary line is out finds the session over: the status
// is the one the summary line and the report tell, whichever signal it is.
TEST_F(Launch, ASignalAfterTheSummaryLineLeavesTheStatusTheSummaryTells) {
    for (int signal : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const fs::path report = folder / "report.json";
        const std::optional<int> status = SignalAfterTheWriteOf(
            " frames, ", signal, {"--quiet", "--data", data.string(), "--runs", "1", "--report", report.string()},
            out(), err());
        if (!status) GTEST_SKIP() << "this process may not trace the program";
        EXPECT_EQ(*status, 0) << Output() << Errors();
        EXPECT_EQ(Output().find("cut short"), std::string::npos) << Output();
        EXPECT_NE(Output().find(", runs 1, "), std::string::npos) << Output();
        const std::optional<engine::JsonValue> written = engine::Json::Parse(runnertest::ReadReport(report));
        ASSERT_TRUE(written && written->Find("session"));
        EXPECT_TRUE(written->Find("session")->Find("cutShortBy")->IsNull());
    }
}

// A benchmark plays on the game scene it builds, the only run controller and interface
// there are: the screens it opens are backed out of on that interface, and no error is
// told again and again (two controllers had each opened screen unwound by the other,
// 200 "only screen in the stack" lines a memory benchmark).
TEST_F(Launch, TheMemoryBenchmarkPlaysOnItsOwnSceneWithoutAFloodOfErrors) {
    ASSERT_EQ(Run({"--data", data.string(), "--benchmark", "Memory Standard"}), 0) << Errors();
    const std::string console = Output() + Errors();
    ASSERT_NE(console.find("runner: benchmark Memory Standard"), std::string::npos) << console;
    EXPECT_EQ(console.find("Tried to remove the only screen in the stack"), std::string::npos);
    std::map<std::string, int> told;
    std::istringstream lines(console);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("[Error]")) ++told[line];
    for (const auto& [line, times] : told)
        EXPECT_LT(times, 10) << line;
}

// A session that ends in the middle of a run (its frames spent, as a stop signal ends
// it) tells the balance its save holds and the cut run's coins, which the save keeps
// apart and the next start credits; also when no run had ended yet.
TEST_F(Launch, ASessionEndedMidRunTellsTheBalanceAsSaved) {
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--runs", "1", "--seed", "4"}), 0) << Errors();
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--runs", "2", "--seed", "4", "--frames", "900"}), 0)
        << Errors();
    const std::string output = Output();
    int balance = -1;
    int cut = -1;
    const size_t at = output.find(", balance ");
    ASSERT_NE(at, std::string::npos) << output;
    ASSERT_EQ(std::sscanf(output.c_str() + at, ", balance %d (+%d coins of the run cut short", &balance, &cut), 2)
        << output;
    runnertest::LoadSave(data.string());
    EXPECT_EQ(InventorySave::coins(), balance);
    EXPECT_EQ(InventorySave::unrewardedCoins(), cut);
    EXPECT_GT(cut, 0);
    runnertest::UnloadSave();
    const fs::path report = folder / "next.json";
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--runs", "1", "--seed", "4", "--report", report.string()}), 0)
        << Errors();
    const std::optional<engine::JsonValue> next = engine::Json::Parse(runnertest::ReadReport(report));
    ASSERT_TRUE(next && next->Find("session"));
    const engine::JsonValue* start = next->Find("session")->Find("coinBalanceAtStart");
    ASSERT_TRUE(start && start->GetInt64());
    EXPECT_EQ(*start->GetInt64(), balance + cut);
}

// The program with each file it writes limited to `bytes` (a write past it fails as on a
// full disk), the signal of such a write ignored as a program that checks its writes
// does; its output and errors read through a pipe, which the limit does not hold.
struct LimitedRun {
    int status = -1;
    std::string console;
};
LimitedRun RunWithFilesOfAtMost(rlim_t bytes, std::vector<std::string> args) {
    args.insert(args.begin(), RUNNER_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        const rlimit limit{bytes, bytes};
        ::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        ::execve(RUNNER_PROGRAM, argv.data(), environ);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    LimitedRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.console.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

// A disk too full for the shipped bundles' cache is told as a device's: no editor's menu,
// which a player does not have.
TEST_F(Launch, ADiskTooFullForTheBundlesSaysSoWithoutTheEditor) {
    const LimitedRun run = RunWithFilesOfAtMost(1024, {"--data", data.string(), "--runs", "1"});
    EXPECT_EQ(run.status, 1) << "the save could not be written either:\n" << run.console;
    EXPECT_NE(run.console.find("File too large"), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("We do not have all the necessary bundles cached"), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("not enough disk space"), std::string::npos) << run.console;
    for (const char* editor : {"Editor", "Tools >"})
        EXPECT_EQ(run.console.find(editor), std::string::npos) << editor << " in\n" << run.console;
}

// The program with no argument at all plays what scripts/game.sh plays then: a session of
// three runs, on the default data folder.
TEST_F(Launch, NoArgumentAtAllPlaysASessionOfThreeRuns) {
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const int status = Run({});
    if (kept)
        ::setenv("XDG_DATA_HOME", kept->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(status, 0) << Errors();
    EXPECT_NE(Output().find(", runs 3, "), std::string::npos) << Output();
    runnertest::LoadSave((folder / "runner").string());
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 1);
    EXPECT_EQ(PlayerSave::completedRunCount(), 3) << "the session's runs, in the default folder";
    runnertest::UnloadSave();
}

// A build without the account service's address has no account client to make, which is
// no fault: told once a session, as information, however often the save asks for one (each
// record it recovers from a backup does).
TEST_F(Launch, ABuildWithoutTheAccountServiceSaysSoOnceAsInformation) {
    ASSERT_EQ(Run({"--data", data.string(), "--frames", "60"}), 0) << Errors();
    for (const char* record : {"local", "cloud"})
        std::ofstream(data / "Save" / record, std::ios::trunc) << "x";
    ASSERT_EQ(Run({"--data", data.string(), "--frames", "60"}), 0) << Errors();
    const std::string console = Output() + Errors();
    ASSERT_NE(console.find("cloud was recovered from backup"), std::string::npos) << console;
    std::vector<std::string> told;
    std::istringstream lines(console);
    for (std::string line; std::getline(lines, line);)
        if (line.find("no account service address") != std::string::npos) told.push_back(line);
    ASSERT_EQ(told.size(), 1u) << console;
    EXPECT_TRUE(told.front().starts_with("[Log] [Auth] ")) << told.front();
}

TEST_F(Launch, VersionAndTheEndOfTheOptions) {
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(Output(), "runner " + std::string(DeviceUtilitySimulated::kBundleVersion) + "\n");
    EXPECT_EQ(Run({"--quiet", "--data", data.string(), "--frames", "1", "--"}), 0);
}

TEST_F(Launch, ADataFolderThatIsAFileIsACommandLineItCannotRun) {
    std::ofstream(folder / "file") << "not a folder";
    EXPECT_EQ(Run({"--quiet", "--data", (folder / "file").string(), "--frames", "1"}), 2);
    EXPECT_NE(Errors().find("it is not a folder"), std::string::npos) << Errors();
    EXPECT_EQ(ReadText(folder / "file"), "not a folder");
}

// The session's folder and what it writes are its owner's alone.
TEST_F(Launch, TheDataFolderAndItsFilesAreOwnerOnly) {
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--frames", "30"}), 0);
    auto mode = [](const fs::path& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(data), 0700u);
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
        if (entry.is_directory()) {
            EXPECT_EQ(mode(entry.path()), 0700u) << entry.path();
        } else {
            EXPECT_EQ(mode(entry.path()), 0600u) << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 3);
}

// The cache is disposable: whatever stands at its name and cannot serve is set aside,
// untouched, and the session starts with a fresh one.
TEST_F(Launch, ABrokenCacheFolderIsSetAsideAndTheSessionGoesOn) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> plant;
    };
    const Case cases[] = {
        {"a file", [](const fs::path& cache) { std::ofstream(cache) << "kept"; }},
        {"a link loop", [](const fs::path& cache) { fs::create_symlink(cache, cache); }},
        {"a link elsewhere", [this](const fs::path& cache) { fs::create_directory_symlink(folder, cache); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::create_directories(data);
        c.plant(data / "cache");
        EXPECT_EQ(Run({"--quiet", "--data", data.string(), "--frames", "30"}), 0) << Errors();
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(data / "cache")));
        int asideCount = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().starts_with("cache.broken-")) ++asideCount;
        EXPECT_EQ(asideCount, 1);
        EXPECT_NE(Errors().find("set aside"), std::string::npos) << Errors();
    }
}

// One session holds a data folder: a second one on it is refused with 2 before it
// writes anything, and the first one's progress is all there once it ends, by a
// signal here: 143, after its save.
TEST_F(Launch, TwoSessionsOnOneFolderTheSecondIsRefusedAndNothingIsLost) {
    const pid_t first = Start({"--quiet", "--data", data.string(), "--realtime", "--frames", "36000"});
    ASSERT_GT(first, 0);
    // The first holds the lock once its pid is in the lock file (written after the
    // lock is taken). Probing with a lock of the test's own could take it first and
    // turn the first session away.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::string firstPid = std::to_string(first) + "\n";
    bool held = false;
    while (!held && std::chrono::steady_clock::now() < deadline) {
        held = ReadText(data / "runner.lock") == firstPid;
        std::this_thread::yield();
    }
    ASSERT_TRUE(held);
    {
        const int fd = ::open((data / "runner.lock").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the first session's lock holds";
        ::close(fd);
    }
    const fs::path firstOut = folder / "first.txt";
    fs::rename(out(), firstOut); // the second launch writes its own
    EXPECT_EQ(Run({"--quiet", "--data", data.string(), "--frames", "30", "--capture", (folder / "pictures").string()}),
              2);
    EXPECT_NE(Errors().find("another session uses it (process " + std::to_string(first) + ")"), std::string::npos)
        << Errors();
    EXPECT_FALSE(fs::exists(folder / "pictures")) << "the refused session made nothing";
    ASSERT_EQ(::kill(first, SIGTERM), 0);
    EXPECT_EQ(Wait(first), 128 + SIGTERM);
    EXPECT_NE(ReadText(firstOut).find(", cut short by SIGTERM\n"), std::string::npos) << ReadText(firstOut);

    runnertest::LoadSave(data.string());
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 1) << "the first session's save, the second counted none";
    SaveManager::ResetForTests();
    EXPECT_EQ(Run({"--quiet", "--data", data.string(), "--frames", "30"}), 0) << "free again";
    EXPECT_NE(Output().find("runner: session 2\n"), std::string::npos);
}

// The lock file can be deleted while a session runs (a clean-up, a user's rm): the
// folder itself stays held, so a second session on it is still refused before it
// writes anything, and the first one's progress is all there once it ends.
TEST_F(Launch, ALockFileDeletedUnderASessionLetsNoSecondSessionIn) {
    const pid_t first = Start({"--quiet", "--data", data.string(), "--realtime", "--frames", "36000"});
    ASSERT_GT(first, 0);
    // Held once its pid is in the lock file, which is written after both locks are taken.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::string firstPid = std::to_string(first) + "\n";
    bool held = false;
    while (!held && std::chrono::steady_clock::now() < deadline) {
        held = ReadText(data / "runner.lock") == firstPid;
        std::this_thread::yield();
    }
    ASSERT_TRUE(held);
    ASSERT_TRUE(fs::remove(data / "runner.lock"));

    const fs::path firstOut = folder / "first.txt";
    fs::rename(out(), firstOut); // the second launch writes its own
    EXPECT_EQ(Run({"--quiet", "--data", data.string(), "--runs", "1", "--seed", "2"}), 2) << Output();
    EXPECT_NE(Errors().find("another session uses it"), std::string::npos) << Errors();
    EXPECT_FALSE(fs::exists(data / "runner.lock")) << "the refused session made nothing";
    ASSERT_EQ(::kill(first, SIGTERM), 0);
    EXPECT_EQ(Wait(first), 128 + SIGTERM);
    EXPECT_NE(ReadText(firstOut).find(", cut short by SIGTERM\n"), std::string::npos) << ReadText(firstOut);

    runnertest::LoadSave(data.string());
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 1) << "the first session's save, the second counted none";
    EXPECT_EQ(PlayerSave::completedRunCount(), 0) << "the refused session played no run";
    SaveManager::ResetForTests();
    EXPECT_EQ(Run({"--quiet", "--data", data.string(), "--frames", "30"}), 0) << "free again: " << Errors();
    EXPECT_NE(Output().find("runner: session 2\n"), std::string::npos);
}

// A report goes through a link to its file, leaving the link, or to standard output
// for "-", and says what the session was.
TEST_F(Launch, TheReportGoesThroughALinkOrToStandardOutputAndDescribesTheSession) {
    const fs::path target = folder / "kept" / "report.json";
    fs::create_directories(target.parent_path());
    std::ofstream(target) << "old";
    fs::create_symlink(target, folder / "link.json");
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--runs", "1", "--skill", "1", "--seed", "3", "--report",
                   (folder / "link.json").string()}),
              0)
        << Errors();
    EXPECT_TRUE(fs::is_symlink(folder / "link.json")) << "the link stays a link";
    std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(target));
    ASSERT_TRUE(report);
    int files = 0;
    for ([[maybe_unused]] const fs::directory_entry& entry : fs::directory_iterator(target.parent_path()))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary is left beside it";

    auto member = [](const engine::JsonValue& value, std::string_view name) -> const engine::JsonValue* {
        return value.Find(name);
    };
    EXPECT_EQ(member(*report, "formatVersion")->GetInt64(), 4);
    ASSERT_TRUE(member(*report, "programVersion")->GetString());
    EXPECT_EQ(*member(*report, "programVersion")->GetString(), DeviceUtilitySimulated::kBundleVersion);
    const engine::JsonValue* session = member(*report, "session");
    ASSERT_TRUE(session);
    EXPECT_EQ(member(*session, "sessionNumber")->GetInt64(), 1);
    EXPECT_EQ(member(*session, "runsAsked")->GetInt64(), 1);
    EXPECT_EQ(member(*session, "runsPlayed")->GetInt64(), 1);
    EXPECT_TRUE(member(*session, "cutShortBy")->IsNull());
    EXPECT_NE(member(*session, "language")->GetString(), nullptr);
    const engine::JsonValue* missions = member(*session, "missions");
    ASSERT_TRUE(missions);
    EXPECT_GE(member(*missions, "set")->GetInt64().value_or(0), 1);
    ASSERT_TRUE(member(*missions, "slots")->GetArray());
    EXPECT_EQ(member(*missions, "slots")->GetArray()->size(), 3u);

    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--runs", "1", "--skill", "1", "--report", "-"}), 0);
    const std::string output = Output();
    runnertest::ExpectMeetsReportSchema(output, "the report on standard output");
    EXPECT_TRUE(engine::Json::Parse(output)) << "standard output is the report alone:\n" << output;
    EXPECT_NE(Errors().find("runner: session 2\n"), std::string::npos) << "the console's lines on standard error";
    const size_t open = output.find("{\n");
    ASSERT_NE(open, std::string::npos) << output;
    const size_t close = output.find("\n}\n", open);
    ASSERT_NE(close, std::string::npos);
    std::optional<engine::JsonValue> printed = engine::Json::Parse(output.substr(open, close + 3 - open));
    ASSERT_TRUE(printed);
    EXPECT_EQ(member(*member(*printed, "session"), "sessionNumber")->GetInt64(), 2);
    EXPECT_FALSE(fs::exists("-")) << "no file named -";
}

// A folder the first release (1.0) played: its first characters' bundles cached at
// version 1 with the content of then (no model settings), the rest of the cache at 1
// too, and a version file naming only those first bundles. The first launch of this
// build sees the update, rebuilds the versions from what it ships and caches the
// shipped bundles in place of the old ones, so the character screen's previews load
// without an error or a download, and the save goes on.
TEST_F(Launch, AFolderOfTheFirstReleaseMovesToTheShippedBundlesAndKeepsItsSave) {
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--runs", "1", "--skill", "2", "--bundle-version", "1.0"}), 0);
    const fs::path cache = data / "AssetBundles";
    const std::vector<std::string> old = {"dusk", "dusk_idles", "rivet", "rivet_idles", "slick", "slick_idles"};
    for (const std::string& name : old) {
        engine::AssetBundleWriter writer;
        writer.Add(name, engine::BundleAssetKind::Template, "{\"name\":\"" + name + "\"}");
        writer.Add(name + "_texts", engine::BundleAssetKind::Text, "{}");
        const std::vector<uint8_t> bytes = writer.Write();
        std::ofstream(cache / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    BundleVersions record = ParseAssetBundleVersionData(ReadText(cache / "CachedBundlesVersionInfo"));
    ASSERT_TRUE(record.contains("dusk") && record.contains("slick_0")) << "the first launch cached the bundles";
    for (auto& [name, version] : record)
        version = 1;
    std::ofstream(cache / "CachedBundlesVersionInfo", std::ios::trunc) << SerializeAssetBundleVersionData(record);
    fs::remove(cache / "CachedBundlesDigests"); // that release listed no digests
    BundleVersions firstRelease;
    for (const std::string& name : old)
        firstRelease[name] = 1;
    std::ofstream(data / "AssetBundleVersion" / "AssetBundleVersionInfo", std::ios::trunc)
        << SerializeAssetBundleVersionData(firstRelease);
    runnertest::LoadSave(data.string());
    const int32_t sessions = OnboardingSave::currentSessionCount();
    runnertest::UnloadSave();

    ASSERT_EQ(Run({"--data", data.string(), "--runs", "1", "--skill", "2", "--character", "slick"}), 0);
    const std::string told = Output() + Errors();
    EXPECT_NE(told.find("runner: character slick selected on the character screen"), std::string::npos) << told;
    EXPECT_EQ(told.find("runner: tutorial run"), std::string::npos) << "the save's tutorial stays done\n" << told;
    for (const char* line :
         {"could not find preview character model", "Error loading model", "No version information exists for bundle",
          "download", "Download", "request finished unsuccessfully", "not cached"})
        EXPECT_EQ(told.find(line), std::string::npos) << line << "\n" << told;

    std::optional<engine::JsonValue> shipped = engine::Json::Parse(ReadText(
        fs::path(RUNNER_RESOURCES_DIR) / "AssetBundleManifests" / "android" / "ShippedAssetBundlesManifest.json"));
    ASSERT_TRUE(shipped && shipped->GetObject());
    const BundleVersions available =
        ParseAssetBundleVersionData(ReadText(data / "AssetBundleVersion" / "AssetBundleVersionInfo"));
    EXPECT_EQ(available.size(), shipped->GetObject()->size()) << "the versions are rebuilt from what is shipped";
    const BundleVersions cached = ParseAssetBundleVersionData(ReadText(cache / "CachedBundlesVersionInfo"));
    for (const std::string& name : old) {
        const engine::JsonValue* version = shipped->Find(name);
        ASSERT_TRUE(version && version->GetInt64()) << name;
        EXPECT_GT(*version->GetInt64(), 1) << name << " ships newer than the first release's";
        EXPECT_EQ(available.at(name), *version->GetInt64()) << name;
        ASSERT_TRUE(cached.contains(name)) << name;
        EXPECT_EQ(cached.at(name), *version->GetInt64()) << name << " is cached at its shipped version";
    }
    runnertest::LoadSave(data.string());
    EXPECT_EQ(OnboardingSave::currentSessionCount(), sessions + 1) << "the same save, one session on";
    EXPECT_TRUE(OnboardingSave::isTutorialCompleted());
    EXPECT_EQ(PlayerSave::currentCharacterId(), Characters::CharacterId::slick);
    EXPECT_EQ(UserSave::lastSeenBundleVersion(), DeviceUtilitySimulated::kBundleVersion)
        << "the next launch is no update";
}

} // namespace
