// The device utility tester, tapped through the hit test: each value with its sanity
// tick, copies by tapping a value, ticks toggled by hand, values read once.
#include "devtools/device/DeviceUtilityTesterPopup.h"

#include "devtools/DevToolsPopupTestSupport.h"
#include "engine/resources/Resources.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"

namespace {

using DevTools::DeviceUtilityCell;
using DevTools::DeviceUtilityTesterPopup;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;
constexpr std::string_view kPopup = "DeviceUtilityTesterPopup";

// SetUp registers the popup but does not open it, so a test can change the simulated device first
// or open the popup more than once.
class DeviceUtilityTesterPopupTest : public DevToolsPopupTest {
protected:
    void SetUp() override {
        DevToolsPopupTest::SetUp();
        engine::Resources::RegisterTemplate<DeviceUtilityTesterPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(kPopup));
    }
    void TearDown() override {
        // An empty value drops the level that a test may have set, since the simulated device is
        // static.
        DeviceUtilitySimulated::SetAndroidApiLevel(std::nullopt);
        DevToolsPopupTest::TearDown();
    }
    // Can be called again after a close. Two frames pass before the screen is looked up, and null
    // comes back if it is not in the cache.
    DeviceUtilityTesterPopup* Open() {
        controller->PushPopup(kPopup);
        Frames(2);
        UIScreen* screen = controller->GetScreenFromCache(kPopup);
        return screen ? screen->GetComponent<DeviceUtilityTesterPopup>() : nullptr;
    }
    // Finds a row by the text of its name label, among active cells only. Null means that the
    // popup is not cached or that no active row has this name.
    DeviceUtilityCell* Row(const std::string& name) const {
        UIScreen* screen = controller->GetScreenFromCache(kPopup);
        if (!screen) return nullptr;
        for (auto* cell : screen->gameObject()->GetComponentsInChildren<DeviceUtilityCell>())
            if (cell->gameObject()->activeInHierarchy() && cell->nameLabel && cell->nameLabel->text() == name)
                return cell;
        return nullptr;
    }
    static std::string Value(DeviceUtilityCell& cell) { return cell.valueLabel->text(); }
    static bool Ticked(DeviceUtilityCell& cell) { return cell.successIndicatorGo->activeSelf(); }
    // Rows share part names such as Value and Status, so a search by name finds one in many rows.
    // The parent check picks the one inside this cell.
    void TapPart(DeviceUtilityCell& cell, const std::string& part) {
        for (engine::GameObject* go : engine::ui::Query::FindByName(part))
            if (go->transform()->IsChildOf(cell.transform()) && go->activeInHierarchy()) {
                TapReachable(*go, cell.nameLabel->text() + " " + part);
                return;
            }
        // Reached when the row has no active part of that name. The failure ends this helper but
        // not the test that called it.
        FAIL() << part;
    }
    void TapCloseButton() {
        const std::vector<engine::GameObject*> found = engine::ui::Query::FindByName("CloseButton");
        ASSERT_FALSE(found.empty());
        TapReachable(*found.front(), "close");
        // The close gets 30 frames to finish before the caller checks that no popup is showing.
        Frames(30);
    }
};

