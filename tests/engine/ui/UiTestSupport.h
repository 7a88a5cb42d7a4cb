/*
 * Gives the interface tests a known screen, root and font, a way to send touches, and a component
 * that logs what reached an object. UiTest::SetUp puts the static state of input, screen, atlases
 * and default font in a known condition before each test, and TearDown clears it again. A test
 * calls MakeRoot, hangs objects on it with Child or Button, sends fingers with Touch, Tap or
 * TapOn, and reads the Recorder through Events. Inject alone hands over a touch without running a
 * frame, so several fingers can share one.
 */
#pragma once
#include "engine/input/Input.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/input/PointerHandler.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Font.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace uitest {

// Writes down what a touch tells its object.
class Recorder : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    std::vector<std::string> events;
    // One entry for each "drag" in events, in the same order. Clearing events leaves these in
    // place.
    std::vector<engine::Vector2> drags;

    void OnHover(bool over) override { events.push_back(over ? "hover" : "unhover"); }
    void OnPress(bool pressed) override { events.push_back(pressed ? "press" : "release"); }
    void OnClick() override { events.push_back("click"); }
    void OnDragStart() override { events.push_back("dragstart"); }
    void OnDrag(engine::Vector2 delta) override {
        events.push_back("drag");
        drags.push_back(delta);
    }
    void OnDragEnd() override { events.push_back("dragend"); }
    void OnSelect(bool selected) override { events.push_back(selected ? "select" : "deselect"); }
    // The view is copied into a string, so the log does not depend on the caller's buffer.
    void OnInput(std::string_view text) override { events.push_back("input:" + std::string(text)); }

    // Counts whole-string matches: "input:ab" is not counted for "input".
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events)
            n += e == event;
        return n;
    }
};

// A font whose numbers are easy: size 10, lines of 12, lower-case letters 5 wide,
// a space 3, "W" 9, anything else 6.
inline std::shared_ptr<const engine::ui::Font> TestFont() {
    // With these advances a text's width can be added up by hand: "WWWW" is 4 × 9 = 36 units, "and
    // keys" 15 + 3 + 20 = 38.
    auto font = std::make_shared<engine::ui::Font>("Test", 10, 12.0f, 6.0f);
    font->SetRangeAdvance('a', 'z', 5.0f);
    font->SetAdvance(' ', 3.0f);
    font->SetAdvance('W', 9.0f);
    return font;
}

} // namespace uitest

// A 960×1920 screen and a root of 480 units with its event camera at the origin: one
// UI unit is 4 pixels, the screen runs from -120 to 120 across and -240 to 240 up.
class UiTest : public EngineTest {
protected:
    static constexpr float kPixelsPerUnit = 4.0f;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::ResetForTests();
        engine::Screen::ResetForTests();
        engine::Screen::SetResolution(960, 1920);
        engine::ui::Atlas::ResetForTests();
        engine::ui::Font::SetDefault(uitest::TestFont());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::ui::Font::SetDefault(nullptr);
        engine::ui::Atlas::ResetForTests();
        engine::Input::ResetForTests();
        engine::Screen::ResetForTests();
    }

    // Screen and kPixelsPerUnit hold for the default height only: 1920 pixels over 480 units is 4
    // pixels a unit, and a height of 960 would make it 2. m_root is the latest root made.
    engine::GameObject* MakeRoot(int32_t height = 480) {
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::ui::Root>()->SetManualHeight(height);
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->transform()->SetParent(root->transform(), false);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::EventCamera>();
        m_root = root;
        return root;
    }

    engine::GameObject* Child(engine::GameObject* parent, std::string name, engine::Vector3 position = {}) {
        engine::GameObject* child = engine::GameObject::Create(std::move(name));
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalPosition(position);
        // The layer is copied once; a later change to the parent's is not followed here.
        child->SetLayer(parent->layer());
        return child;
    }

    // A widget with a collider of its size and a recorder.
    engine::GameObject* Button(engine::GameObject* parent, std::string name, engine::Vector3 position, int32_t width,
                               int32_t height, int32_t depth = 0) {
        engine::GameObject* go = Child(parent, std::move(name), position);
        auto* widget = go->AddComponent<engine::ui::Widget>();
        widget->SetDimensions(width, height);
        widget->SetDepth(depth);
        // Fitted after SetDimensions, since it takes its size from the widget.
        go->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
        go->AddComponent<uitest::Recorder>();
        return go;
    }

    // Needs an object with a Recorder, such as one made by Button, because the result of
    // GetComponent is dereferenced unchecked.
    static uitest::Recorder& Events(engine::GameObject* go) { return *go->GetComponent<uitest::Recorder>(); }

    // The screen pixel of a UI point under the root.
    static engine::Vector2 Screen(float x, float y) {
        // The centre of the 960×1920 screen is the origin and y grows upwards: Screen(0, 100) is
        // (480, 1360).
        return {480.0f + x * kPixelsPerUnit, 960.0f + y * kPixelsPerUnit};
    }

    void Inject(int32_t finger, engine::Vector2 position, engine::TouchPhase phase) {
        // The type needs its namespace here because the member function Touch hides that name
        // inside the class.
        engine::Touch touch;
        touch.fingerId = finger;
        touch.position = position;
        touch.phase = phase;
        engine::Input::InjectTouch(touch);
    }
    // One frame with the touch in that phase.
    void Touch(int32_t finger, engine::Vector2 position, engine::TouchPhase phase) {
        Inject(finger, position, phase);
        Frame();
    }
    // Takes two frames, the press in the first and the release in the second.
    void Tap(engine::Vector2 position, int32_t finger = 0) {
        Touch(finger, position, engine::TouchPhase::Began);
        Touch(finger, position, engine::TouchPhase::Ended);
    }
    // Taps the centre of what the query says is on screen.
    void TapOn(const engine::GameObject& object) { Tap(engine::ui::Query::ScreenCenter(object)); }

    engine::GameObject* m_root = nullptr;
};
