/*
 * Tests the device profile: what it derives from the screen, the graphics device name, the debug
 * save and the Java device plugin. The profile is a shared object made at the first Instance()
 * call, and it keeps what it read then. So a test sets the fake hardware first, calls
 * ResetForTests() if a profile may already exist, and only then asks for the instance. The fixture
 * supplies a small table of GPU scores, the device plugin and an analytics recorder. The last test
 * reaches the profile through the quality manager's query instead.
 */
#include "platform/DeviceInfo.h"

#include "engine/native/SystemInfo.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Shader.h"
#include "foundation/components/quality/QualityManager.h"
#include "platform/PlatformFixture.h"
#include "platform/hooks/DeviceAnalytics.h"
#include "storage/save/facades/DebugSave.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using FormFactor = DeviceInfo::FormFactor;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// The defaulted equality lets a test compare the whole recorded list with an expected one, which
// checks content, order and number of events at once.
struct LoggedEvent {
    std::string name;
    std::string key;
    std::string value;
    friend bool operator==(const LoggedEvent&, const LoggedEvent&) = default;
};

class RecordingAnalytics : public IDeviceAnalytics {
public:
    void LogEventWithAParameter(std::string_view eventName, std::string_view argKey,
                                std::string_view argValue) override {
        // The arguments are views that need only live for the call, so each is copied into a
        // string of its own.
        events.push_back({std::string(eventName), std::string(argKey), std::string(argValue)});
    }
    std::vector<LoggedEvent> events;
};

class DeviceInfoTest : public PlatformTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it resets the native bridge, which would drop a
        // plugin registered before it. Nothing here asks for the profile, so each test can still
        // choose its hardware.
        PlatformTest::SetUp();
        RegisterDeviceUtilityPlugin();
        // Each line holds a name and its score. The names overlap on purpose: "adreno5" also fits
        // the 530 and the 540, which have lines of their own further down.
        WriteGpuTable("adreno5 820\nadreno530 1250\nadreno540 950\nadreno610 1000\n");
        DeviceAnalytics::Install(&analytics);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so it is uninstalled here, before the fixture
        // is destroyed.
        DeviceAnalytics::Remove(DeviceAnalytics::instance());
        PlatformTest::TearDown();
    }
    // The profile made anew for a screen.
    static const DeviceInfo& ProfileFor(int32_t width, int32_t height, float dpi) {
        // Without the reset, Instance() would hand back the profile made for the previous screen
        // and the new values would go unread.
        DeviceInfo::ResetForTests();
        engine::Screen::SetResolution(width, height);
        engine::Screen::SetDpi(dpi);
        return DeviceInfo::Instance();
    }

    RecordingAnalytics analytics;
};

TEST_F(DeviceInfoTest, TheScreenGivesFormFactorHighResolutionAndDpi) {
    struct Case {
        int32_t width;
        int32_t height;
        float dpi;
        FormFactor formFactor;
        bool highres;
        float profileDpi;
    };
    // Height sets the size on a phone: below 500 is small, 500 to 899 medium, 900 and up large.
    // High resolution depends on width and starts above 320, so 321 has it and 320 does not. The
    // iPad form factor comes from the diagonal and overrides the height: 1536x2048 has a diagonal
    // of 2560 pixels, which at 264 dpi is 9.7 inches. A dpi of 0 is reported as 300, but the
    // diagonal is then not divided by it.
    const Case cases[] = {
        {300, 499, 420, FormFactor::small, false, 420},  {300, 500, 420, FormFactor::medium, false, 420},
        {321, 500, 420, FormFactor::medium, true, 420},  {300, 899, 420, FormFactor::medium, false, 420},
        {320, 800, 420, FormFactor::medium, false, 420}, {300, 900, 420, FormFactor::large, false, 420},
        {1080, 1920, 420, FormFactor::large, true, 420}, // 5.2 inches
        {1536, 2048, 264, FormFactor::iPad, true, 264},  // 9.7 inches
        {1080, 1920, 0, FormFactor::iPad, true, 300},    // the diagonal in pixels
        {3, 4, 0, FormFactor::small, false, 300},        // 5 "inches" of pixels
        {4, 5, 0, FormFactor::iPad, false, 300},         // 6.4
    };
    for (const Case& c : cases) {
        const DeviceInfo& profile = ProfileFor(c.width, c.height, c.dpi);
        const std::string screen =
            std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi);
        EXPECT_EQ(profile.formFactor(), c.formFactor) << screen;
        EXPECT_EQ(profile.isHighres(), c.highres) << screen;
        EXPECT_EQ(profile.dpi(), c.profileDpi) << screen;
    }
}

