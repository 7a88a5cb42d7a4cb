#include "engine/input/Input.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Input;
using engine::KeyCode;
using engine::Screen;
using engine::Touch;
using engine::TouchPhase;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::ResetForTests(); }
    void TearDown() override { Input::ResetForTests(); }
};

// One device's button as the edge table sees it.
struct Device {
    const char* name;
    std::function<void(bool)> set;
    std::function<bool()> held, down, up;
};

std::vector<Device> Devices() {
    return {
        {"key", [](bool d) { Input::SetKey(KeyCode::Space, d); }, [] { return Input::GetKey(KeyCode::Space); },
         [] { return Input::GetKeyDown(KeyCode::Space); }, [] { return Input::GetKeyUp(KeyCode::Space); }},
        {"mouse", [](bool d) { Input::SetMouseButton(1, d); }, [] { return Input::GetMouseButton(1); },
         [] { return Input::GetMouseButtonDown(1); }, [] { return Input::GetMouseButtonUp(1); }},
    };
}

} // namespace

TEST_F(InputTest, PressAndReleaseEdgesLastOneFrame) {
    struct Step {
        std::vector<bool> inject; // injected before the frame, in order
        bool held, down, up;
    };
    const Step steps[] = {
        {{true}, true, true, false},        // pressed
        {{}, true, false, false},           // still held: no new edge
        {{true}, true, false, false},       // pressing a held button again is no edge
        {{false}, false, false, true},      // released
        {{}, false, false, false},          // edge gone the frame after
        {{true, false}, false, true, true}, // a tap inside one frame shows both edges
        {{}, false, false, false},          //
        {{false, true}, true, true, false}, // releasing an unheld button is no edge; the press is
    };
    for (const Device& device : Devices()) {
        Input::ResetForTests();
        int frame = 0;
        for (const Step& step : steps) {
            for (bool d : step.inject)
                device.set(d);
            Input::BeginFrame();
            ++frame;
            EXPECT_EQ(device.held(), step.held) << device.name << " frame " << frame;
            EXPECT_EQ(device.down(), step.down) << device.name << " frame " << frame;
            EXPECT_EQ(device.up(), step.up) << device.name << " frame " << frame;
        }
    }
}

TEST_F(InputTest, InjectedInputWaitsForTheNextFrame) {
    Input::SetKey(KeyCode::A, true);
    Input::SetMouseButton(0, true);
    Input::SetMousePosition({10.0f, 20.0f});
    Input::InjectTouch(Touch{});
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 10.0f);
    EXPECT_EQ(Input::mousePosition().y, 20.0f);
    EXPECT_EQ(Input::mousePosition().z, 0.0f);
    EXPECT_EQ(Input::touchCount(), 1);
    // Keys do not leak into each other.
    EXPECT_FALSE(Input::GetKey(KeyCode::B));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, WheelStepsAddUpForOneFrameThenReadZero) {
    Input::InjectMouseScroll({0.0f, 1.0f});
    Input::InjectMouseScroll({0.5f, 2.0f});
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f) << "not before the frame";
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta().x, 0.5f);
    EXPECT_EQ(Input::mouseScrollDelta().y, 3.0f);
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta().x, 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
}

TEST_F(InputTest, TouchesLastExactlyOneFrameInInjectionOrder) {
    Touch first{3, {100.0f, 200.0f}, {1.0f, 2.0f}, 0.016f, 1, TouchPhase::Began};
    Touch second{5, {300.0f, 400.0f}, {}, 0.0f, 2, TouchPhase::Stationary};
    Input::InjectTouch(first);
    Input::InjectTouch(second);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    Touch a = Input::GetTouch(0);
    EXPECT_EQ(a.fingerId, 3);
    EXPECT_EQ(a.position.x, 100.0f);
    EXPECT_EQ(a.deltaPosition.y, 2.0f);
    EXPECT_EQ(a.deltaTime, 0.016f);
    EXPECT_EQ(a.phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(1).tapCount, 2);

    Input::InjectTouch(Touch{3, {110.0f, 200.0f}, {10.0f, 0.0f}, 0.016f, 1, TouchPhase::Moved});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, OutOfRangeQueriesAreHarmless) {
    Input::BeginFrame();
    engine::ScopedLogCapture log;
    Touch none = Input::GetTouch(0);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);

    for (int button : {-1, 3, 1000}) {
        Input::SetMouseButton(button, true);
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetMouseButton(button));
        EXPECT_FALSE(Input::GetMouseButtonDown(button));
    }
    for (auto key : {static_cast<KeyCode>(-5), static_cast<KeyCode>(100000), KeyCode::None}) {
        Input::SetKey(key, true);
        Input::BeginFrame();
        EXPECT_FALSE(Input::GetKey(key));
        EXPECT_FALSE(Input::GetKeyDown(key));
    }
}

