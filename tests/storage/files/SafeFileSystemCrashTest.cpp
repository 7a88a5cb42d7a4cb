#include "storage/files/SafeFileSystem.h"

#include "CrashHarness.h"
#include "TempDir.h"
#include "engine/loop/Debug.h"
#include "storage/files/StreamExtensions.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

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
        crashtest::WriteAck(ackFd, n);
    }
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
    auto saveForever = [&](int ackFd) { SaveForever(root, ackFd); };
    const int span = crashtest::StopsUntil(saveForever, 3);
    const bool traced = span > 0;
    if (traced) {
        ASSERT_GT(span, 10);
    }

    std::mt19937 random(20260101);
    uint32_t saved = RecordNumber(LoadRecord(*file)).value_or(0); // newest record known complete
    int kills = 0, survived = 0;
    for (int i = 0; i < kKills; ++i) {
        crashtest::Child child;
        ASSERT_TRUE(child.Start(saveForever, traced));
        // A kill point anywhere in the child's start-up load and its first saves.
        int stopAt = static_cast<int>(random() % static_cast<uint32_t>(traced ? span : 3));
        if (traced) {
            for (int k = 0; k < stopAt && child.Step(); ++k) {
            }
        } else {
            uint32_t ack = 0;
            for (int k = 0; k < stopAt && crashtest::ReadAck(child.acks, ack); ++k)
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