TEST_F(DeviceInfoTest, MakingTheProfileBlendsTheBackgroundByAlphaAndReadsTheModel) {
    engine::SystemInfo::SetDeviceModel("Pixel 7");
    const DeviceInfo& profile = DeviceInfo::Instance();
    EXPECT_EQ(engine::Shader::GetGlobalInt(DeviceInfo::ShaderBackgroundBlendSrcPropName), 5);
    EXPECT_EQ(engine::Shader::GetGlobalInt(DeviceInfo::ShaderBackgroundBlendDstPropName), 10);
    EXPECT_EQ(profile.deviceModel, "Pixel 7");
    engine::SystemInfo::SetDeviceModel("Later");
    // The model is copied when the profile is made, so a later change of the system's value does
    // not reach it.
    EXPECT_EQ(DeviceInfo::Instance().deviceModel, "Pixel 7") << "made once";
}

TEST_F(DeviceInfoTest, TheGpuRatingGivesThePerformanceLevel) {
    struct Case {
        const char* gpu;
        int32_t score;
        DeviceInfo::GPUCategory category;
        PerformanceLevel level;
    };
    // The device name is matched without its "(TM)", spaces and capitals, so "Adreno (TM) 530"
    // finds adreno530. That entry wins over the shorter adreno5 although it stands later in the
    // table; the 506 has no entry of its own and takes adreno5's 820. A score of exactly 1000
    // already counts as High. A GPU that matches nothing scores 0, is Unknown and performs as Low.
    const Case cases[] = {
        {"Adreno (TM) 530", 1250, DeviceInfo::GPUCategory::High, PerformanceLevel::High},
        {"Adreno (TM) 506", 820, DeviceInfo::GPUCategory::Low, PerformanceLevel::Low},
        // A phone that is no Kindle rates High from 1000, not from the Kindle's 900.
        {"Adreno (TM) 540", 950, DeviceInfo::GPUCategory::Low, PerformanceLevel::Low},
        {"Adreno (TM) 610", 1000, DeviceInfo::GPUCategory::High, PerformanceLevel::High},
        {"Mali-G72", 0, DeviceInfo::GPUCategory::Unknown, PerformanceLevel::Low},
    };
    for (const Case& c : cases) {
        DeviceInfo::ResetForTests();
        engine::SystemInfo::SetGraphicsDeviceName(c.gpu);
        const DeviceInfo& profile = DeviceInfo::Instance();
        EXPECT_EQ(profile.gpuScore(), c.score) << c.gpu;
        EXPECT_EQ(profile.gpuCategory(), c.category) << c.gpu;
        EXPECT_EQ(profile.performanceLevel(), c.level) << c.gpu;
    }
}

