// The pause commit of the cloud save on a lived-in cloud record (every character
// and board owned, themes, outfits): the game's commit (gating, the progress
// summary, the scan for changes, the commit) next to the working copy's bare
// commit of the same change, once against a service that stores what it gets and
// once against one that takes the connection and never answers (the phone's
// watchdog counts the real time the main thread is held). Files go to a fresh
// folder under the system temporary directory.
#include "BenchFolder.h"
#include "CloudBenchSupport.h"
#include "LivedInSave.h"
#include "RatioReporter.h"
#include "backend/auth/TessalAuthTypes.h"
#include "cloudsave/CloudSave.h"
#include "cloudsave/sync/CloudException.h"
#include "cloudsave/sync/CloudServer2.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using cloudbench::SignedIn;
using cloudbench::SilentServer;

using namespace Tessal::Common::Backend::Cloud;
using Cloud::CloudSave;

// Edits the save manager's live cloud record, so SaveManager::Init must have run, and nothing
// reaches the disk until the caller saves.
void FillLivedInRecord() {
    auto& cloud = UserSave::editCloud();
    OwnEveryCharacterAndBoard(cloud);
    cloud.highScore = 1234567;
    cloud.keys = 321;
}

// A service that stores every commit at a new revision, in process.
class Storing : public ICloudServer {
public:
    // The same tag as SignedIn and BenchEnvironment give, so every part agrees on one account.
    std::optional<std::string> tessalTag() const override { return "tag-1"; }
    engine::RoutineHandle ListItemsAsync(const std::optional<std::string>&, ResultHandler) override { return {}; }
    CloudServerResult ListItems(const std::optional<std::string>&) override { return {}; }
    engine::RoutineHandle UpdateItemsAsync(const std::optional<std::string>&, Items, ResultHandler) override {
        return {};
    }
    CloudServerResult UpdateItems(const std::optional<std::string>&, const Items&) override { return {}; }
    engine::RoutineHandle CommitItemsAsync(const std::optional<std::string>&, Items, CommitHandler) override {
        return {};
    }
    // The one call here that does real work; the others return empty results. Each item is
    // answered with a stored item carrying a new time and the metadata it came with, plus a size
    // entry under its name. Both containers are created up front, so an empty commit still gets a
    // filled-in, empty answer.
    CloudServerCommitResult CommitItems(const std::optional<std::string>&, const Items& items) override {
        CloudServerCommitResult result;
        result.items.emplace();
        result.commitInfo.emplace();
        for (const CloudItemPtr& item : items) {
            CloudServer2::RequestItem wire;
            wire.name = item->name();
            // The revision is a count of milliseconds after the Unix epoch, turned into ticks. It
            // goes up before use and once per item, so the first item gets 1700000000001, the next
            // 1700000000002, and no two items share a time, even across commits.
            wire.lastModified = DateTime::UnixEpoch().AddTicks(++m_revision * DateTime::TicksPerMillisecond);
            if (auto userData = item->userData()) wire.metadata = CloudUserDataExtensions::ToDictionary(*userData);
            result.items->push_back(std::make_shared<CloudServer2::Item>(std::move(wire)));
            // An item without bytes is reported with size 0. Both sizes are the same number, as
            // nothing is compressed here.
            const auto bytes = CloudItemExtensions::GetBytes(*item);
            (*result.commitInfo)[item->name()] = CloudServerCommitInfo{
                0, bytes ? static_cast<int32_t>(bytes->size()) : 0, bytes ? static_cast<int32_t>(bytes->size()) : 0};
        }
        return result;
    }

private:
    int64_t m_revision = 1700000000000;
};