TEST_F(DeviceUtilityTesterPopupTest, EveryRowShowsItsValueWithTheTickOfItsVerdict) {
    ASSERT_NE(Open(), nullptr);
    // The values below are checked for a sample of the rows; the reach check at the end goes over
    // all 27 names.
    EXPECT_EQ(DeviceUtilityTesterPopup::RowNames().size(), 27u);
    struct Case {
        const char* row;
        const char* value;
        bool ticked;
    };
    // The simulated phone: unknown figures are -1, or 0 where the desktop sets none.
    const std::vector<Case> cases = {
        {"Battery temperature", "-1", false},
        {"Battery level", "-1", false},
        {"Free disk space", "-1", false},
        {"Memory usage limit", "0", false},
        {"Android top cutout", "0", false},
        {"Bundle version", DeviceUtilitySimulated::kBundleVersion, true},
        {"Bundle identifier", "com.tessal.orvanesimulated", true},
        {"Android api level", "8", true},
        {"Has physical back button", "True", true},
        // A flag is always sane.
        {"Can we send user to app settings", "False", true},
        {"Is kindle device", "False", true},
    };
    for (const Case& c : cases) {
        DeviceUtilityCell* cell = Row(c.row);
        ASSERT_NE(cell, nullptr) << c.row;
        EXPECT_EQ(Value(*cell), c.value) << c.row;
        EXPECT_EQ(Ticked(*cell), c.ticked) << c.row;
    }
    // Every row is on screen and reachable.
    for (const std::string& name : DeviceUtilityTesterPopup::RowNames()) {
        DeviceUtilityCell* cell = Row(name);
        ASSERT_NE(cell, nullptr) << name;
        // The hit test at the centre of the value must return the value label itself. A row that
        // is off screen, or covered by something else, would give another object or none.
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*cell->valueLabel->gameObject());
        EXPECT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, cell->valueLabel->gameObject()) << name;
    }
}

TEST_F(DeviceUtilityTesterPopupTest, TappingAValueCopiesItAndTappingTheTickTogglesIt) {
    ASSERT_NE(Open(), nullptr);
    DeviceUtilityCell* version = Row("Bundle version");
    // One row that starts ticked and one that starts unticked, so the toggle is tried from both
    // sides.
    DeviceUtilityCell* battery = Row("Battery level");
    ASSERT_NE(version, nullptr);
    ASSERT_NE(battery, nullptr);
    TapPart(*version, "Value");
    EXPECT_EQ(DeviceUtilitySimulated::clipboardText(), DeviceUtilitySimulated::kBundleVersion);
    // The battery level reads -1, so its tick starts off: the first tap turns it on by hand and
    // the second turns it off again.
    TapPart(*battery, "Status");
    EXPECT_TRUE(Ticked(*battery));
    TapPart(*battery, "Status");
    EXPECT_FALSE(Ticked(*battery));
    // Leaves the tick at odds with the verdict, which gives the next tap on the value something to
    // put back.
    TapPart(*version, "Status");
    EXPECT_FALSE(Ticked(*version));
    // The value's tap puts the verdict back.
    TapPart(*version, "Value");
    EXPECT_TRUE(Ticked(*version));
    // A value that failed its check is copied just the same, as the text shown.
    TapPart(*battery, "Value");
    EXPECT_EQ(DeviceUtilitySimulated::clipboardText(), "-1");
}

// Two kinds of state part ways on reopening: the values stay as first read, while ticks changed by
// hand are lost.
TEST_F(DeviceUtilityTesterPopupTest, ReopeningShowsTheValuesFirstRead) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Row("Android api level"), nullptr);
    EXPECT_EQ(Value(*Row("Android api level")), "8");
    TapPart(*Row("Bundle version"), "Status"); // a tester's mark
    TapCloseButton();
    EXPECT_FALSE(controller->isShowingPopup());
    // Changed while the popup is closed, after its first reading. A second reading would show 30,
    // so the 8 below proves that the first one was kept.
    DeviceUtilitySimulated::SetAndroidApiLevel(30);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Value(*Row("Android api level")), "8");
    // Showing again puts the ticks back to their verdicts.
    EXPECT_TRUE(Ticked(*Row("Bundle version")));
}

TEST_F(DeviceUtilityTesterPopupTest, WithoutADeviceBridgeTheFoldersShowTheirError) {
    // The device setup comes before the popup is opened, because the values are read once and a
    // later change would not show.
    DeviceUtility::ResetForTests();
    DeviceUtility::SetSimulatedDevice(false);
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS); // no bridge on this desktop
    ASSERT_NE(Open(), nullptr);
    DeviceUtilityCell* path = Row("User data path");
    ASSERT_NE(path, nullptr);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with the prefix.
    EXPECT_EQ(Value(*path).rfind("Error: ", 0), 0u) << Value(*path);
    EXPECT_FALSE(Ticked(*path));
    // A figure keeps its -1 without a bridge; it does not turn into an error text as the folder
    // does.
    EXPECT_EQ(Value(*Row("Battery level")), "-1");
}

} // namespace
