/*
 * Stands in for the outside services with doubles whose public fields set the answers and record
 * the calls. SourcesTest installs them behind the hooks in SetUp and takes them out in TearDown,
 * so code under test reaches them through its usual entry points. Logins, payout confirmations and
 * watched videos call back before the call returns, while a code's payload waits until the test
 * calls Answer. The device's bundle version goes through the native bridge instead of a hook, so
 * its plugin is registered there.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/native/NativeBridge.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/DeviceUtilityAndroid.h"
#include "progression/CollectionFixture.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "progression/hooks/CodeRedemption.h"
#include "progression/hooks/EarnCoinsVideo.h"
#include "progression/hooks/SocialLinkOverrides.h"
#include "progression/hooks/SocialNetwork.h"

// A login either ends at once with `loginSucceeds`, or is refused before it starts.
class FakeSocialNetwork : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return loggedIn; }
    // A refused start returns false and never calls onComplete, yet it still counts in
    // loginsStarted. Otherwise loggedIn is set before the callback runs, so a callback that asks
    // facebookIsLoggedIn gets the new state.
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        ++loginsStarted;
        if (!canStart) return false;
        loggedIn = loginSucceeds;
        if (onComplete) onComplete(loginSucceeds);
        return true;
    }
    void FacebookLogout() override { loggedIn = false; }
    bool loggedIn = false;
    bool canStart = true;
    bool loginSucceeds = true;
    int loginsStarted = 0;
};

// Keeps each request's handler until the test answers it.
class FakeCodeClient : public ICodeRedemption {
public:
    engine::RoutineHandle GetPayloadAsync(const std::string& code,
                                          CodeRedemption::GetPayloadCompleteHandler handler) override {
        payloadCodes.push_back(code);
        // One handler is kept at a time: a second request before Answer replaces the first
        // handler, although both codes stay in payloadCodes.
        pendingPayload = std::move(handler);
        return {};
    }
    engine::RoutineHandle
    PostPayoutConfirmationAsync(const std::string& code,
                                CodeRedemption::PostPayoutConfirmationCompleteHandler handler) override {
        confirmedCodes.push_back(code);
        // Answers within the call: a success carries no error, a failure carries the text "down".
        if (handler) handler(confirmSucceeds, confirmSucceeds ? std::nullopt : std::optional<std::string>("down"));
        return {};
    }
    void Answer(const std::optional<std::string>& payload, const std::optional<std::string>& error) {
        // The handler is taken out and the slot emptied before it runs, so a handler that requests
        // another payload leaves its new handler pending instead of having it wiped. A second
        // Answer without a new request does nothing.
        auto handler = std::move(pendingPayload);
        pendingPayload = nullptr;
        if (handler) handler(payload, error);
    }
    std::vector<std::string> payloadCodes;
    std::vector<std::string> confirmedCodes;
    CodeRedemption::GetPayloadCompleteHandler pendingPayload;
    bool confirmSucceeds = true;
};

// The getters read the fields on each call, so a test can change the state halfway through. It
// starts out inactive, offline and not busy.
class FakeCloudSaveStatus : public ICloudSaveStatus {
public:
    CloudSaveStatus::State state() const override { return current; }
    CloudSaveStatus::ErrorState errorState() const override { return error; }
    bool operationInProgress() const override { return busy; }
    CloudSaveStatus::State current = CloudSaveStatus::State::Inactive;
    CloudSaveStatus::ErrorState error = CloudSaveStatus::ErrorState::Offline;
    bool busy = false;
};

class FakeVideo : public IEarnCoinsVideo {
public:
    bool IsCached() const override { return cached; }
    void Show(std::function<void()> onWatched) override {
        ++shown;
        // With watched set to false the video is shown and counted but onWatched never runs.
        if (watched && onWatched) onWatched();
    }
    void GiveReward(UI::Screens::RewardManagement::UnlockItemSource rewardSource) override {
        // Only the source is noted down; the double hands out no reward.
        prizes.push_back(rewardSource);
    }
    bool cached = false;
    bool watched = true;
    int shown = 0;
    std::vector<UI::Screens::RewardManagement::UnlockItemSource> prizes;
};

class FakeOverrides : public ISocialLinkOverrides {
public:
    // Null means that no overrides are set, which differs from a map that is set but empty. The
    // pointer leads into the optional, so it holds only until the test resets or replaces the
    // value.
    const SocialLinkOverrides::Map* socialLinkOverrides() const override { return overrides ? &*overrides : nullptr; }
    std::optional<SocialLinkOverrides::Map> overrides;
};

// The phone's device plugin answering the bundle version the test sets.
class BundleVersionPlugin {
public:
    // The class is registered before DeviceUtility::Init, so the bridge already knows it when the
    // utility starts. The resets come first to drop whatever an earlier test left behind.
    void Install() {
        engine::NativeBridge::ResetForTests();
        engine::NativeClassHandler handler;
        handler.SetConstructor([this](const engine::NativeArgs&) {
            engine::NativeObjectHandler object;
            object.Method("set_debugLogEnabled", [](const engine::NativeArgs&) { return engine::NativeValue(); });
            object.Method("getBundleVersion",
                          [this](const engine::NativeArgs&) { return engine::NativeValue(version); });
            return object;
        });
        engine::NativeBridge::RegisterClass(
            Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilityAndroid::kJavaClassName, std::move(handler));
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::Init();
    }
    void Remove() {
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        engine::NativeBridge::ResetForTests();
    }
    std::string version = "5.12.0";
};

// The collection with the screens, the social network, the code-redemption
// service, cloud save, the ad system, the remote overrides and
// the device's bundle version installed as doubles. Frames run on the test clock.
class SourcesTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        device.Install();
        SocialNetwork::Install(&social);
        CodeRedemption::Install(&codes);
        CloudSaveStatus::Install(&cloud);
        EarnCoinsVideo::Install(&video);
        // The count of opened addresses is not reset here, so its value at the start is kept and
        // OpenedURLs reports the difference.
        urlsAtStart = engine::Application::openedURLCount();
        SocialLinkOverrides::Install(&overrides);
    }
    void TearDown() override {
        // Each hook is cleared through its current instance, so a double that a test put in place
        // of the fixture's own is removed as well. This happens before the member doubles are
        // destroyed, so the hooks never outlive what they point to.
        SocialLinkOverrides::Remove(SocialLinkOverrides::instance());
        EarnCoinsVideo::Remove(EarnCoinsVideo::instance());
        CloudSaveStatus::Remove(CloudSaveStatus::instance());
        CodeRedemption::Remove(CodeRedemption::instance());
        SocialNetwork::Remove(SocialNetwork::instance());
        // A static flag, put back so that the next test does not inherit it.
        CharacterScreens::forceRefreshOnCharacterScreen = false;
        device.Remove();
        engine::Engine::Shutdown();
        CollectionTest::TearDown();
    }
    // Steps the engine by one frame of a sixtieth of a second.
    void Frame() { engine::Engine::Step(clock, 1.0 / 60.0); }

    BundleVersionPlugin device;
    FakeSocialNetwork social;
    FakeCodeClient codes;
    FakeCloudSaveStatus cloud;
    FakeVideo video;
    // Addresses handed to the device's browser since the test began.
    static int32_t OpenedURLs() { return engine::Application::openedURLCount() - urlsAtStart; }
    // Static because OpenedURLs is static; SetUp assigns it anew for each test.
    static inline int32_t urlsAtStart = 0;
    FakeOverrides overrides;
};
