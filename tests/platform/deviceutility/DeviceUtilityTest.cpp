#include "platform/deviceutility/DeviceUtility.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "storage/Exceptions.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <variant>

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;
using Tessal::Common::Utility::InvalidOperationException;

constexpr const char* kNoBridge = "[DeviceUtility] There's no platform bridge for the current platform.";

class DeviceUtilityTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DeviceUtility::ResetForTests();
    }
    void TearDown() override {
        DeviceUtility::ResetForTests();
        EngineTest::TearDown();
    }
    // The iOS player has no bridge.
    static void WithoutBridge() { engine::Application::SetFlavour(engine::DeviceFlavour::IOS); }
};

TEST_F(DeviceUtilityTest, WithoutABridgeEveryQueryAnswersItsUnknownValueAndLogsTheMissingBridge) {
    WithoutBridge();
    using Answer = std::variant<std::string, int32_t, float, bool>;
    struct Case {
        const char* name;
        std::function<Answer()> call;
        Answer unknown;
    };
    const Case cases[] = {
        {"GetDeviceIdentifier", [] { return Answer(DeviceUtility::GetDeviceIdentifier()); }, std::string()},
        {"GetBundleVersion", [] { return Answer(DeviceUtility::GetBundleVersion()); }, std::string()},
        {"GetBundleIdentifier", [] { return Answer(DeviceUtility::GetBundleIdentifier()); }, std::string()},
        {"GetLocale", [] { return Answer(DeviceUtility::GetLocale()); }, std::string()},
        {"GetUnfilteredLocale", [] { return Answer(DeviceUtility::GetUnfilteredLocale()); }, std::string()},
        {"GetOSVersion", [] { return Answer(DeviceUtility::GetOSVersion()); }, std::string()},
        {"GetOSIdentifier", [] { return Answer(DeviceUtility::GetOSIdentifier()); }, std::string()},
        {"GetBuildIdentifier", [] { return Answer(DeviceUtility::GetBuildIdentifier()); }, std::string()},
        {"GetDeviceFreeMemory", [] { return Answer(DeviceUtility::GetDeviceFreeMemory()); }, 0},
        {"GetCurrentMemoryUsage", [] { return Answer(DeviceUtility::GetCurrentMemoryUsage()); }, 0},
        {"GetPeakMemoryUsage", [] { return Answer(DeviceUtility::GetPeakMemoryUsage()); }, 0},
        {"GetMemoryUsageLimit", [] { return Answer(DeviceUtility::GetMemoryUsageLimit()); }, 0},
        {"GetBatteryLevel", [] { return Answer(DeviceUtility::GetBatteryLevel()); }, -1},
        {"GetBatteryTemperature", [] { return Answer(DeviceUtility::GetBatteryTemperature()); }, -1.0f},
        {"GetFreeDiskSpace", [] { return Answer(DeviceUtility::GetFreeDiskSpace()); }, -1},
        {"GetTotalDiskSpace", [] { return Answer(DeviceUtility::GetTotalDiskSpace()); }, -1},
        {"GetFreeSDCardSpace", [] { return Answer(DeviceUtility::GetFreeSDCardSpace()); }, -1},
        {"GetTotalSDCardSpace", [] { return Answer(DeviceUtility::GetTotalSDCardSpace()); }, -1},
        {"hasPhysicalBackButton", [] { return Answer(DeviceUtility::hasPhysicalBackButton()); }, false},
        {"CanWeSendUserToAppSettings", [] { return Answer(DeviceUtility::CanWeSendUserToAppSettings()); }, false},
        {"IsTablet", [] { return Answer(DeviceUtility::IsTablet()); }, false},
        {"GetAndroidExternalSavePath", [] { return Answer(DeviceUtility::GetAndroidExternalSavePath()); },
         std::string()},
        {"GetAndroidApiLevel", [] { return Answer(DeviceUtility::GetAndroidApiLevel()); }, -1},
        {"GetAndroidVersionCode", [] { return Answer(DeviceUtility::GetAndroidVersionCode()); }, -1},
        {"isKindleDevice", [] { return Answer(DeviceUtility::isKindleDevice()); }, false},
        {"GetAndroidTopCutout", [] { return Answer(DeviceUtility::GetAndroidTopCutout()); }, 0},
        {"GetAndroidBottomCutout", [] { return Answer(DeviceUtility::GetAndroidBottomCutout()); }, 0},
        {"GetIOSOtherAudioPlaying", [] { return Answer(DeviceUtility::GetIOSOtherAudioPlaying()); }, false},
        {"GetUserLibraryPathiOS", [] { return Answer(DeviceUtility::GetUserLibraryPathiOS()); }, std::string()},
        {"GetUserDocumentsPathiOS", [] { return Answer(DeviceUtility::GetUserDocumentsPathiOS()); }, std::string()},
        {"GetUserTempPathiOS", [] { return Answer(DeviceUtility::GetUserTempPathiOS()); }, std::string()},
        {"GetiOSBuildNumber", [] { return Answer(DeviceUtility::GetiOSBuildNumber()); }, std::string()},
    };
    for (const Case& c : cases) {
        engine::ScopedLogCapture log;
        EXPECT_EQ(c.call(), c.unknown) << c.name;
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u) << c.name;
        EXPECT_TRUE(log->Contains(engine::LogType::Error, kNoBridge)) << c.name;
    }
}

