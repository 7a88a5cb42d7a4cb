#pragma once
#include "cloudsave/CloudSave.h"
#include "cloudsave/sync/CloudTestSupport.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "progression/CollectionFixture.h"
#include "progression/diagnostics/ProgressLossLog.h"
#include "storage/save/InventorySave.h"
#include "storage/save/UserSave.h"
#include "support/FileTestSupport.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cloudsavetest {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Cloud::CloudSave;
using Cloud::CloudSaveErrorState;
using Cloud::CloudSaveState;

// The sync engine's scripted server, answering commits as the service does: the
// items it stored, with their user data.
class SummaryKeepingServer : public cloudtest::ScriptedCloudServer {
public:
    Tessal::Common::Backend::Cloud::CloudServerCommitResult CommitItems(const std::optional<std::string>& forTessalTag,
                                                                        const Items& items) override {
        auto result = ScriptedCloudServer::CommitItems(forTessalTag, items);
        if (!acceptCommits || !result.items) return result;
        result.items->clear();
        for (const auto& item : items)
            result.items->push_back(cloudtest::Item(item->name(), nextRevision, std::nullopt, item->dataVersion(),
                                                    item->sourceInstallationId(), item->userData()));
        return result;
    }
};

// The device, the account service and the screens as a test sets them; the server
// is the sync engine's scripted one. Calls that change something are recorded.
class FakeEnvironment : public Cloud::ICloudSaveEnvironment {
public:
    bool isKindleDevice() override { return kindle; }
    bool cloudSaveDisabledSetting() override { return disabledSetting; }
    int32_t appResumeIntervalSetting(int32_t defaultValue) override { return resumeInterval.value_or(defaultValue); }
    std::string bundleVersion() override { return bundle; }
    bool internetReachable() override { return online; }
    bool isEditor() override { return false; }
    bool isIPhone() override { return iPhone; }
    bool isAndroid() override { return !iPhone; }
    bool signInWithAppleCompatible() override { return appleCompatible; }
    std::string userDataPath() override { return userData; }
    std::string deviceUniqueIdentifier() override { return "device-1"; }
    std::string deviceModel() override { return "Test Phone"; }
    std::string saveFolder() override { return folder; }
    std::string cloudFilePath() override { return folder + "/cloud"; }
    void CreateTessalAuth() override { ++authCreated; }
    bool authInitialized() override { return initialized; }
    bool authAuthorized() override { return authorized; }
    std::string tessalTag() override { return tag; }
    std::string displayName() override { return "Robin"; }
    engine::RoutineHandle AuthInit(bool) override {
        ++signIns;
        if (!signInNeverEnds) return {};
        return engine::Routines::Start([]() -> engine::Routine {
            while (true)
                co_yield {};
        }());
    }
    void AuthResetAndSignOut() override { ++signOuts; }
    std::shared_ptr<Cloud::ICloudServer>
    CreateServer(const std::shared_ptr<Tessal::Common::Serialization::TessalSerializer>&) override {
        return server;
    }
    void LogOutOfSocialNetwork() override { ++socialLogouts; }
    bool screensExist() override { return screens; }
    std::string topScreenName() override { return top; }
    bool anyPopupShown() override { return popupShown; }
    bool anyOverlayActive() override { return overlay; }
    bool runInProgress() override { return inRun; }
    void PushPopup(const std::string& name) override { pushed.push_back(name); }
    void QueueCloudSaveSlideIn(CloudSaveState state) override { slideIns.push_back(state); }
    void ShowCloudSaveOverlay() override { ++overlaysShown; }
    void HideCloudSaveOverlay() override { ++overlaysHidden; }
    void HandleConflictsAfterAppResume() override { ++resumeConflictChecks; }

    bool kindle = false;
    bool disabledSetting = false;
    std::optional<int32_t> resumeInterval;
    std::string bundle = "5.12.0";
    bool online = true;
    bool iPhone = false;
    bool appleCompatible = false;
    std::string userData, folder;
    bool initialized = true;
    bool authorized = true;
    std::string tag = "tag-A";
    bool signInNeverEnds = false;
    std::shared_ptr<SummaryKeepingServer> server = std::make_shared<SummaryKeepingServer>();
    bool screens = true;
    std::string top = "FrontScreen";
    bool popupShown = false;
    bool overlay = false;
    bool inRun = false;

    int authCreated = 0, signIns = 0, signOuts = 0, socialLogouts = 0;
    int overlaysShown = 0, overlaysHidden = 0, resumeConflictChecks = 0;
    std::vector<std::string> pushed;
    std::vector<CloudSaveState> slideIns;
};

// A fresh save and a fresh cloud save over the fake environment, with the cloud
// record a file of the test's save folder. Frames run on the test clock.
class CloudSaveTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        engine::Engine::Shutdown();
        env.userData = (dir.path() / "user").string();
        env.folder = (dir.path() / "cloudsave").string();
        std::filesystem::create_directories(env.userData);
        std::filesystem::create_directories(env.folder);
        env.server->tag = env.tag;
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(&env);
        stateChanges = CloudSave::stateChanged.Subscribe([this] { ++changes; });
        WriteRecord("first");
    }
    void TearDown() override {
        stateChanges.Disconnect();
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(nullptr);
        ProgressLossLog::ResetForTests();
        engine::Engine::Shutdown();
        CollectionTest::TearDown();
    }
    void Frame() { engine::Engine::Step(clock, 1.0 / 60.0); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Cloud save as at process start, over an empty save folder holding a new record.
    void FreshCloudSave() {
        CloudSave::ResetForTests();
        std::filesystem::remove_all(env.folder);
        std::filesystem::create_directories(env.folder);
        env.server->commitCalls.clear();
        env.server->updateCalls.clear();
        WriteRecord("first");
    }
    void WriteRecord(const std::string& text) { std::ofstream(env.cloudFilePath(), std::ios::binary) << text; }
    // Cloud save switched on and in step: the working copy made, the record once
    // committed at revision "1A0000000000".
    void StartInStep() {
        UserSave::SetCloudSaveEnabled(true);
        CloudSave::Init();
        env.server->acceptCommits = true;
        env.server->nextRevision = "1A0000000000";
        ASSERT_NE(CloudSave::workingCopy(), nullptr);
        CloudSave::workingCopy()->Commit();
        env.server->acceptCommits = false;
        env.server->commitCalls.clear();
    }
    // The server's answer to an update: the record at a newer revision, from
    // another device, with the given summary.
    static std::shared_ptr<cloudtest::TestItem> TheirRecord(const std::map<std::string, std::string>& summary,
                                                            int32_t dataVersion = 5012000) {
        auto item = cloudtest::Item("cloud", "1B0000000000", "theirs", dataVersion, "install-2",
                                    Tessal::Common::Backend::Cloud::CloudUserDataExtensions::ToUserData(summary));
        item->lastModifiedAt = DateTime::UtcNow();
        return item;
    }

    FakeEnvironment env;
    Connection stateChanges;
    int changes = 0;
};

} // namespace cloudsavetest
