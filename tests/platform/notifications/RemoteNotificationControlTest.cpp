#include "platform/notifications/RemoteNotificationControl.h"

#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/notifications/LocalNotificationsManager.h"
#include "platform/notifications/Notifications.h"
#include "platform/notifications/NotificationsFixture.h"
#include "storage/save/facades/PreferencesSave.h"
#include "support/TimeTestSupport.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Plugins::Notifications::Notifications;
using Token = std::optional<std::string>;
using Delivery = std::pair<Token, Token>;

class RemoteNotificationControlTest : public NotificationsTest {
protected:
    void SetUp() override {
        NotificationsTest::SetUp();
        RegisterDeviceUtilityPlugin();
        PreferencesSave::SetRemoteNotificationsEnabled(false);
    }
    void Enable() {
        RemoteNotificationControl::Enable(
            [this](const Token& token, const Token& old) { delivered.emplace_back(token, old); }, "cpush.wav");
    }
    static Token Cached() {
        if (!engine::PlayerPrefs::HasKey(RemoteNotificationControl::CACHED_DEVICE_TOKEN_KEY)) return std::nullopt;
        return engine::PlayerPrefs::GetString(RemoteNotificationControl::CACHED_DEVICE_TOKEN_KEY);
    }
    // A later launch: the token cache is read from the store again.
    static void Relaunch() { RemoteNotificationControl::ResetForTests(); }

    std::vector<Delivery> delivered;
    engine::ScopedLogCapture log;
};

TEST_F(RemoteNotificationControlTest, TheDevicesTokenIsHandedOutWithTheOneItReplaced) {
    Notifications::Init(false);
    struct Step {
        const char* registrationId;
        Delivery delivered;
        const char* cached;
    };
    const Step steps[] = {
        {"A", {"A", std::nullopt}, "A"}, // nothing cached yet
        {"A", {"A", std::nullopt}, "A"}, // the same token in a later launch
        {"B", {"B", "A"}, "B"},          // the token changed
        {"B", {"B", std::nullopt}, "B"},
    };
    for (const Step& step : steps) {
        Relaunch();
        delivered.clear();
        plugin.answers["getRegistrationId"] = step.registrationId;
        Enable();
        EXPECT_EQ(delivered, std::vector<Delivery>{step.delivered}) << step.registrationId;
        EXPECT_EQ(Cached(), Token(step.cached));
        EXPECT_TRUE(PreferencesSave::remoteNotificationsEnabled());
    }
    EXPECT_TRUE(plugin.CallsOf("registerForRemoteNotifications").empty());
}

TEST_F(RemoteNotificationControlTest, WithoutAnIdTheDeviceRegistersFirst) {
    engine::PlayerPrefs::SetString(RemoteNotificationControl::CACHED_DEVICE_TOKEN_KEY, "A");
    Notifications::Init(false);
    Enable();
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(plugin.CallsOf("registerForRemoteNotifications").size(), 1u);
    AnswerRegistration("C");
    EXPECT_EQ(delivered, (std::vector<Delivery>{{"C", "A"}}));
    EXPECT_EQ(Cached(), Token("C"));
}

TEST_F(RemoteNotificationControlTest, ARefusedRegistrationDeletesTheCachedToken) {
    plugin.answers["registerForRemoteNotifications"] = false;
    Notifications::Init(false);
    engine::PlayerPrefs::SetString(RemoteNotificationControl::CACHED_DEVICE_TOKEN_KEY, "A");
    Enable();
    EXPECT_EQ(delivered, (std::vector<Delivery>{{std::nullopt, "A"}}));
    EXPECT_EQ(Cached(), std::nullopt);
    delivered.clear();
    Enable();
    EXPECT_EQ(delivered, (std::vector<Delivery>{{std::nullopt, std::nullopt}}));
}

TEST_F(RemoteNotificationControlTest, WithoutAHandlerPushIsSwitchedOnAndTheCacheLeftAlone) {
    Notifications::Init(false);
    plugin.answers["getRegistrationId"] = "A";
    RemoteNotificationControl::Enable({}, "");
    EXPECT_TRUE(PreferencesSave::remoteNotificationsEnabled());
    EXPECT_EQ(Cached(), std::nullopt);
}

TEST_F(RemoteNotificationControlTest, TheDeveloperSwitchStopsEverything) {
    Notifications::Init(false);
    plugin.answers["getRegistrationId"] = "A";
    Globals::DEBUG_DISABLE_NOTIFICATION_REQUEST = true;
    Enable();
    EXPECT_FALSE(PreferencesSave::remoteNotificationsEnabled());
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(plugin.CallsOf("getRegistrationId").empty());
}

TEST_F(RemoteNotificationControlTest, TheTokenIsReadOnlyWhilePushIsOn) {
    Notifications::Init(false);
    plugin.answers["getRegistrationId"] = "A";
    EXPECT_EQ(RemoteNotificationControl::GetDeviceToken(), "");
    Enable();
    EXPECT_EQ(RemoteNotificationControl::GetDeviceToken(), "A");
    RemoteNotificationControl::Disable();
    EXPECT_FALSE(PreferencesSave::remoteNotificationsEnabled());
    EXPECT_EQ(RemoteNotificationControl::GetDeviceToken(), "");
    EXPECT_EQ(Cached(), Token("A")) << "the cached token stays";
    EXPECT_TRUE(plugin.CallsOf("unregisterForRemoteNotifications").empty());
}

TEST_F(RemoteNotificationControlTest, WithoutPushTokensOnTheDeviceNothingIsDelivered) {
    struct Case {
        bool simulated;
        engine::DeviceFlavour flavour;
        std::vector<Delivery> delivered;
    };
    const Case cases[] = {
        {true, engine::DeviceFlavour::Android, {}},
        {false, engine::DeviceFlavour::IOS, {{"", std::nullopt}}},
    };
    for (const Case& c : cases) {
        Notifications::ResetForTests();
        DeviceUtility::SetSimulatedDevice(c.simulated);
        engine::Application::SetFlavour(c.flavour);
        Notifications::Init(false);
        delivered.clear();
        PreferencesSave::SetRemoteNotificationsEnabled(false);
        Enable();
        EXPECT_TRUE(PreferencesSave::remoteNotificationsEnabled());
        EXPECT_EQ(delivered, c.delivered);
        EXPECT_EQ(RemoteNotificationControl::GetDeviceToken(), "");
    }
    EXPECT_EQ(Cached(), std::nullopt);
}

TEST_F(RemoteNotificationControlTest, WithoutABridgeTheMissingOneIsLoggedAndNothingBreaks) {
    Enable();
    EXPECT_TRUE(PreferencesSave::remoteNotificationsEnabled());
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "No notifications bridge"));
    EXPECT_EQ(RemoteNotificationControl::GetDeviceToken(), "");
}

TEST(LocalNotificationsManagerTest, TheDailyVideoNotificationIsTodayAtSevenEvenWhenPast) {
    ScopedTimeZone zone(kBerlinRule);
    ScopedManualClock time(DateTime(2025, 6, 10, 19, 30, 0, DateTimeKind::Utc).Ticks()); // 21:30 in Berlin
    const DateTime next = LocalNotificationsManager::GetNextNotificationTimeForVideos();
    EXPECT_EQ(next, DateTime(2025, 6, 10, 19, 0, 0));
    EXPECT_EQ(next.Kind(), DateTimeKind::Local);
}

} // namespace
