/*
 * Stands in for the device, the account service, the screens and the server that cloud save
 * reaches through its environment interface. Questions are answered from plain fields at the
 * moment of the call, so a value a test changes midway shows in the next answer. Commands change
 * none of those answers; they raise a counter or append to a list for the test to check. The
 * fixtures hand the fake to CloudSave by address and detach it with a null environment in their
 * teardown, before it is destroyed.
 */
#pragma once
#include "cloudsave/CloudSave.h"
#include "cloudsave/sync/CloudTestSupport.h"
#include "engine/loop/Routine.h"
#include "ui/framework/controller/UIScreenController.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cloudsavetest {

// Binary mode keeps the record's bytes exact. A file that cannot be opened gives an empty string,
// just like an empty file, so callers must tell the two apart themselves.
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
        // With commits off, or without an item list, the base answer goes back untouched; this
        // check also guards the dereference below.
        if (!acceptCommits || !result.items) return result;
        result.items->clear();
        // Every item sent comes back under the same nextRevision, with std::nullopt in place of
        // its data. With "1A0000000000" set, a committed "cloud" item returns at that revision,
        // still carrying its user data.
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
    bool serviceConfigured() override { return configured; }
    // Only an unset interval falls back to the caller's default; a stored 0 is returned as 0.
    int32_t appResumeIntervalSetting(int32_t defaultValue) override { return resumeInterval.value_or(defaultValue); }
    std::string bundleVersion() override { return bundle; }
    bool internetReachable() override { return online; }
    bool isEditor() override { return editor; }
    bool isIPhone() override { return iPhone; }
    // Derived from iPhone, so exactly one platform answers true, whatever kindle or editor say.
    bool isAndroid() override { return !iPhone; }
    bool signInWithAppleCompatible() override { return appleCompatible; }
    std::string userDataPath() override { return userData; }
    std::string deviceUniqueIdentifier() override { return "device-1"; }
    std::string deviceModel() override { return model; }
    std::string saveFolder() override { return folder; }
    std::string cloudFilePath() override { return folder + "/cloud"; }
    void CreateTessalAuth() override { ++authCreated; }
    bool authInitialized() override { return initialized; }
    bool authAuthorized() override { return authorized; }
    std::string tessalTag() override { return tag; }
    std::string displayName() override { return "Robin"; }
    // Leaves initialized and authorized alone: the test sets the outcome of a sign-in through
    // those fields.
    engine::RoutineHandle AuthInit(bool) override {
        ++signIns;
        if (!signInNeverEnds) return {};
        // Yields every frame without finishing, which holds a waiting caller in the sign-in. The
        // lambda must stay free of captures, since its closure dies with this statement while the
        // coroutine lives on.
        return engine::Routines::Start([]() -> engine::Routine {
            while (true)
                co_yield {};
        }());
    }
    void AuthResetAndSignOut() override { ++signOuts; }
    bool nativeSignedIn() override { return nativeLoggedIn; }
    bool gameCenterSignInUnavailable() override { return gameCenterUnavailable; }
    std::string platformPretty() override { return "Play Store"; }
    void OpenStorePage() override { ++storePagesOpened; }
    std::shared_ptr<Cloud::ICloudServer>
    CreateServer(const std::shared_ptr<Tessal::Common::Serialization::TessalSerializer>&) override {
        // A set service wins. Otherwise each call shares the one scripted server, so its script
        // and recorded calls outlast a restart of cloud save.
        if (service) return service;
        return server;
    }
    void LogOutOfSocialNetwork() override { ++socialLogouts; }
    bool screensExist() override { return screens; }
    std::string topScreenName() override { return top; }
    bool anyPopupShown() override { return popupShown; }
    bool anyOverlayActive() override { return overlay; }
    bool runInProgress() override { return inRun; }
    void PushPopup(const std::string& name) override {
        // Recorded before any forwarding, so the name is kept even when there is no screen
        // controller.
        pushed.push_back(name);
        if (UIScreenController* screens = forwardPushes ? UIScreenController::Instance() : nullptr)
            screens->PushPopup(name);
    }
    void QueueCloudSaveSlideIn(CloudSaveState state) override { slideIns.push_back(state); }
    void ShowCloudSaveOverlay() override { ++overlaysShown; }
    void HideCloudSaveOverlay() override { ++overlaysHidden; }
    void HandleConflictsAfterAppResume() override { ++resumeConflictChecks; }

    bool kindle = false;
    bool disabledSetting = false;
    bool configured = true;
    std::optional<int32_t> resumeInterval;
    std::string bundle = "5.12.0";
    bool online = true;
    bool editor = false;
    bool iPhone = false;
    bool appleCompatible = false;
    // Empty until a fixture fills them, which must happen before cloud save uses its files: an
    // empty folder would make the record's path "/cloud".
    std::string userData, folder;
    std::string model = "Test Phone";
    bool initialized = true;
    bool authorized = true;
    // The scripted server keeps its own tag, which the fixture copies from here once; a later
    // change must be made on both if they are to match.
    std::string tag = "tag-A";
    bool signInNeverEnds = false;
    bool nativeLoggedIn = false;
    bool gameCenterUnavailable = false;
    std::shared_ptr<SummaryKeepingServer> server = std::make_shared<SummaryKeepingServer>();
    // A real client in place of the scripted server, when set.
    std::shared_ptr<Cloud::ICloudServer> service;
    bool screens = true;
    std::string top = "FrontScreen";
    bool popupShown = false;
    bool overlay = false;
    bool inRun = false;
    // Pushes reach the scene's screen controller too.
    bool forwardPushes = false;

    int authCreated = 0, signIns = 0, signOuts = 0, socialLogouts = 0;
    int overlaysShown = 0, overlaysHidden = 0, resumeConflictChecks = 0, storePagesOpened = 0;
    std::vector<std::string> pushed;
    std::vector<CloudSaveState> slideIns;
};

} // namespace cloudsavetest
