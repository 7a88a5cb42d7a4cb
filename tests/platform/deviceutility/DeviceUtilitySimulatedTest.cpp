#include "platform/deviceutility/DeviceUtilitySimulated.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/CultureInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "support/EngineTest.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;

class DeviceUtilitySimulatedTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DeviceUtility::ResetForTests();
        DeviceUtility::SetSimulatedDevice(true);
    }
    void TearDown() override {
        DeviceUtility::ResetForTests();
        CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
        engine::Screen::ResetForTests();
        EngineTest::TearDown();
    }
    DeviceUtilitySimulated& Bridge() {
        DeviceUtility::Init();
        return *engine::FindObjectOfType<DeviceUtilitySimulated>();
    }
};

TEST(DeviceUtilitySimulated, TheUserDataPathSwapsOnlyTheLastAssetsFolder) {
    struct Case {
        const char* dataPath;
        const char* userData;
    };
    const Case cases[] = {
        {"/work/Game/Assets", "/work/Game/EditorCache"},
        {"/work/Game/Assets/", "/work/Game/EditorCache/"},
        {"/Assets/Game/Assets", "/Assets/Game/EditorCache"},
        {"/work/Assets/Game", "/work/EditorCache/Game"},
        {"Assets", "EditorCache"},
        {"/work/MyAssets/AssetsOld", "/work/MyAssets/AssetsOld"},
        {"/home/runner-data", "/home/runner-data"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceUtilitySimulated::UserDataPathFor(c.dataPath), c.userData) << c.dataPath;
}

TEST(DeviceUtilitySimulated, TheLocaleComesFromTheCulture) {
    struct Case {
        const char* culture;
        const char* locale;
        const char* unfiltered;
    };
    const Case cases[] = {
        {"", "en-US", "en-US"},     {"de-DE", "de-DE", "de-DE"},        {"de", "de", "de"},
        {"es-419", "es", "es-419"}, {"zh-Hant-TW", "zh", "zh-Hant-TW"}, {"pt_br", "pt-BR", "pt-BR"},
    };
    for (const Case& c : cases) {
        CultureInfo culture = CultureInfo::GetCultureInfo(c.culture);
        EXPECT_EQ(DeviceUtilitySimulated::LocaleFor(culture), c.locale) << c.culture;
        CultureInfo::SetCurrentCulture(culture);
        DeviceUtilitySimulated bridge;
        EXPECT_EQ(bridge.GetUnfilteredLocale(), c.unfiltered) << c.culture;
    }
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
}

TEST(DeviceUtilitySimulated, TheOSVersionIsFourNumbers) {
    struct Case {
        const char* release;
        const char* version;
    };
    const Case cases[] = {{"6.1.0-18-amd64", "6.1.0.18"},
                          {"5.15.146.1-microsoft-standard-WSL2", "5.15.146.1"},
                          {"23.1.0", "23.1.0.0"},
                          {"", "0.0.0.0"}};
    for (const Case& c : cases)
        EXPECT_EQ(DeviceUtilitySimulated::OSVersionFor(c.release), c.version) << c.release;
}

TEST(DeviceUtilitySimulated, TheScreenDiagonalDecidesTablets) {
    struct Case {
        int32_t width, height;
        float dpi;
        bool tablet;
    };
    const Case cases[] = {
        {1920, 1080, 96, true},                          // a desktop screen, about 22.9 inches
        {1080, 1920, 420, false},                        // a phone, about 5.2 inches
        {1536, 2048, 264, true},                         // about 9.7 inches
        {250, 600, 100, true},                           // 6.5 inches exactly
        {249, 600, 100, false},   {1080, 1920, 0, true}, // no dpi: infinitely large
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceUtilitySimulated::IsTabletScreen(c.width, c.height, c.dpi), c.tablet)
            << c.width << "x" << c.height << " at " << c.dpi;
}

TEST(DeviceUtilitySimulated, TheDeviceIdentifierHashesTheMachineIdWithTheApp) {
    // sha1("0123456789abcdef0123456789abcdef:com.tessal.orvanesimulated")
    EXPECT_EQ(DeviceUtilitySimulated::DeviceIdentifierFor("0123456789abcdef0123456789abcdef\n"),
              "6f4bc7d2f4b1cc972e06278ed0245ca3dc5c22b9");
    EXPECT_EQ(DeviceUtilitySimulated::DeviceIdentifierFor(" \n"), "");
}

TEST_F(DeviceUtilitySimulatedTest, TheReceiverIsAnUnsavedObjectUnderTheDynamicManagers) {
    DeviceUtilitySimulated& bridge = Bridge();
    engine::GameObject* receiver = bridge.gameObject();
    EXPECT_EQ(receiver->name(), "DeviceUtility Receiver");
    EXPECT_EQ(receiver->hideFlags(), engine::HideFlags::DontSave);
    ASSERT_NE(receiver->transform()->parent(), nullptr);
    EXPECT_EQ(receiver->transform()->parent()->gameObject()->name(), "Managers");
    EXPECT_EQ(&Bridge(), &bridge) << "Init finds the receiver it made";
}

TEST_F(DeviceUtilitySimulatedTest, TheFixedAnswersStandInForAPhone) {
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetDpi(420);
    engine::Application::SetPersistentDataPath("/data/Assets");
    EXPECT_EQ(DeviceUtility::GetUserDataPath(), "/data/EditorCache");
    EXPECT_EQ(DeviceUtility::GetAndroidExternalSavePath(), "/data/Assets");
    EXPECT_EQ(DeviceUtility::GetBundleVersion(), DeviceUtilitySimulated::kBundleVersion);
    EXPECT_EQ(DeviceUtility::GetOSIdentifier(), "android");
    EXPECT_EQ(DeviceUtility::GetBuildIdentifier(), "android");
    EXPECT_EQ(DeviceUtility::GetAndroidVersionCode(), 1);
    EXPECT_EQ(DeviceUtility::GetBatteryLevel(), -1);
    EXPECT_EQ(DeviceUtility::GetBatteryTemperature(), -1.0f);
    EXPECT_EQ(DeviceUtility::GetTotalDiskSpace(), -1);
    EXPECT_GT(DeviceUtility::GetDeviceFreeMemory(), 0) << "the machine's available memory";
    EXPECT_TRUE(DeviceUtility::hasPhysicalBackButton());
    EXPECT_FALSE(DeviceUtility::CanWeSendUserToAppSettings());
    EXPECT_FALSE(DeviceUtility::IsTablet());
    EXPECT_EQ(DeviceUtility::GetLocale(), "en-US");
    DeviceUtility::SetDeviceClipBoard("copied");
    EXPECT_EQ(DeviceUtilitySimulated::clipboardText(), "copied");
}

TEST(DeviceUtilitySimulated, StatusFieldsAreReadInMegabytes) {
    const std::string status = "Name:\trunner\nVmHWM:\t  204800 kB\nVmRSS:\t   10240 kB\nVmRSSX:\t1 kB\nBad:\tx kB\n";
    struct Case {
        const char* name;
        int32_t megabytes;
    };
    const Case cases[] = {{"VmHWM", 200}, {"VmRSS", 10}, {"VmSwap", -1}, {"Bad", -1}, {"Vm", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(DeviceUtilitySimulated::MegabytesOfField(status, c.name), c.megabytes) << c.name;
}

TEST_F(DeviceUtilitySimulatedTest, TheMemoryFiguresAreTheProcesssOwn) {
    Bridge();
    const int32_t before = DeviceUtility::GetCurrentMemoryUsage();
    EXPECT_GT(before, 0);
    // 64 MB touched page by page becomes resident.
    std::vector<char> block(size_t{64} << 20);
    for (size_t i = 0; i < block.size(); i += 4096)
        block[i] = static_cast<char>(i);
    const int32_t after = DeviceUtility::GetCurrentMemoryUsage();
    EXPECT_GE(after - before, 60) << before << " MB, then " << after << " MB";
    EXPECT_GE(DeviceUtility::GetPeakMemoryUsage(), after);
    EXPECT_EQ(DeviceUtility::GetMemoryUsageLimit(), 0);
    EXPECT_EQ(block[8192], static_cast<char>(8192 & 0xFF)) << "the block is used, so it is made";
}

TEST_F(DeviceUtilitySimulatedTest, ADialogShowsItsGivenButtonsAndAnswersWithThePressedLabel) {
    struct Case {
        std::optional<std::string> first, second;
        std::vector<std::string> buttons;
        size_t press;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, {"Close"}, 0},
        {"Yes", std::nullopt, {"Close", "Yes"}, 1},
        {"Yes", "Later", {"Close", "Later", "Yes"}, 1},
        {"Yes", "Later", {"Close", "Later", "Yes"}, 2},
    };
    DeviceUtilitySimulated& bridge = Bridge();
    for (const Case& c : cases) {
        std::vector<std::optional<std::string>> answers;
        DeviceUtility::ShowNativePopup("Title", "Message", "Close", c.first, c.second,
                                       [&](const std::optional<std::string>& label) { answers.push_back(label); });
        ASSERT_TRUE(bridge.isShowingPopup());
        EXPECT_EQ(bridge.popupTitle(), "Title");
        EXPECT_EQ(bridge.popupButtons(), c.buttons);
        EXPECT_FALSE(bridge.PressPopupButton(c.buttons.size()));
        EXPECT_TRUE(bridge.PressPopupButton(c.press));
        EXPECT_EQ(answers, std::vector<std::optional<std::string>>{c.buttons[c.press]});
        EXPECT_FALSE(bridge.isShowingPopup());
    }
}

TEST_F(DeviceUtilitySimulatedTest, ASecondDialogWhileOneShowsIsRefused) {
    DeviceUtilitySimulated& bridge = Bridge();
    std::vector<std::string> answers;
    DeviceUtility::ShowNativePopup("First", "", "A", [&](const auto& label) { answers.push_back("first " + *label); });
    {
        engine::ScopedLogCapture log;
        DeviceUtility::ShowNativePopup("Second", "", "B",
                                       [&](const auto& label) { answers.push_back("second " + *label); });
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "[DeviceUtilitySimulated] Already showing popup"));
    }
    EXPECT_EQ(bridge.popupTitle(), "First");
    bridge.PressPopupButton(0);
    EXPECT_EQ(answers, std::vector<std::string>{"first A"});
    EXPECT_FALSE(bridge.PressPopupButton(0));
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DeviceUtilitySimulatedTest, ADialogAskedForInsideTheCallbackIsRefused) {
    DeviceUtilitySimulated& bridge = Bridge();
    engine::ScopedLogCapture log;
    DeviceUtility::ShowNativePopup(
        "First", "", "A", [](const auto&) { DeviceUtility::ShowNativePopup("Nested", "", "B", [](const auto&) {}); });
    bridge.PressPopupButton(0);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Already showing popup"));
    EXPECT_FALSE(bridge.isShowingPopup());
}

TEST_F(DeviceUtilitySimulatedTest, ACallbackThatThrowsStillClosesTheDialog) {
    DeviceUtilitySimulated& bridge = Bridge();
    DeviceUtility::ShowNativePopup("First", "", "A", [](const auto&) { throw std::runtime_error("boom"); });
    EXPECT_THROW(bridge.PressPopupButton(0), std::runtime_error);
    EXPECT_FALSE(bridge.isShowingPopup());
    int answers = 0;
    DeviceUtility::ShowNativePopup("Next", "", "B", [&](const auto&) { ++answers; });
    bridge.PressPopupButton(0);
    EXPECT_EQ(answers, 1);
}

} // namespace
