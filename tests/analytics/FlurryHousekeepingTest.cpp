/*
 * Checks that user ids and ages set through the analytics layer reach the Flurry SDK in the right
 * form. Calls go through the installed housekeeping and remote config objects and the bridge sink
 * to a simulated plugin, whose observer writes them down as text. The parts are installed for each
 * test and removed in reverse order, since they are fixture members handed out by address.
 */
#include "analytics/FlurryHousekeeping.h"

#include "analytics/facade/Flurry.h"
#include "analytics/facade/FlurryBridgeSink.h"
#include "foundation/utilities/text/StringUtility.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/flurry/FlurryAnalyticsSimulated.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/util/Checksum.h"

#include <string>
#include <vector>

namespace {

using Tessal::Common::FlurryAnalytics::EventParameters;
using Tessal::Common::FlurryAnalytics::Gender;
using Tessal::Common::FlurryAnalytics::Internal::FlurryAnalyticsSimulated;
using Tessal::Common::FlurryAnalytics::Internal::IFlurryAnalyticsBridge;

// The user properties the simulated SDK hears.
class UserProperties final : public IFlurryAnalyticsBridge {
public:
    // Session, event and other calls are ignored, so the list holds only ids and ages and a test
    // can compare it whole.
    void StartSession(const std::string&) override {}
    void EndSession() override {}
    void LogEvent(const std::string&) override {}
    void LogEventWithParams(const std::string&, const EventParameters&) override {}
    void LogTimedEvent(const std::string&) override {}
    void LogTimedEventWithParams(const std::string&, const EventParameters&) override {}
    void EndTimedEvent(const std::string&) override {}
    void LogPageView() override {}
    void LogError(const std::string&, const std::string&, const std::string&) override {}
    void SetUserId(const std::string& userId) override { calls.push_back("SetUserId " + userId); }
    void SetAge(int32_t age) override { calls.push_back("SetAge " + std::to_string(age)); }
    void SetGender(Gender) override {}
    void SetContinueSessionMillis(int64_t) override {}
    void SetCaptureUncaughtExceptions(bool) override {}
    void SetDebugLogsEnabled(bool) override {}
    std::vector<std::string> calls;
};

class FlurryHousekeepingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Set before CreatePlugin and Flurry::Install, so the device already counts as simulated
        // when the analytics parts are put in place.
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        FlurryAnalyticsSimulated::CreatePlugin().SetObserver(&sdk);
        Flurry::Install(&sink);
        HousekeepingAnalytics::Install(&housekeeping);
        RemoteConfigAnalytics::Install(&remoteConfig);
    }
    void TearDown() override {
        RemoteConfigAnalytics::Remove(&remoteConfig);
        HousekeepingAnalytics::Remove(&housekeeping);
        Flurry::Remove(&sink);
        // Detaches the recorder while it still exists; the plugin would otherwise keep a pointer
        // to a destroyed member.
        FlurryAnalyticsSimulated::CreatePlugin().SetObserver(nullptr);
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        PlatformTest::TearDown();
    }

    UserProperties sdk;
    FlurryBridgeSink sink;
    FlurryHousekeeping housekeeping;
    FlurryRemoteConfig remoteConfig;
};

// After a refresh that brought another save (a cloud restore), the housekeeping
// backs the id up and sends it again: the restored one wins.
TEST_F(FlurryHousekeepingTest, ARestoredSavesUserIdReachesTheSdkHashed) {
    // The id in use before any restore. The first backup copies it into the save, which the next
    // check confirms.
    const std::string device = Flurry::flurryUserId();
    HousekeepingAnalytics::instance()->HandleFlurryUserIDBackup();
    EXPECT_EQ(AnalyticsSave::flurryUserId(), device);

    // Plays the part of the cloud restore: the save now holds another id than the one Flurry is
    // using, and the next backup has to settle the difference in the save's favour.
    AnalyticsSave::SetFlurryUserId("restored-id");
    HousekeepingAnalytics::instance()->HandleFlurryUserIDBackup();
    HousekeepingAnalytics::instance()->SetUserId();
    const std::string hash = Tessal::Common::Utility::StringUtility::ToHexString(
        Tessal::Common::Utility::Checksum::ComputeSHA256(std::string_view("restored-id")), false);
    // Both entries hold the restored id's SHA-256 as hex text, never the plain id. As the whole
    // list is compared, it also shows that the first backup, where nothing differed, sent nothing.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"SetUserId " + hash, "SetUserId " + hash}));
    // Hashing applies only on the way to the SDK; the game's side keeps the plain id.
    EXPECT_EQ(Flurry::flurryUserId(), "restored-id");
}

TEST_F(FlurryHousekeepingTest, TheAgeGoesToTheSdkWithoutASession) {
    // The test starts no session first, so the age must be passed on at once and not held back
    // until one begins.
    RemoteConfigAnalytics::SetAge(17);
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"SetAge 17"}));
}

} // namespace
