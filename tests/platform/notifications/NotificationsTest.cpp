#include "platform/notifications/Notifications.h"

#include "engine/loop/Debug.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/notifications/DummyNotifications.h"
#include "platform/notifications/NotificationsFixture.h"
#include "platform/plugins/PluginUtil.h"
#include "storage/Exceptions.h"
#include "storage/save/facades/Settings.h"
#include "storage/save/hooks/SaveNotifications.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Plugins::PluginException;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Plugins::Notifications::DummyNotifications;
using Tessal::Common::Plugins::Notifications::INotifications;
using Tessal::Common::Plugins::Notifications::Notifications;
using Tessal::Common::Utility::IndexOutOfRangeException;
using Tessal::Common::Utility::InvalidOperationException;

TEST_F(NotificationsTest, ASecondInitThrowsAndKeepsTheFirstBridge) {
    INotifications* first = Notifications::Init(false);
    ASSERT_NE(first, nullptr);
    EXPECT_THROW(Notifications::Init(false), InvalidOperationException);
    EXPECT_EQ(Notifications::instance(), first);
}

TEST_F(NotificationsTest, OffThePhoneTheBridgeIsTheDummyAndNoJavaIsTouched) {
    struct Case {
        bool simulated;
        engine::DeviceFlavour flavour;
    };
    for (Case c : {Case{true, engine::DeviceFlavour::Android}, Case{false, engine::DeviceFlavour::IOS}}) {
        Notifications::ResetForTests();
        DeviceUtility::SetSimulatedDevice(c.simulated);
        engine::Application::SetFlavour(c.flavour);
        EXPECT_NE(dynamic_cast<DummyNotifications*>(Notifications::Init(true)), nullptr);
    }
    EXPECT_TRUE(plugin.constructed.empty());
}

TEST_F(NotificationsTest, OnThePhoneTheBridgeIsTheJavaPlugins) {
    INotifications* bridge = Notifications::Init(true);
    EXPECT_NE(dynamic_cast<AndroidNotifications*>(bridge), nullptr);
    EXPECT_EQ(plugin.CallsOf("init"), (std::vector<engine::NativeArgs>{{"NotificationsMessageHelper", true}}));
}

TEST_F(NotificationsTest, ABridgeThatCannotStartLeavesNoneAndInitMayRunAgain) {
    plugin.answers["init"] = false;
    try {
        Notifications::Init(false);
        ADD_FAILURE() << "Init did not fail";
    } catch (const PluginException& e) {
        EXPECT_STREQ(e.what(), "Current activity is not a EnginePluginActivity (java)");
    }
    EXPECT_EQ(Notifications::instance(), nullptr);
    Frame();
    EXPECT_EQ(engine::FindObjectsOfType<Helper>().size(), 0u) << "the failed bridge's receiver went with it";

    engine::NativeBridge::UnregisterClass(AndroidNotifications::kPluginClass);
    EXPECT_THROW(Notifications::Init(false), engine::NativeBridgeException);
    EXPECT_EQ(Notifications::instance(), nullptr);

    plugin.Register();
    plugin.answers["init"] = true;
    EXPECT_NE(Notifications::Init(false), nullptr);
}

TEST_F(NotificationsTest, TheSavesOptionsAskTheBridgeWhetherNotificationsAreAllowed) {
    EXPECT_EQ(SaveNotifications::instance(), nullptr);
    plugin.answers["AreNotificationsEnabled"] = true;
    Notifications::Init(false);
    ASSERT_NE(SaveNotifications::instance(), nullptr);
    EXPECT_TRUE(SaveNotifications::instance()->areNotificationsEnabled());
    plugin.answers["AreNotificationsEnabled"] = false;
    EXPECT_FALSE(SaveNotifications::instance()->areNotificationsEnabled());
    Notifications::ResetForTests();
    EXPECT_EQ(SaveNotifications::instance(), nullptr);
}

class DummyNotificationsTest : public PlatformTest {
protected:
    DummyNotifications dummy;
    engine::ScopedLogCapture log;
};

TEST_F(DummyNotificationsTest, EverythingIsAnsweredLocally) {
    EXPECT_EQ(dummy.count(), 0);
    EXPECT_THROW(dummy.Item(0), IndexOutOfRangeException);
    EXPECT_EQ(dummy.registrationId(), "");
    EXPECT_EQ(dummy.oldRegistrationId(), "");
    EXPECT_EQ(dummy.errorMessage(), "Remote notifications not supported on this platform");
    EXPECT_FALSE(dummy.isErrorUserRecoverable());
    EXPECT_EQ(dummy.begin(), dummy.end());
    dummy.HandleUserRecoverableError();
    dummy.ClearNotifications();

    std::vector<std::optional<std::string>> ids;
    EXPECT_FALSE(dummy.RegisterForRemoteNotifications([&](const auto& id) { ids.push_back(id); }));
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{std::nullopt})) << "completed in the call";
    std::vector<bool> unregistered;
    EXPECT_FALSE(dummy.UnregisterForRemoteNotifications([&](bool ok) { unregistered.push_back(ok); }));
    EXPECT_EQ(unregistered, std::vector<bool>{false});
    dummy.RegisterForRemoteNotifications({});
    dummy.RegisterForRemoteNotifications({});

    Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED = true;
    EXPECT_TRUE(dummy.areNotificationsEnabled());
    Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED = false;
    EXPECT_FALSE(dummy.areNotificationsEnabled());
}

TEST_F(DummyNotificationsTest, LocalNotificationsAreLoggedOnlyOnceTheirLogsAreOn) {
    const DateTime date(2025, 3, 1, 17, 0, 0, DateTimeKind::Local);
    dummy.ScheduleLocalNotification(date, "Title", "Come back", "cpush.wav");
    dummy.ClearAllLocalNotifications();
    EXPECT_TRUE(log->Entries().empty());

    dummy.EnableLocalNotificationLogs();
    dummy.ScheduleLocalNotification(date, "Title", "Come back", "cpush.wav");
    dummy.ClearAllLocalNotifications();
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : log->Entries())
        lines.push_back(entry.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"Local notification was scheduled for 03/01/2025 17:00:00 with message: "
                                               "Come back",
                                               "Cancelled all local notifications"}));
}

TEST_F(DummyNotificationsTest, ItsReceivedEventIsRaisedOnlyByItsOwnCall) {
    int raised = 0;
    engine::Connection c = dummy.notificationReceived().Subscribe([&] { ++raised; });
    dummy.OnNotificationReceived();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(dummy.count(), 0);
}

} // namespace
