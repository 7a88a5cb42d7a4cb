#include "storage/files/SafeFileSystem.h"

#include "TempDir.h"
#include "engine/Debug.h"
#include "storage/files/StreamExtensions.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <random>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tessal::Common::Utility;

// A child process saves a growing record over and over and is killed with SIGKILL
// at a randomly chosen system call (stopped there under ptrace, so every step of a
// save can be hit, however short); after every kill the file must load as the last record the
// child reported saved or the one it was saving, complete and unmixed.
namespace {

constexpr int kKills = 400;
constexpr int32_t kBackups = 5;

// Record n: its number, then n-derived bytes; the length grows with n.
std::vector<uint8_t> Record(uint32_t n) {
    std::string head = "record " + std::to_string(n) + "\n";
    std::vector<uint8_t> bytes(head.begin(), head.end());
    size_t size = 2000 + (static_cast<size_t>(n) * 389) % 60000;
    uint32_t x = n * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes.push_back(static_cast<uint8_t>(x));
    }
    return bytes;
}

// The record number when the bytes are exactly a whole record, else nothing.
std::optional<uint32_t> RecordNumber(const std::vector<uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(bytes.size(), 20)));
    if (text.rfind("record ", 0) != 0) return std::nullopt;
    uint32_t n = static_cast<uint32_t>(std::strtoul(text.c_str() + 7, nullptr, 10));
    if (Record(n) != bytes) return std::nullopt;
    return n;
}

std::vector<uint8_t> LoadRecord(IFile& file) {
    return file.LoadAs([](Stream& s) { return StreamExtensions::ReadAllBytes(s); });
}

[[noreturn]] void SaveForever(const std::string& root, int ackFd) {
    auto file = SafeFileSystem::Create(root, std::nullopt, kBackups)->File("record");
    uint32_t n = RecordNumber(LoadRecord(*file)).value_or(0);
    for (;;) {
        auto record = Record(++n);
        file->Save([&](Stream& s) { s.Write(record); });
        if (::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(1);
    }
}

bool ReadAck(int fd, uint32_t& n) {
    size_t got = 0;
    while (got < sizeof n) {
        ssize_t r = ::read(fd, reinterpret_cast<char*>(&n) + got, sizeof n - got);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// A saving child. Traced, it stops under ptrace before its first step, so the parent
// can stop it at any chosen system call (entry or exit) and kill it right there.
struct Child {
    pid_t pid = -1;
    int acks = -1; // read end; the child writes the number of each completed save

    // False when the system refuses tracing (the child is gone then).
    bool Start(const std::string& root, bool traced) {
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
            SaveForever(root, fds[1]);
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

    // Runs to the next system-call stop; false when the child is gone.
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

    // Kills the child and returns the newest save it reported complete (or `last`).
    uint32_t Kill(uint32_t last) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        for (uint32_t ack = 0; ReadAck(acks, ack);)
            last = ack;
        ::close(acks);
        return last;
    }
};

// How many system-call stops the child makes until its third save is reported; 0
// when tracing is refused.
int StopsForThreeSaves(const std::string& root) {
    Child child;
    if (!child.Start(root, true)) return 0;
    ::fcntl(child.acks, F_SETFL, O_NONBLOCK);
    int stops = 0, acks = 0;
    while (acks < 3 && child.Step()) {
        ++stops;
        uint32_t ack = 0;
        while (::read(child.acks, &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack))
            ++acks;
    }
    child.Kill(0);
    return stops;
}

} // namespace

TEST(SafeFileSystemCrash, SigkilledSavesLeaveThePreviousOrTheNewRecord) {
    TempDir dir;
    const std::string root = dir / "Save";
    engine::ScopedLogCapture log; // recovery warnings stay out of the test output
    auto file = SafeFileSystem::Create(root, std::nullopt, kBackups)->File("record");
    file->Save([](Stream& s) { s.Write(Record(0)); });
    // Without ptrace (a locked-down sandbox) the kills fall at random times instead,
    // which hits the short steps of a save less often.
    const int span = StopsForThreeSaves(root);
    const bool traced = span > 0;
    if (traced) {
        ASSERT_GT(span, 10);
    }

    std::mt19937 random(20260101);
    uint32_t saved = RecordNumber(LoadRecord(*file)).value_or(0); // newest record known complete
    int kills = 0, survived = 0;
    for (int i = 0; i < kKills; ++i) {
        Child child;
        ASSERT_TRUE(child.Start(root, traced));
        // A kill point anywhere in the child's start-up load and its first saves.
        int stopAt = static_cast<int>(random() % static_cast<uint32_t>(traced ? span : 3));
        if (traced) {
            for (int k = 0; k < stopAt && child.Step(); ++k) {
            }
        } else {
            uint32_t ack = 0;
            for (int k = 0; k < stopAt && ReadAck(child.acks, ack); ++k)
                saved = ack;
            for (uint32_t spin = random() % (1u << 18); spin > 0; --spin)
                asm volatile("" ::: "memory");
        }
        saved = child.Kill(saved);
        ++kills;

        std::optional<uint32_t> loaded;
        try {
            loaded = RecordNumber(LoadRecord(*file));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "kill " << i << " at stop " << stopAt << ": load failed: " << e.what();
        }
        if (loaded && (*loaded == saved || *loaded == saved + 1)) {
            ++survived;
            saved = *loaded;
        } else {
            ADD_FAILURE() << "kill " << i << " at stop " << stopAt << ": expected record " << saved << " or "
                          << saved + 1 << ", got "
                          << (loaded ? std::to_string(*loaded) : std::string("a damaged or missing record"));
            break;
        }
    }
    std::cout << "[crash] kills survived " << survived << " / kills made " << kills << " ("
              << (traced ? "kill points over " + std::to_string(span) + " system-call stops" : "untraced, random times")
              << "), last record " << saved << "\n";
    ::testing::Test::RecordProperty("kills_made", kills);
    ::testing::Test::RecordProperty("kills_survived", survived);
    EXPECT_EQ(survived, kills);
    EXPECT_GT(saved, 10u);
}
