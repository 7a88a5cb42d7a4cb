/*
 * Checks how display insets turn into offsets at the top and bottom of the UI, counted in units of
 * the root's manual height, and how the iOS view controller's calls and fallbacks behave. A test
 * picks a device flavour and a screen size, registers fake native classes with canned answers,
 * then reads the static getters. SafeArea keeps its first result in static state, so the flavour,
 * resolution, fakes and root must be in place before the first read, and a reset must come between
 * cases. The remaining tests look at the point getters without a native class and at the platform
 * names.
 */
#include "platform/deviceutility/SafeArea.h"

#include "../PlatformFixture.h"
#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Root.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/deviceutility/RuntimePlatformExtensions.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Utilities::SafeArea;

// Resets SafeArea on both sides of a test, because its result is static and would otherwise carry
// one test's screen into the next. The two fakes are only built with the fixture; a test decides
// whether they exist for the code by calling the helper that registers them.
class SafeAreaTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SafeArea::ResetForTests();
    }
    void TearDown() override {
        // Runs before the base class tears down, the reverse of the order in SetUp.
        SafeArea::ResetForTests();
        PlatformTest::TearDown();
    }
    // The phone's Java plugin reporting its display insets in pixels.
    void AndroidInsets(int32_t top, int32_t bottom) {
        // Registering is part of reporting insets: a case that never calls this helper runs
        // without the Java plugin.
        plugin.Register();
        plugin.answers["isTablet"] = false;
        plugin.answers["getTopInset"] = top;
        plugin.answers["getBottomInset"] = bottom;
    }
    // The native view controller answering in points.
    void NativeViewController(int32_t top, int32_t bottom, int32_t height, bool simulator = false) {
        // Registration switches the point getters from their emulated values to these answers, so
        // the emulation cases must not call this helper.
        viewController.Register();
        viewController.answers["_GetTopInsetInPoints"] = top;
        viewController.answers["_GetBottomInsetInPoints"] = bottom;
        viewController.answers["_GetDeviceHeightInPoints"] = height;
        viewController.answers["_GetIsSimulator"] = simulator;
    }
    static void Root(int32_t height) {
        // The manual height is the scale's numerator: a band is inset * manual height / screen
        // height. Without a root there is nothing to scale to.
        engine::GameObject::Create("UI Root")->AddComponent<engine::ui::Root>()->SetManualHeight(height);
    }

    // The first list holds methods called on an instance and the second, used by the view
    // controller below, holds static ones.
    FakeJavaClass plugin{"com.tessal.engineplugin.deviceutility.DeviceUtilityBridgeAndroid",
                         {"set_debugLogEnabled", "isTablet", "getTopInset", "getBottomInset"}};
    FakeJavaClass viewController{IOSViewController::NATIVE_CLASS,
                                 {},
                                 {"_ShowStatusBar", "_SetStatusBarStyle", "_SetStatusBarAnimation",
                                  "_SetEdgeProtection", "_SetHomeIndicator", "_GetIsSimulator", "_GetTopInsetInPoints",
                                  "_GetBottomInsetInPoints", "_GetDeviceHeightInPoints"}};
};

