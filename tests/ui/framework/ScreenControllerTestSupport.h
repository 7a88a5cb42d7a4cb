#pragma once
#include "analytics/facade/Flurry.h"
#include "engine/input/Input.h"
#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/PointerHandler.h"
#include "engine/ui/query/Query.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/RewardManager.h"
#include "startup/LoadLevelCtrl.h"
#include "storage/save/SaveManager.h"
#include "support/FileTestSupport.h"
#include "ui/framework/controller/ITopBar.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/PopupTemplate.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/framework/screens/UIScreen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace screentest {

// What the screens, popups and the controller's events did, in order.
inline std::vector<std::string>& Calls() {
    // A static inside an inline function is one object for the whole program, so the test files
    // that include this header share the list. It also outlives a single test, which is why SetUp
    // has to clear it.
    static std::vector<std::string> calls;
    return calls;
}
inline void Call(std::string call) {
    Calls().push_back(std::move(call));
}
// Counts whole lines that are equal to the text, not lines that contain it. It looks at the live
// list, so after Take() the answer starts from 0 again.
inline int Count(const std::string& call) {
    return static_cast<int>(std::count(Calls().begin(), Calls().end(), call));
}

// A screen that writes down each operation of the contract, under its registry name.
class TestScreen : public UIScreen {
public:
    // Declaring the copy constructor takes away the implicit default one, so both are written out.
    // A copy carries along the values that a template's builder has set.
    TestScreen() = default;
    TestScreen(const TestScreen&) = default;

    // The three fields are the answers that the queries below give. RegisterScreen sets the first
    // two in its builder, before the controller asks.
    std::string flurryName;
    bool topBar = true;
    bool blocksCelebration = false;

    // These overrides do not call the base: they show only that the controller asked, and in what
    // order. The line is built from screenName at the time of the call, so the controller has to
    // set the name before AdjustToResolution and Init.
    void Init() override { Call(screenName + ".Init"); }
    void Show() override { Call(screenName + ".Show"); }
    void Hide() override { Call(screenName + ".Hide"); }
    void LoseFocus() override { Call(screenName + ".LoseFocus"); }
    void GainFocus() override { Call(screenName + ".GainFocus"); }
    void AdjustToResolution() override { Call(screenName + ".Adjust"); }
    std::string GetFlurryName() const override { return flurryName; }
    bool ShouldShowTopBar() const override { return topBar; }
    bool BlocksCelebrationPopup() const override { return blocksCelebration; }
};

// Unlike TestScreen it leaves Init and AdjustToResolution as UIPopup has them, so loading a popup
// writes no such lines.
class TestPopup : public UIPopup {
public:
    TestPopup() = default;
    TestPopup(const TestPopup&) = default;

    bool topBar = true;
    bool blocksCelebration = false;

    void Show() override { Call(screenName + ".Show"); }
    void Hide() override { Call(screenName + ".Hide"); }
    void LoseFocus() override { Call(screenName + ".LoseFocus"); }
    void GainFocus() override { Call(screenName + ".GainFocus"); }
    bool ShouldShowTopBar() const override { return topBar; }
    bool BlocksCelebrationPopup() const override { return blocksCelebration; }
    // The line is written before the base runs, so it stands in front of whatever the closing sets
    // off. Without the base call the popup would only note the request.
    void ClosePopup() override {
        Call(screenName + ".ClosePopup");
        UIPopup::ClosePopup();
    }
};

// The close button of a test popup: a tap closes the popup it sits in.
class CloseButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    CloseButton() = default;
    CloseButton(const CloseButton&) = default;
    void OnClick() override {
        // The call is virtual, so a TestPopup also records its ClosePopup. A button that sits
        // under no popup does nothing.
        if (UIPopup* popup = gameObject()->GetComponentInParent<UIPopup>()) popup->ClosePopup();
    }
};

// A top bar that writes down what it is told.
class TestTopBar : public engine::Behaviour, public ITopBar {
public:
    TestTopBar() = default;
    TestTopBar(const TestTopBar&) = default;
    // The size becomes part of the line, so a band 240 wide and 57 high reads "TopBar.Init 240x57"
    // and can be compared as text.
    void Init(const TopBarPayload& payload) override {
        Call("TopBar.Init " + std::to_string(payload.width) + "x" + std::to_string(payload.height));
    }
    void ShowTopBar(bool show) override {
        // Keeps only the latest state; the history is in the call list.
        shown = show;
        Call(show ? "TopBar.Show" : "TopBar.Hide");
    }
    bool shown = false;
};

