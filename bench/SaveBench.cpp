// SaveManager::Save for a large, lived-in cloud record (every character and board
// owned, themes, outfits, awards, hundreds of pending rewards and friends): once
// when nothing changed, which hands nothing to the save writer and touches no file
// (next to the serialisation alone, which the writer thread does), and once with
// one field changed: the frame's share (the record's copy handed to the writer)
// and the whole save to the end of its durable write (frame, temporary file,
// backup rotation). Files go to a fresh folder under the system temporary directory.
#include "BenchFolder.h"
#include "LivedInSave.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "progression/records/CelebrationReward.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/UserSave.h"
#include "storage/serialization/BsonSerializerExtensions.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using Data::Save::Internal::CloudData;
using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;

namespace {

struct Folder : BenchFolder {
    Folder() : BenchFolder("save-bench") {}
};

void FillLivedInRecord(CloudData& cloud) {
    OwnEveryCharacterAndBoard(cloud);
    ForEachMember<Characters::CharacterId>([&](Characters::CharacterId id) {
        cloud.characterOutfitsSeen[id] = {1, 2};
    });
    for (int i = 0; i < 300; ++i) {
        auto reward = std::make_shared<CelebrationReward>();
        reward->CelebrationRewardOrigin = CelebrationRewardOrigin::MysteryBox;
        reward->rewardType = CelebrationRewardType::coins;
        reward->amount = 100 * i;
        reward->Uid = 638000000000000000LL + i;
        reward->tessalAnalyticsSourceId = "MysteryBoxFromTrack";
        cloud.pendingRewards.push_back(reward);
    }
    ForEachMember<AwardId>([&](AwardId id) {
        auto progress = std::make_shared<PersistentAwardProgress>();
        progress->statOffset[Stat::MissionCompleted] = 40;
        progress->statOffset[Stat::PickupPowerup] = 900;
        cloud.awardsProgress[id] = progress;
    });
    for (int i = 0; i < 200; ++i)
        cloud.friendStatus["friend-" + std::to_string(i)].gamesCashedIn = i;
}

ino_t InodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

struct SaveFixture {
    Folder folder;
    engine::ScopedLogCapture quiet;
    SaveFixture() {
        engine::Application::SetPersistentDataPath(folder.path.string());
        engine::PlayerPrefs::SetStorageFolder(folder.path.string());
        SaveManager::ResetForTests();
        SaveManager::Init();
        FillLivedInRecord(UserSave::editCloud());
        SaveManager::Save();
        SaveManager::WaitForWrites();
    }
    ~SaveFixture() {
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        engine::Application::SetPersistentDataPath("");
    }
    fs::path CloudFile() const { return folder.path / "Save" / "cloud"; }
    double RecordBytes() const {
        Tessal::Common::Serialization::TessalSerializer serializer;
        return static_cast<double>(
            Tessal::Common::Utility::BsonSerializerExtensions::ToBson(serializer, UserSave::cloud()).size());
    }
};

void BM_SaveNothingChanged(benchmark::State& state) {
    SaveFixture fixture;
    const ino_t before = InodeOf(fixture.CloudFile());
    for (auto _ : state)
        SaveManager::Save();
    // A framed write replaces the file: an unchanged inode means no file was written.
    if (InodeOf(fixture.CloudFile()) != before) state.SkipWithError("an unchanged save wrote the cloud file");
    state.counters["record_bytes"] = fixture.RecordBytes();
    state.counters["files_written"] = 0;
}
BENCHMARK(BM_SaveNothingChanged)->Unit(benchmark::kMicrosecond);

// The serialisation alone, the floor of an unchanged save.
void BM_SerializeCloudRecord(benchmark::State& state) {
    SaveFixture fixture;
    Tessal::Common::Serialization::TessalSerializer serializer;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Tessal::Common::Utility::BsonSerializerExtensions::ToBson(serializer, UserSave::cloud()));
}
BENCHMARK(BM_SerializeCloudRecord)->Unit(benchmark::kMicrosecond);

// The frame's share of a save with one field changed: the record handed to the
// writer thread. The write itself is waited for outside the timing.
void BM_SaveOneFieldChanged(benchmark::State& state) {
    SaveFixture fixture;
    int64_t writes = 0;
    for (auto _ : state) {
        UserSave::SetInAppConsumablePurchaseCount(UserSave::inAppConsumablePurchaseCount() + 1);
        const ino_t before = InodeOf(fixture.CloudFile());
        SaveManager::Save();
        state.PauseTiming();
        SaveManager::WaitForWrites();
        writes += InodeOf(fixture.CloudFile()) != before;
        state.ResumeTiming();
    }
    if (writes != state.iterations()) state.SkipWithError("a changed record was not written");
    state.counters["record_bytes"] = fixture.RecordBytes();
    state.counters["files_written"] =
        benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SaveOneFieldChanged)->Unit(benchmark::kMicrosecond);

// The same save to the end of its durable write, on both threads.
void BM_SaveOneFieldChangedAndWritten(benchmark::State& state) {
    SaveFixture fixture;
    for (auto _ : state) {
        UserSave::SetInAppConsumablePurchaseCount(UserSave::inAppConsumablePurchaseCount() + 1);
        SaveManager::Save();
        SaveManager::WaitForWrites();
    }
    state.counters["record_bytes"] = fixture.RecordBytes();
}
BENCHMARK(BM_SaveOneFieldChangedAndWritten)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