TEST_F(SafeAreaTest, TheBandsAreTheInsetsScaledToTheDesignHeight) {
    // An empty androidInsets or native leaves that fake unregistered, which differs from
    // registering it with zero insets. The expected top and bottom are in design units, not in
    // pixels or points.
    struct Case {
        const char* what;
        engine::DeviceFlavour flavour;
        int32_t width, height;
        std::optional<std::pair<int32_t, int32_t>> androidInsets;
        std::optional<std::vector<int32_t>> native; // top, bottom, height in points
        int32_t rootHeight;                         // 0: no root yet
        bool restricted;
        int32_t top, bottom;
        bool statusBar;
        size_t errors;
    };
    // Bands are rounded to the nearest unit. On Android 100 px of 2400 at height 1280 is 53.3, so
    // 53. On iOS the points are divided by the height in points: 44 of 812 gives 69.4, so 69, and
    // 34 of 812 gives 53.6, so 54. The view controller's 47 and 34 of 844 at height 568 give 31.6
    // and 22.9, so 32 and 23. Read before the root, the area still counts as restricted, but both
    // bands are 0, the status bar is off and one error is logged.
    const std::vector<Case> cases = {
        {"a notched Android phone",
         engine::DeviceFlavour::Android,
         1080,
         2400,
         {{100, 0}},
         {},
         1280,
         true,
         53,
         0,
         true,
         0},
        {"a home bar only", engine::DeviceFlavour::Android, 1080, 2400, {{0, 100}}, {}, 1280, true, 0, 53, false, 0},
        {"no insets", engine::DeviceFlavour::Android, 1080, 2400, {{0, 0}}, {}, 1280, false, 0, 0, false, 0},
        {"a Kindle, whatever it reports",
         engine::DeviceFlavour::Kindle,
         1080,
         2400,
         {{100, 40}},
         {},
         1280,
         false,
         0,
         0,
         false,
         0},
        {"read before the root", engine::DeviceFlavour::Android, 1080, 2400, {{100, 0}}, {}, 0, true, 0, 0, false, 1},
        {"an emulated iPhone", engine::DeviceFlavour::IOS, 1125, 2436, {}, {}, 1280, true, 69, 54, true, 0},
        {"the larger emulated iPhone", engine::DeviceFlavour::IOS, 1242, 2688, {}, {}, 896, true, 44, 34, true, 0},
        {"another iPhone screen without a view controller",
         engine::DeviceFlavour::IOS,
         1080,
         1920,
         {},
         {},
         1280,
         false,
         0,
         0,
         false,
         0},
        {"the view controller's insets",
         engine::DeviceFlavour::IOS,
         1080,
         1920,
         {},
         {{47, 34, 844}},
         568,
         true,
         32,
         23,
         true,
         0},
    };
    // The cases share one fixture, so state from the previous case is dropped first, then the
    // flavour and screen are set, then the fakes and the root are added. Registering a fake before
    // the bridge reset would risk losing it again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Shutdown();
        engine::NativeBridge::ResetForTests();
        DeviceUtility::ResetForTests();
        SafeArea::ResetForTests();
        engine::Application::SetFlavour(c.flavour);
        engine::Screen::SetResolution(c.width, c.height);
        if (c.androidInsets) AndroidInsets(c.androidInsets->first, c.androidInsets->second);
        if (c.native) NativeViewController((*c.native)[0], (*c.native)[1], (*c.native)[2]);
        if (c.rootHeight > 0) Root(c.rootHeight);
        // Opened after the set-up and before the first read, so the count holds only what the
        // getters log in this case.
        engine::ScopedLogCapture log;
        // This first read fixes the result that the later reads return, including the zeros of the
        // case without a root.
        EXPECT_EQ(SafeArea::OFFSET_TOP(), c.top);
        EXPECT_EQ(SafeArea::OFFSET_BOTTOM(), c.bottom);
        EXPECT_EQ(SafeArea::IsRestricted(), c.restricted);
        EXPECT_EQ(SafeArea::deviceUsesStatusBar(), c.statusBar);
        // Worked out once: a root made later or another height changes nothing.
        Root(2000);
        EXPECT_EQ(SafeArea::OFFSET_TOP(), c.top);
        // Counted after the repeated reads: the case without a root still shows a single error, so
        // asking again does not log again.
        EXPECT_EQ(log->Count(engine::LogType::Error), c.errors);
    }
}