TEST_F(DeviceInfoTest, AnUnknownGpuIsReportedToAnalyticsOnceOnTheAndroidPlayer) {
    engine::SystemInfo::SetGraphicsDeviceName("Mali-G72 MP3");
    DeviceInfo::Instance();
    DeviceInfo::Instance();
    // Two calls give one event, since the report is made along with the profile. It carries the
    // device name as the system gives it, not the form used for the table.
    EXPECT_EQ(analytics.events, (std::vector<LoggedEvent>{{"Unknown GPU", "GPU name", "Mali-G72 MP3"}}));

    DeviceInfo::ResetForTests();
    // The name is still the unknown Mali, so rating it would log a second event. The level is Low
    // either way; only the event count shows that the rating was skipped.
    DeviceUtility::SetSimulatedDevice(true);
    EXPECT_EQ(DeviceInfo::Instance().performanceLevel(), PerformanceLevel::Low);
    EXPECT_EQ(analytics.events.size(), 1u) << "a simulated device rates no GPU";
}

TEST_F(DeviceInfoTest, TheTestersOverrideAppliesOnlyInDebugBuilds) {
    engine::SystemInfo::SetGraphicsDeviceName("Adreno (TM) 506");
    struct Case {
        bool debug;
        int32_t overridden;
        PerformanceLevel level;
    };
    // The 506 rates Low by itself, so an override that takes effect shows as Medium (1) or High
    // (2). The values 0, -1 and 7 leave the result at Low, and 2 does nothing when the debug
    // switch is off.
    const Case cases[] = {
        {true, 1, PerformanceLevel::Medium}, {true, 2, PerformanceLevel::High}, {true, 0, PerformanceLevel::Low},
        {true, -1, PerformanceLevel::Low},   {false, 2, PerformanceLevel::Low}, {true, 7, PerformanceLevel::Low},
    };
    for (const Case& c : cases) {
        DeviceInfo::ResetForTests();
        Globals::DEBUG = c.debug;
        DebugSave::SetOverridePerformanceLevel(c.overridden);
        EXPECT_EQ(DeviceInfo::Instance().performanceLevel(), c.level) << c.debug << " " << c.overridden;
    }

    DeviceInfo::ResetForTests();
    Globals::DEBUG = true;
    DebugSave::SetOverridePerformanceLevel(1);
    const DeviceInfo& medium = DeviceInfo::Instance();
    // A device is capable of its own level and of those below it, so Medium answers yes to Low and
    // Medium and no to High.
    EXPECT_TRUE(medium.IsDeviceCapablePerformance(PerformanceLevel::Low));
    EXPECT_TRUE(medium.IsDeviceCapablePerformance(PerformanceLevel::Medium));
    EXPECT_FALSE(medium.IsDeviceCapablePerformance(PerformanceLevel::High));
}

TEST_F(DeviceInfoTest, TheTabletQuestionGoesToTheDeviceBridgeEachTime) {
    const DeviceInfo& profile = DeviceInfo::Instance();
    EXPECT_FALSE(profile.IsTablet());
    EXPECT_EQ(profile.GetMobileDeviceType(), DeviceInfo::MobileDeviceType::Phone);
    deviceUtility.answers["isTablet"] = true;
    // Asked of the same profile object as before: the answer follows the plugin at once, unlike
    // the model or the GPU rating, which stay as they were when the profile was made.
    EXPECT_TRUE(profile.IsTablet());
    EXPECT_EQ(profile.GetMobileDeviceType(), DeviceInfo::MobileDeviceType::Tablet);
}

TEST_F(DeviceInfoTest, TheFoundationsQualityChoicesAskTheProfile) {
    using VARNOK::Common::Visuals::QualityManager;
    DeviceInfo::InstallQualityQuery();
    engine::SystemInfo::SetGraphicsDeviceName("Adreno (TM) 530");
    EXPECT_TRUE(QualityManager::IsHighPerformanceDevice());
    // The query is not installed again after the reset, so it has to fetch the current profile at
    // each call rather than hold on to the one it first saw.
    DeviceInfo::ResetForTests();
    engine::SystemInfo::SetGraphicsDeviceName("Adreno (TM) 506");
    EXPECT_FALSE(QualityManager::IsHighPerformanceDevice());
    // The query is static and would otherwise outlive this test and answer for later ones.
    QualityManager::SetHighPerformanceDeviceQuery(nullptr);
}

} // namespace
