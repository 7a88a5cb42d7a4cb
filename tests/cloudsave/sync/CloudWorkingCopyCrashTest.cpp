#include "cloudsave/sync/CloudWorkingCopy.h"

#include "CloudTestSupport.h"
#include "cloudsave/sync/CloudServer2.h"
#include "storage/files/CrashHarness.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

// A child process updates two tracked items from revision n to n + 1 over and over
// and is killed with SIGKILL at one system call of its start-up and its next two
// swaps, every one in turn (stopped there under ptrace). After each kill the next
// start must find both files and ".cloudsave" of one revision, the one the child
// reported done or the one it was swapping in, with nothing of the swap left over.
namespace {

using namespace cloudtest;
using Tessal::Common::Utility::SafeFileSystem;

const std::vector<std::string> kNames = {"cloud1", "cloud2"};

std::string Revision(uint32_t n) {
    return *CloudServer2::ToRevision(DateTime::UnixEpoch().AddTicks(int64_t{n} * DateTime::TicksPerMillisecond));
}

std::optional<uint32_t> RevisionNumber(const std::optional<std::string>& revision) {
    auto instant = CloudServer2::FromRevision(revision);
    if (!instant) return std::nullopt;
    return static_cast<uint32_t>((instant->Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond);
}

// Revision n of an item: a few kilobytes that differ from every other revision.
std::string Record(uint32_t n, const std::string& name) {
    std::string bytes = name + " revision " + std::to_string(n) + "\n";
    uint32_t x = n * 2654435761u + static_cast<uint32_t>(name.size());
    for (size_t i = 0; i < 3000 + (n % 7) * 500; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes += static_cast<char>('a' + x % 26);
    }
    return bytes;
}

// Offers revision `next` of both items to every update.
class NextRevisionServer : public ScriptedCloudServer {
public:
    uint32_t next = 1;
    CloudServerResult UpdateItems(const std::optional<std::string>&, const Items&) override {
        std::vector<CloudItemPtr> items;
        for (const std::string& name : kNames)
            items.push_back(Item(name, Revision(next), Record(next, name)));
        return Result(CloudServerStatus::OK, items);
    }
};

std::shared_ptr<CloudWorkingCopy> Start(const std::string& root, std::shared_ptr<ICloudServer> server) {
    return std::make_shared<CloudWorkingCopy>(1, std::move(server), SafeFileSystem::Create(root),
                                              std::make_shared<Tessal::Common::Serialization::TessalSerializer>(),
                                              "install-1");
}

[[noreturn]] void UpdateForever(const std::string& root, int ackFd) {
    auto server = std::make_shared<NextRevisionServer>();
    auto copy = Start(root, server);
    uint32_t n = RevisionNumber(copy->GetItem(kNames[0])->revision()).value_or(0);
    for (;;) {
        server->next = ++n;
        copy->Update({});
        crashtest::WriteAck(ackFd, n);
    }
}

struct Found {
    std::optional<uint32_t> revision;
    std::string problem; // empty when consistent
};

// What the next start finds.
Found Inspect(const std::string& root) {
    Found found;
    std::shared_ptr<CloudWorkingCopy> copy;
    try {
        copy = Start(root, std::make_shared<ScriptedCloudServer>());
    } catch (const std::exception& e) {
        found.problem = std::string("start failed: ") + e.what();
        return found;
    }
    for (const std::string& name : kNames) {
        auto item = copy->GetItem(name);
        std::optional<uint32_t> n = item ? RevisionNumber(item->revision()) : std::nullopt;
        if (!n) return {std::nullopt, name + " has no revision"};
        if (found.revision && *found.revision != *n) return {std::nullopt, "the items are of different revisions"};
        found.revision = n;
        std::ifstream in(std::filesystem::path(root) / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (bytes != Record(*n, name)) return {std::nullopt, name + " does not hold its recorded revision"};
    }
    if (copy->isModified()) return {std::nullopt, "a file differs from its pristine checksum"};
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(".cloudtemp") || file.ends_with(".cloudbak") || file.ends_with(".cloudtemp.temp"))
            return {std::nullopt, "left over: " + file};
    }
    return found;
}

} // namespace

TEST(CloudWorkingCopyCrash, AKillAnywhereInTheSwapLeavesOneRevisionOfFilesAndRecords) {
    TempFolder folder;
    const std::string root = folder / "Save";
    engine::ScopedLogCapture log; // the recovery's warnings stay out of the test output
    {
        auto server = std::make_shared<NextRevisionServer>();
        auto copy = Start(root, server);
        for (const std::string& name : kNames)
            copy->Add(root + "/" + name);
        copy->Update({});
    }
    auto updateForever = [&](int ackFd) { UpdateForever(root, ackFd); };
    const int span = crashtest::StopsUntil(updateForever, 2);
    const bool traced = span > 0;
    if (traced) {
        ASSERT_GT(span, 20);
    }
    const int kills = traced ? span : 300;
    std::mt19937 random(20260101);
    // The newest revision known swapped in; measuring the span made some.
    Found start = Inspect(root);
    ASSERT_TRUE(start.problem.empty()) << start.problem;
    uint32_t done = start.revision.value_or(0);
    int survived = 0;
    for (int i = 0; i < kills; ++i) {
        crashtest::Child child;
        ASSERT_TRUE(child.Start(updateForever, traced));
        if (traced) {
            for (int k = 0; k < i && child.Step(); ++k) {
            }
        } else {
            for (uint32_t spin = random() % (1u << 20); spin > 0; --spin)
                asm volatile("" ::: "memory");
        }
        done = child.Kill(done);
        std::string left; // what the kill left, for the failure message
        for (const auto& entry : std::filesystem::directory_iterator(root))
            left += " " + entry.path().filename().string();
        Found found = Inspect(root);
        if (!found.problem.empty() || !found.revision || (*found.revision != done && *found.revision != done + 1)) {
            ADD_FAILURE() << "kill at stop " << i << ": "
                          << (found.problem.empty()
                                  ? "revision " + std::to_string(found.revision.value_or(0)) + ", expected " +
                                        std::to_string(done) + " or " + std::to_string(done + 1)
                                  : found.problem)
                          << "; the kill left:" << left;
            break;
        }
        done = *found.revision;
        ++survived;
    }
    std::cout << "[crash] kills survived " << survived << " / kills made " << kills << " ("
              << (traced ? "every system-call stop of " + std::to_string(span) : std::string("untraced, random times"))
              << "), last revision " << done << "\n";
    EXPECT_EQ(survived, kills);
}