// A signed-in phone with no screens, over the save manager's folder.
class BenchEnvironment final : public Cloud::ICloudSaveEnvironment {
public:
    // The fixed answers describe a configured, reachable and signed-in device with no run, popup
    // or overlay in the way, so a commit isn't held back by them. The folder answers are live:
    // they follow the persistent data path and the save manager, which must be set up first.
    explicit BenchEnvironment(std::shared_ptr<ICloudServer> server) : m_server(std::move(server)) {}
    bool isKindleDevice() override { return false; }
    bool cloudSaveDisabledSetting() override { return false; }
    bool serviceConfigured() override { return true; }
    int32_t appResumeIntervalSetting(int32_t defaultValue) override { return defaultValue; }
    std::string bundleVersion() override { return "5.12.0"; }
    bool internetReachable() override { return true; }
    bool isEditor() override { return false; }
    bool isIPhone() override { return false; }
    bool isAndroid() override { return true; }
    bool signInWithAppleCompatible() override { return false; }
    std::string userDataPath() override { return engine::Application::persistentDataPath(); }
    std::string deviceUniqueIdentifier() override { return "device-1"; }
    std::string deviceModel() override { return "Bench Phone"; }
    std::string saveFolder() override { return SaveManager::GetCloudFolderFullPath(); }
    std::string cloudFilePath() override { return SaveManager::GetCloudFileFullPath(""); }
    void CreateTessalAuth() override {}
    bool authInitialized() override { return true; }
    bool authAuthorized() override { return true; }
    std::string tessalTag() override { return "tag-1"; }
    std::string displayName() override { return "Bench"; }
    engine::RoutineHandle AuthInit(bool) override { return {}; }
    void AuthResetAndSignOut() override {}
    bool nativeSignedIn() override { return true; }
    bool gameCenterSignInUnavailable() override { return false; }
    std::string platformPretty() override { return "Play Store"; }
    void OpenStorePage() override {}
    // Ignores the serializer and hands out the same server each time, so changing the service
    // takes a new environment.
    std::shared_ptr<ICloudServer>
    CreateServer(const std::shared_ptr<Tessal::Common::Serialization::TessalSerializer>&) override {
        return m_server;
    }
    void LogOutOfSocialNetwork() override {}
    bool screensExist() override { return false; }
    std::string topScreenName() override { return {}; }
    bool anyPopupShown() override { return false; }
    bool anyOverlayActive() override { return false; }
    bool runInProgress() override { return false; }
    void PushPopup(const std::string&) override {}
    void QueueCloudSaveSlideIn(Cloud::CloudSaveState) override {}
    void ShowCloudSaveOverlay() override {}
    void HideCloudSaveOverlay() override {}
    void HandleConflictsAfterAppResume() override {}

private:
    std::shared_ptr<ICloudServer> m_server;
};

// A lived-in save, cloud save switched on and in step with the service.
struct Fixture {
    // Declared first so that it is destroyed last, after everything that uses its files. The
    // silent server likewise comes before the environment, so the client held there is gone before
    // the server is.
    BenchFolder folder{"cloudsave-bench"};
    engine::ScopedLogCapture quiet;
    std::unique_ptr<SilentServer> silent;
    std::unique_ptr<BenchEnvironment> environment;