// Timed analytics events as the facade's sink hears them.
class TimedEvents : public IFlurry {
public:
    // Writes the event and its parameters on one line in the map's order: name "open" with a=1 and
    // b=2 gives "open a=1 b=2". The lines go into this object's own list and not into Calls().
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        std::string line = std::string(name);
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + value;
        events.push_back(line);
    }
    void LogTimedEvent(std::string_view name) override { events.push_back("start " + std::string(name)); }
    void EndTimedEvent(std::string_view name) override { events.push_back("end " + std::string(name)); }
    std::vector<std::string> events;
};

// By default one panel of depth 0 on the root. Depths {0, 5} would add a child "Panel 1" with a
// panel of depth 5, and an empty list would give a popup without panels.
struct PopupLook {
    // The depths of the popup's panels: the first on its root, the others on children.
    std::vector<int32_t> panelDepths{0};
    bool topBar = true;
    bool blocksCelebration = false;
};

} // namespace screentest

// The controller on the UI test root (a 960×1920 screen, 480 units high), with
// templates registered for the tests' names; each test registers what it needs.
// Start-up counts as finished; the player's save is a fresh one of the test's own;
// the device is the simulated one, without cut-outs.
class ScreenControllerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Both storage places have to point at the test's own folder before SaveManager::Init
        // runs, or the save would be read from elsewhere.
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        SaveManager::ResetForTests();
        SaveManager::Init();
        MissionsManager::ResetForTests();
        RewardManager::ResetForTests();
        ResetDevice();
        // Has to follow ResetDevice, which resets the same DeviceUtility and would undo the
        // choice.
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        screentest::Calls().clear();
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        // The facade is given the address of a fixture member, so TearDown removes it while the
        // fixture still exists.
        Flurry::Install(&analytics);
        root = MakeRoot();
    }
    void TearDown() override {
        // Templates are registered globally by path. Taking out exactly those this test added
        // keeps them from being found by the next one.
        for (const std::string& path : registered)
            engine::Resources::UnregisterTemplate(path);
        Flurry::Remove(&analytics);
        LoadLevel::LoadLevelCtrl::ResetForTests();
        // Dropped before the scene is torn down, so that what happens while it goes away no longer
        // reaches the tests' handlers.
        connections.clear();
        UiTest::TearDown();
        MissionsManager::ResetForTests();
        RewardManager::ResetForTests();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        ResetDevice();
    }
    static void ResetDevice() {
        Utilities::SafeArea::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        engine::NativeBridge::ResetForTests();
    }

    // The controller in the scene, started (and the top bar's template when asked).
    UIScreenController& Controller(bool withTopBar = false) {
        // The root needs an engine::ui::Root, since the result is dereferenced below. A test that
        // shuts the engine down has to call MakeRoot and then this method again, because the old
        // root and controller are gone.
        auto* uiRoot = root->GetComponent<engine::ui::Root>();
        if (withTopBar) {
            engine::GameObject* bar = engine::GameObject::CreateAsset("TopBar");
            bar->AddComponent<screentest::TestTopBar>();
            topBarTemplate = bar;
        }
        controller = UIScreenControllerScene::Create(*uiRoot);
        // Set between creating the controller and its first frame, because the top bar is made as
        // the controller starts. When no bar was asked for, the template is null and none is made.
        controller->_topBarPrefab = topBarTemplate;
        // This frame lets the controller start, so a test can push screens as soon as it has the
        // reference.
        Frame();
        return *controller;
    }

    void Register(std::string path, engine::Resources::TemplateBuilder builder) {
        // The path is copied here and moved only on the next line. The other way round, the
        // template would be registered under a moved-from string.
        engine::Resources::RegisterTemplate(path, std::move(builder));
        registered.push_back(std::move(path));
    }
    void RegisterScreen(const std::string& name, bool topBar = true, std::string flurryName = {}) {
        // The builder runs later, when the screen is loaded, so it captures its values by copy:
        // the parameters no longer exist by then.
        Register(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + name,
                 [topBar, flurryName](engine::GameObject& t) {
                     auto* screen = t.AddComponent<screentest::TestScreen>();
                     screen->topBar = topBar;
                     screen->flurryName = flurryName;
                     t.AddComponent<engine::ui::Panel>();
                 });
    }
    // A popup with its panels and a 40×20 "Close" button at (0, -60) on the first.
    void RegisterPopup(const std::string& name, screentest::PopupLook look = {}) {
        Register(std::string(UIScreenController::POPUP_RESOURCE_PATH) + name, [look](engine::GameObject& t) {
            auto* popup = t.AddComponent<screentest::TestPopup>();
            popup->topBar = look.topBar;
            popup->blocksCelebration = look.blocksCelebration;
            // Index 0 stays on the popup's root; each later depth gets a child of its own, named
            // after its index.
            for (size_t i = 0; i < look.panelDepths.size(); ++i) {
                engine::GameObject* holder = &t;
                if (i > 0) {
                    holder = engine::GameObject::CreateAsset("Panel " + std::to_string(i));
                    holder->transform()->SetParent(t.transform(), false);
                }
                holder->AddComponent<engine::ui::Panel>()->SetDepth(look.panelDepths[i]);
            }
            engine::GameObject* close = engine::GameObject::CreateAsset("Close");
            close->transform()->SetParent(t.transform(), false);
            close->transform()->SetLocalPosition({0, -60, 0});
            close->AddComponent<engine::ui::Widget>()->SetDimensions(40, 20);
            // Comes after SetDimensions, since the collider takes its size from the widget, here
            // 40×20. Without a collider of that size the hit test in TapClose would not find the
            // button.
            close->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
            close->AddComponent<screentest::CloseButton>();
        });
    }

    // The device's back key, pressed for one frame.
    void BackKey() {
        // The first frame sees the key down and the second sees it up. Without the second, another
        // BackKey() would look like a key still held and not like a new press.
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        Frame();
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        Frame();
    }
    // Taps the close button of the loaded popup through the hit test.
    void TapClose(const std::string& popup) {
        UIScreen* screen = controller->GetScreenFromCache(popup);
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on. The popup has to be loaded already.
        ASSERT_NE(screen, nullptr) << popup;
        engine::GameObject* close = nullptr;
        engine::Transform* t = screen->transform();
        // Looks at direct children only, which is where RegisterPopup puts the button.
        for (int32_t i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->name() == "Close") close = t->GetChild(i)->gameObject();
        ASSERT_NE(close, nullptr);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*close);
        // Checks first that the button is what a tap at this point would reach, so a covered
        // button is reported as such and not as a popup that failed to close.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, close) << "something covers the button";
        Tap(centre);
    }

    // Each event of the controller as "Event(name)" in the call list.
    void RecordEvents() {
        using C = UIScreenController;
        // The events are static, so this works with or without a controller in the scene. Each
        // call adds a further set of handlers: calling it twice without clearing the connections
        // would write each event twice.
        connections.push_back(C::OnWillShowScreen.Subscribe([](const std::string& n) { Call("WillShow(" + n + ")"); }));
        connections.push_back(
            C::OnWillNavigateToScreen.Subscribe([](const std::string& n) { Call("WillNavigate(" + n + ")"); }));
        connections.push_back(C::OnChangedScreen.Subscribe([](const std::string& n) { Call("Changed(" + n + ")"); }));
        connections.push_back(
            C::OnNavigatedToScreen.Subscribe([](const std::string& n) { Call("Navigated(" + n + ")"); }));
        connections.push_back(C::OnPopupShown.Subscribe([](const std::string& n) { Call("PopupShown(" + n + ")"); }));
        connections.push_back(C::OnPopupClosed.Subscribe([](const std::string& n) { Call("PopupClosed(" + n + ")"); }));
        connections.push_back(C::OnLastPopupClosed.Subscribe([] { Call("LastPopupClosed"); }));
    }

    // Static, so the handlers above can use it without capturing the fixture.
    static void Call(std::string call) { screentest::Call(std::move(call)); }
    static std::vector<std::string>& Calls() { return screentest::Calls(); }
    // The calls since the last Clear.
    static std::vector<std::string> Take() {
        std::vector<std::string> calls = std::move(Calls());
        // A moved-from vector is valid, but its content is not specified; clearing it makes sure
        // that the next step starts with an empty list.
        Calls().clear();
        return calls;
    }
    // The calls that start with one of the prefixes.
    static std::vector<std::string> Only(const std::vector<std::string>& calls,
                                         std::initializer_list<std::string_view> prefixes) {
        std::vector<std::string> out;
        for (const std::string& call : calls)
            for (std::string_view prefix : prefixes)
                if (call.starts_with(prefix)) {
                    out.push_back(call);
                    // Stops at the first prefix that fits, so a call that matches two of them is
                    // listed once. The order of the calls is kept.
                    break;
                }
        return out;
    }
    int32_t Depth(const std::string& popup, size_t panel = 0) const {
        UIScreen* screen = controller->GetScreenFromCache(popup);
        // The argument true includes panels on inactive objects, so the depth of a hidden popup
        // can be read too. The popup has to be loaded, and at() throws when it has fewer panels
        // than asked for.
        std::vector<engine::ui::Panel*> panels = screen->gameObject()->GetComponentsInChildren<engine::ui::Panel>(true);
        return panels.at(panel)->depth();
    }

    TempFolder folder;
    engine::GameObject* root = nullptr;
    UIScreenController* controller = nullptr;
    engine::Ref<engine::GameObject> topBarTemplate;
    screentest::TimedEvents analytics;
    // Filled by Register and read by TearDown. A template registered in another way would stay
    // behind after the test.
    std::vector<std::string> registered;
    std::vector<engine::Connection> connections;
};

using screentest::Count;