TEST_F(DeviceUtilityTest, WithoutABridgeTheFolderQueriesFail) {
    WithoutBridge();
    engine::ScopedLogCapture log;
    struct Case {
        std::function<std::string()> call;
        const char* message;
    };
    const Case cases[] = {{DeviceUtility::GetUserDataPath, "Could not get user data path"},
                          {DeviceUtility::GetCachePath, "Could not get cache path"}};
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.message << ": no error";
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
}

TEST_F(DeviceUtilityTest, WithoutABridgeTheOperationsDoNothingAndADialogNeverAnswers) {
    WithoutBridge();
    engine::ScopedLogCapture log;
    int answers = 0;
    DeviceUtility::ShowNativePopup("Title", "Message", "OK", [&](const auto&) { ++answers; });
    DeviceUtility::SetDeviceClipBoard("text");
    DeviceUtility::SetKeyboardReturnType(2);
    DeviceUtility::SendUserToAppSettings();
    DeviceUtility::MakeIOSNSLog("line");
    DeviceUtility::DismissKeyboard();
    Frames(3);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(log->Count(engine::LogType::Error), 6u);
}

TEST_F(DeviceUtilityTest, TheFirstQueryMakesTheSimulatedBridgeAndALaterInitInstallsItAgain) {
    DeviceUtility::SetSimulatedDevice(true);
    engine::Application::SetPersistentDataPath("/data/runner");
    engine::Application::SetTemporaryCachePath("/data/runner/cache");
    EXPECT_EQ(DeviceUtility::GetUserDataPath(), "/data/runner");
    EXPECT_EQ(DeviceUtility::GetCachePath(), "/data/runner/cache");
    EXPECT_EQ(DeviceUtility::GetBundleIdentifier(), "com.tessal.orvanesimulated");
    ASSERT_EQ(engine::FindObjectsOfType<DeviceUtilitySimulated>().size(), 1u);
    DeviceUtility::Init();
    EXPECT_EQ(engine::FindObjectsOfType<DeviceUtilitySimulated>().size(), 1u);
    EXPECT_EQ(DeviceUtility::GetAndroidApiLevel(), 8);
    EXPECT_TRUE(DeviceUtility::IsSupportedOnPlatform());
}

TEST_F(DeviceUtilityTest, ADestroyedBridgeCountsAsAbsentAndIsMadeAgain) {
    DeviceUtility::SetSimulatedDevice(true);
    DeviceUtility::Init();
    DeviceUtilitySimulated* first = engine::FindObjectOfType<DeviceUtilitySimulated>();
    ASSERT_NE(first, nullptr);
    engine::Destroy(first->gameObject());
    Frame();
    ASSERT_EQ(engine::FindObjectOfType<DeviceUtilitySimulated>(), nullptr);
    EXPECT_EQ(DeviceUtility::GetBatteryLevel(), -1);
    EXPECT_NE(engine::FindObjectOfType<DeviceUtilitySimulated>(), nullptr);
}

} // namespace