// The fake is registered and answers under both flavours, so the difference comes from the flavour
// alone. On iOS each wrapper makes one native call, in order, with enums passed as their integers:
// White as 1, Slide as 2, Bottom as 1. On Android nothing reaches the fake, and the getters return
// values of their own.
TEST_F(SafeAreaTest, TheViewControllerReachesTheNativeSideOnIOSOnly) {
    using Call = std::pair<std::string, engine::NativeArgs>;
    for (engine::DeviceFlavour flavour : {engine::DeviceFlavour::IOS, engine::DeviceFlavour::Android}) {
        SCOPED_TRACE(static_cast<int>(flavour));
        engine::Application::SetFlavour(flavour);
        // Without this the Android pass would still see the seven calls recorded in the iOS pass.
        viewController.calls.clear();
        // The simulator flag is true here so that IsSimulator can return true only by asking the
        // fake; the default would hide the difference between the flavours.
        NativeViewController(47, 34, 844, true);
        IOSViewController::ShowStatusBar(false);
        IOSViewController::SetStatusBarStyle(IOSStatusBarStyle::White);
        IOSViewController::SetStatusBarAnimation(IOSStatusBarAnimation::Slide);
        IOSViewController::SetProtectedEdges(IOSUIRectEdge::Bottom);
        IOSViewController::ShowHomeIndicator(true);
        const bool simulator = IOSViewController::IsSimulator();
        const int32_t top = IOSViewController::GetTopInsetInPoints();
        if (flavour == engine::DeviceFlavour::IOS) {
            const std::vector<Call> expected = {
                {"_ShowStatusBar", {false}},  {"_SetStatusBarStyle", {1}},   {"_SetStatusBarAnimation", {2}},
                {"_SetEdgeProtection", {1}},  {"_SetHomeIndicator", {true}}, {"_GetIsSimulator", {}},
                {"_GetTopInsetInPoints", {}},
            };
            EXPECT_EQ(viewController.calls, expected);
            EXPECT_TRUE(simulator);
            EXPECT_EQ(top, 47);
        } else {
            EXPECT_TRUE(viewController.calls.empty());
            EXPECT_FALSE(simulator);
            EXPECT_EQ(top, 0) << "the emulation: no notched phone's screen";
        }
    }
}

// The emulation goes by exact width and height. 1125x2436 gives a height of 812 points and
// 1242x2688 gives 896, both with insets 44 and 34. Other sizes give zeros, and so does 2436x1125:
// the same screen turned sideways is not recognised. A height of 0 points means there is nothing
// to divide by, so a caller that scales must handle it.
TEST_F(SafeAreaTest, WithoutAViewControllerTheGettersEmulateTwoPhones) {
    struct Case {
        int32_t width, height;
        int32_t top, bottom, points;
    };
    for (const Case& c : std::vector<Case>{
             {1125, 2436, 44, 34, 812}, {1242, 2688, 44, 34, 896}, {1080, 1920, 0, 0, 0}, {2436, 1125, 0, 0, 0}}) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(IOSViewController::GetTopInsetInPoints(), c.top);
        EXPECT_EQ(IOSViewController::GetBottomInsetInPoints(), c.bottom);
        EXPECT_EQ(IOSViewController::GetDeviceHeightInPoints(), c.points);
    }
}

// The name depends on the platform argument and, for Android only, on the flavour: Android reads
// "Kindle" under the Kindle flavour. A Kindle flavour does not rename WindowsEditor, and platforms
// without a friendly name of their own, such as LinuxPlayer, keep their enumerator's name.
TEST_F(SafeAreaTest, PlatformsHaveFriendlyNames) {
    struct Case {
        engine::DeviceFlavour flavour;
        engine::RuntimePlatform platform;
        const char* name;
    };
    const std::vector<Case> cases = {
        {engine::DeviceFlavour::IOS, engine::RuntimePlatform::IPhonePlayer, "iOS"},
        {engine::DeviceFlavour::Android, engine::RuntimePlatform::Android, "Android"},
        {engine::DeviceFlavour::Kindle, engine::RuntimePlatform::Android, "Kindle"},
        {engine::DeviceFlavour::Android, engine::RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
        {engine::DeviceFlavour::Kindle, engine::RuntimePlatform::WindowsEditor, "WindowsEditor"},
    };
    AndroidInsets(0, 0);
    for (const Case& c : cases) {
        engine::Application::SetFlavour(c.flavour);
        EXPECT_EQ(RuntimePlatformExtensions::ToFriendlyString(c.platform), c.name);
    }
}

} // namespace