    explicit Fixture(bool answering) {
        engine::Application::SetPersistentDataPath(folder.path.string());
        engine::PlayerPrefs::SetStorageFolder(folder.path.string());
        SaveManager::ResetForTests();
        SaveManager::Init();
        FillLivedInRecord();
        SaveManager::Save();
        // The files must be complete before cloud save starts on this folder.
        SaveManager::WaitForWrites();
        auto storing = std::make_shared<Storing>();
        environment = std::make_unique<BenchEnvironment>(storing);
        CloudSave::ResetForTests();
        // The environment is passed as a raw pointer and stays owned by the fixture, so the
        // destructor has to clear it.
        CloudSave::SetEnvironment(environment.get());
        UserSave::SetCloudSaveEnabled(true);
        CloudSave::Init();
        if (!CloudSave::workingCopy()) std::abort();
        // Sends the whole record once to the storing service, so that later commits carry just the
        // change Play makes.
        CloudSave::workingCopy()->Commit();
        if (!answering) {
            // The same working copy, now facing a service that never answers.
            silent = std::make_unique<SilentServer>();
            // The address says https, but the server never writes a byte, so the client is left
            // waiting in the TLS handshake at the latest.
            auto server = std::make_shared<CloudServer2>(
                Tessal::Common::HTTP::Uri("https://127.0.0.1:" + std::to_string(silent->port) + "/"),
                std::make_shared<SignedIn>(), std::make_shared<Tessal::Common::Serialization::TessalSerializer>());
            // The reset comes first because the next assignment destroys the environment in use
            // until now. The new one must be set before Init, which makes the working copy again
            // from the same folder.
            CloudSave::ResetForTests();
            environment = std::make_unique<BenchEnvironment>(server);
            CloudSave::SetEnvironment(environment.get());
            CloudSave::Init();
        }
    }
    // Cloud save lets go of the environment before the members are destroyed, and the paths are
    // cleared after the save manager has been reset.
    ~Fixture() {
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(nullptr);
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        engine::Application::SetPersistentDataPath("");
    }
    // One run's worth of change, written as a pause writes it.
    static void Play() {
        // Adding one makes each iteration's record differ from the last, so there is something to
        // commit every time. The wait keeps the file write out of the timed commit and finished
        // before the scan.
        PlayerSave::SetHighScore(PlayerSave::highScore() + 1);
        SaveManager::Save();
        SaveManager::WaitForWrites();
    }
};

void BM_PauseCommit(benchmark::State& state) {
    Fixture fixture(true);
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::Play();
        state.ResumeTiming();
        CloudSave::Commit();
    }
    // Guards against timing a commit that was turned away: the change would then still be waiting
    // in the working copy.
    if (CloudSave::workingCopy()->isModified()) state.SkipWithError("the commit must have sent the change");
}
BENCHMARK(BM_PauseCommit)->Unit(benchmark::kMillisecond);

void BM_WorkingCopyCommit(benchmark::State& state) {
    Fixture fixture(true);
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::Play();
        state.ResumeTiming();
        // The bare commit doesn't look for changes itself, so the scan has to run first to pick up
        // what Play wrote. CloudSave::Commit includes that step.
        CloudSave::workingCopy()->ScanForLocalModifications();
        CloudSave::workingCopy()->Commit();
    }
}
BENCHMARK(BM_WorkingCopyCommit)->Unit(benchmark::kMillisecond);

void BM_PauseCommitSilentService(benchmark::State& state) {
    Fixture fixture(false);
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::Play();
        // An unanswered commit leaves the state at Error, as the check after the loop expects, so
        // it is put back to Active for each iteration to start alike.
        CloudSave::SetState(Cloud::CloudSaveState::Active);
        state.ResumeTiming();
        CloudSave::Commit();
    }
    if (CloudSave::state() != Cloud::CloudSaveState::Error) state.SkipWithError("an unanswered commit is an error");
}
// Each iteration waits out an unanswered request, so the count is fixed at 2 instead of being left
// to the library.
BENCHMARK(BM_PauseCommitSilentService)->Iterations(2)->Unit(benchmark::kSecond);

void BM_WorkingCopyCommitSilentService(benchmark::State& state) {
    Fixture fixture(false);
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::Play();
        state.ResumeTiming();
        CloudSave::workingCopy()->ScanForLocalModifications();
        // The bare commit reports the unanswered request by throwing, where CloudSave::Commit ends
        // in the Error state. Catching it lets the second iteration run; the time spent waiting is
        // already counted.
        try {
            CloudSave::workingCopy()->Commit();
        } catch (const CloudException&) {
        }
    }
}
BENCHMARK(BM_WorkingCopyCommitSilentService)->Iterations(2)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    // Each pair faces the same kind of service on both sides, so the ratio shows what the game's
    // commit adds to the bare one.
    RatioReporter reporter({{"BM_PauseCommit", "BM_WorkingCopyCommit"},
                            {"BM_PauseCommitSilentService", "BM_WorkingCopyCommitSilentService"}},
                           "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