TEST_F(InputTest, ResetDropsHeldAndPendingInput) {
    Input::SetKey(KeyCode::Escape, true);
    Input::BeginFrame();
    Input::InjectTouch(Touch{});
    Input::SetKey(KeyCode::Return, true);
    Input::ResetForTests();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(KeyCode, NumbersAndNamesMatchTheUsualEngine) {
    struct Case {
        KeyCode key;
        int32_t value;
        const char* name;
    };
    const Case cases[] = {
        {KeyCode::Backspace, 8, "Backspace"},
        {KeyCode::Return, 13, "Return"},
        {KeyCode::Escape, 27, "Escape"},
        {KeyCode::Space, 32, "Space"},
        {KeyCode::Comma, 44, "Comma"},
        {KeyCode::Period, 46, "Period"},
        {KeyCode::Alpha0, 48, "Alpha0"},
        {KeyCode::Alpha7, 55, "Alpha7"},
        {KeyCode::Alpha9, 57, "Alpha9"},
        {KeyCode::Less, 60, "Less"},
        {KeyCode::Greater, 62, "Greater"},
        {KeyCode::A, 97, "A"},
        {KeyCode::X, 120, "X"},
        {KeyCode::Z, 122, "Z"},
        {KeyCode::UpArrow, 273, "UpArrow"},
        {KeyCode::LeftArrow, 276, "LeftArrow"},
        {KeyCode::F1, 282, "F1"},
        {KeyCode::F12, 293, "F12"},
        {KeyCode::RightShift, 303, "RightShift"},
        {KeyCode::LeftShift, 304, "LeftShift"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.key), c.value) << c.name;
        EXPECT_STREQ(boost::describe::enum_to_string(c.key, "?"), c.name);
    }
}

TEST(Screen, DefaultsAndSettingsWithTheSafeAreaFollowingTheSize) {
    Screen::ResetForTests();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::dpi(), 420.0f);
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea().width, 1080.0f);

    Screen::SetResolution(1920, 1080);
    EXPECT_EQ(Screen::safeArea().width, 1920.0f); // still the whole screen
    EXPECT_EQ(Screen::safeArea().height, 1080.0f);
    Screen::SetSafeArea(engine::Rect{0.0f, 60.0f, 1920.0f, 960.0f});
    Screen::SetResolution(2000, 1000);
    EXPECT_EQ(Screen::safeArea().y, 60.0f); // an explicit area stays
    EXPECT_EQ(Screen::safeArea().height, 960.0f);

    engine::ScopedLogCapture log;
    Screen::SetResolution(0, 100);
    Screen::SetDpi(-1.0f);
    Screen::SetDpi(std::nanf(""));
    Screen::SetSafeArea(engine::Rect{0.0f, 0.0f, -5.0f, 10.0f});
    EXPECT_EQ(log->Count(engine::LogType::Error), 4u);
    EXPECT_EQ(Screen::width(), 2000);
    EXPECT_EQ(Screen::dpi(), 420.0f);
    EXPECT_EQ(Screen::safeArea().height, 960.0f);
    Screen::SetDpi(0.0f); // unknown density
    EXPECT_EQ(Screen::dpi(), 0.0f);
    Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    Screen::ResetForTests();
    EXPECT_EQ(Screen::width(), 1080);
}
