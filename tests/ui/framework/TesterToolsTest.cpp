/*
 * Drives the on-screen tester tools frame by frame with chosen frame lengths and checks what they
 * show or switch on. The overlay tests feed frame times or a faked memory reading, then read the
 * text and colour from the label on the overlay's own object. The scope and panel tests check that
 * immediate-mode GUI state is put back, and that a requested button press arrives in the following
 * GUI pass. The gesture tests send touches on a fixed screen and follow the recogniser through its
 * Position and its unlock event. Debug flag, frame cap, device utility and native bridge are
 * shared global state, so the common fixture restores or resets them after each test.
 */
#include "engine/gui/GUI.h"
#include "engine/gui/Gizmos.h"
#include "engine/input/Input.h"
#include "engine/loop/GuiPass.h"
#include "engine/loop/Time.h"
#include "engine/native/NativeBridge.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/hooks/DebugSettings.h"
#include "startup/records/Globals.h"
#include "ui/framework/debugging/FPSCounter.h"
#include "ui/framework/debugging/FreeMemoryStatus.h"
#include "ui/framework/debugging/GUIScopes.h"
#include "ui/framework/debugging/GestureUnlock.h"

#include <numeric>
#include <string>
#include <vector>

using namespace engine;
using namespace Debugging;
using Tessal::Common::Logging::GestureUnlock;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

class TesterToolsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
        // Remembered before a test changes them: the gesture fixture sets DEBUG and the frame-rate
        // test raises the frame cap, and both would otherwise leak into later tests.
        m_debug = Globals::DEBUG;
        m_maximumDeltaTime = Time::maximumDeltaTime();
    }
    void TearDown() override {
        Globals::DEBUG = m_debug;
        Time::SetMaximumDeltaTime(m_maximumDeltaTime);
        DeviceUtility::ResetForTests();
        NativeBridge::ResetForTests();
        UiTest::TearDown();
    }
    // Runs one frame per entry, each with its own length, where Frames repeats a single length.
    void Steps(const std::vector<double>& seconds) {
        for (double s : seconds)
            Frame(s);
    }
    static const ui::Label& LabelOf(const Behaviour& overlay) { return *overlay.GetComponent<ui::Label>(); }

    bool m_debug = false;
    float m_maximumDeltaTime = 0;
};

// Frame times of whole powers of two, so that every rate and sum is exact; the first
// showing (16 frames of 1/32 s) sets the interval to the frames that follow.
TEST_F(TesterToolsTest, TheFrameRateShowsTheIntervalsAverageInItsColourBand) {
    // The longest frame below lasts 1 s, so the cap is put above it to let that frame count at
    // full length.
    Time::SetMaximumDeltaTime(2);
    struct Case {
        const char* shown;
        Color colour;
        std::vector<double> frames;
        const char* minimum;
    };
    // The figure shown is the mean of the per-frame rates, not frames divided by time. In the
    // first case the rates 64, 32, 16 and 8 sum to 120, and 120 / 4 = 30.0, whereas 4 frames in
    // 15/64 s would give about 17.1. The minimum is the rate of the longest frame: 1/8 s gives
    // 8.0. The averages 10.0 and 10.1 fall on either side of a colour boundary.
    const Case cases[] = {
        {"30.0 FPS", Color::green(), {1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8}, "8.0 MIN"},
        {"10.0 FPS", Color::yellow(), {1.0 / 8, 1.0 / 8, 1.0 / 8, 1.0 / 16}, "8.0 MIN"},
        // Rates 64, 16, 8, 4, 2, 1, 1, 1, 2, 2: 101 over 10 frames.
        {"10.1 FPS",
         Color::red(),
         {1.0 / 64, 1.0 / 16, 1.0 / 8, 1.0 / 4, 1.0 / 2, 1, 1, 1, 1.0 / 2, 1.0 / 2},
         "1.0 MIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each case gets a new counter under its own object, destroyed at the end of the loop, so
        // no sums or longest frame carry over to the next case.
        GameObject* anchor = Child(m_root, "Popups");
        FPSCounter* counter = FPSCounter::Create(*anchor);
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(FPSCounter::Instance(), counter);
        counter->ToggleVisible(true);
        EXPECT_TRUE(counter->Visible());
        Frames(15, 1.0 / 32);
        // Set one frame early because the sixteenth frame completes the first half second and
        // begins the next interval, which must already have the new length. For the first case
        // that is 15/64 = 0.234375 s.
        counter->UpdateInterval = static_cast<float>(std::accumulate(c.frames.begin(), c.frames.end(), 0.0));
        Frame(1.0 / 32);
        EXPECT_EQ(LabelOf(*counter).text(), "32.0 FPS");
        EXPECT_EQ(LabelOf(*counter).color(), Color::green());

        // All frames but the last leave the interval just short of its end, so the old text must
        // still stand.
        Steps(std::vector<double>(c.frames.begin(), c.frames.end() - 1));
        EXPECT_EQ(LabelOf(*counter).text(), "32.0 FPS") << "only once an interval";
        Frame(c.frames.back());
        EXPECT_EQ(LabelOf(*counter).text(), c.shown);
        EXPECT_EQ(LabelOf(*counter).color(), c.colour);
        const ui::Label* minimum = counter->OptionalMinFPSLabel.get();
        ASSERT_NE(minimum, nullptr);
        EXPECT_EQ(minimum->text(), c.minimum);
        DestroyImmediate(anchor);
    }
}

TEST_F(TesterToolsTest, AHiddenCounterCountsNothingAndWithoutAMinimumLabelTheLongestFrameIsKept) {
    FPSCounter* counter = FPSCounter::Create(*m_root);
    // 60 / 32 = 1.875 s, more than three half-second intervals, so a counter that ran while hidden
    // would have shown something.
    Frames(60, 1.0 / 32);
    EXPECT_EQ(LabelOf(*counter).text(), "") << "active but not visible";
    counter->OptionalMinFPSLabel = nullptr;
    counter->ToggleVisible(true);
    Frame(0.25);
    // With the 0.25 s frame these make 1.5 s, exactly three intervals. The maximum therefore
    // outlives several showings, and the next interval starts clean.
    Frames(40, 1.0 / 32);
    EXPECT_EQ(counter->maxFrame(), 0.25f) << "nothing shows it, so nothing resets it";
    // At time scale 0 a frame has no length, and its rate would be a division by zero. The five
    // such frames fall at the start of an interval that the next 16 frames fill, so counting them
    // would spoil the 32.0 average.
    Time::SetTimeScale(0);
    Frames(5, 1.0 / 32);
    Time::SetTimeScale(1);
    Frames(16, 1.0 / 32);
    EXPECT_EQ(LabelOf(*counter).text(), "32.0 FPS") << "frames of no time are left out";
    counter->ToggleVisible(false);
    EXPECT_FALSE(counter->gameObject()->activeInHierarchy());
}

namespace {

// The phone's device plugin, answering the free memory that the test sets.
struct DevicePlugin {
    int32_t freeMegabytes = 0;
    // The handlers hold a pointer to this object and read freeMegabytes at each call. A test can
    // change the number without registering again, but the plugin has to live as long as frames
    // that query it are run.
    void Register() {
        NativeClassHandler handler;
        handler.SetConstructor([this](const NativeArgs&) {
            NativeObjectHandler object;
            object.Method("set_debugLogEnabled", [](const NativeArgs&) { return NativeValue(); });
            object.Method("getDeviceFreeMemory", [this](const NativeArgs&) { return NativeValue(freeMegabytes); });
            return object;
        });
        NativeBridge::RegisterClass("com.tessal.engineplugin.deviceutility.DeviceUtilityBridgeAndroid",
                                    std::move(handler));
    }
};

} // namespace

TEST_F(TesterToolsTest, FreeMemoryShowsInItsColourBandEveryHalfSecond) {
    DevicePlugin plugin;
    plugin.Register();
    FreeMemoryStatus* status = FreeMemoryStatus::Create(*m_root);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(FreeMemoryStatus::Instance(), status);
    struct Case {
        int32_t megabytes;
        const char* shown;
        Color colour;
    };
    // The pairs 100/99 and 51/50 pin both colour boundaries. Neighbouring cases have different
    // texts, which lets the check after the first quarter second prove that the label has not
    // changed early.
    const Case cases[] = {{100, "100 MB Free", Color::green()},
                          {99, "99 MB Free", Color::red()},
                          {51, "51 MB Free", Color::red()},
                          {50, "50 MB Free", Color::yellow()},
                          {3000, "3000 MB Free", Color::green()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.megabytes);
        plugin.freeMegabytes = c.megabytes;
        Frame(0.25);
        EXPECT_NE(LabelOf(*status).text(), c.shown) << "not before half a second";
        Frame(0.25);
        EXPECT_EQ(LabelOf(*status).text(), c.shown);
        EXPECT_EQ(LabelOf(*status).color(), c.colour);
    }
    status->ToggleVisible(false);
    plugin.freeMegabytes = 7;
    // A full second, two refresh periods, in which a working overlay would have changed to 7 MB.
    Frames(4, 0.25);
    EXPECT_EQ(LabelOf(*status).text(), "3000 MB Free") << "switched off, it does nothing";
}

TEST_F(TesterToolsTest, NestedStateScopesPutTheirValuesBackInOrder) {
    GUI::ResetForTests();
    Gizmos::ResetForTests();
    const Color blue(0, 0, 1, 1), red = Color::red(), grey(0.5f, 0.5f, 0.5f, 1);
    {
        GUIBackgroundColor background(blue);
        EXPECT_EQ(background.previousColor(), Color::white());
        {
            GUIColor tint(red);
            GUIContentColor text(grey);
            GizmosColor guides(red);
            GUIDepth depth(-5);
            GUIEnable off(false);
            EXPECT_EQ(GUI::color(), red);
            EXPECT_EQ(GUI::backgroundColor(), blue);
            EXPECT_EQ(GUI::contentColor(), grey);
            EXPECT_EQ(Gizmos::color(), red);
            EXPECT_EQ(GUI::depth(), -5);
            EXPECT_FALSE(GUI::enabled());
            {
                // The inner scope must return to the false it found, not to the default true.
                GUIEnable on(true);
                EXPECT_FALSE(on.PreviousState);
                EXPECT_TRUE(GUI::enabled());
            }
            EXPECT_FALSE(GUI::enabled());
            // Dispose puts the colour back before the block ends, and a repeated call must leave
            // it white. The other scopes stay in force because each looks after its own value.
            tint.Dispose();
            tint.Dispose();
            EXPECT_EQ(GUI::color(), Color::white()) << "the tint first";
            EXPECT_EQ(GUI::backgroundColor(), blue) << "the background still set";
        }
        EXPECT_EQ(GUI::contentColor(), Color::white());
        EXPECT_EQ(Gizmos::color(), Color::white());
        EXPECT_EQ(GUI::depth(), 0);
        EXPECT_TRUE(GUI::enabled());
        EXPECT_EQ(GUI::backgroundColor(), blue);
    }
    EXPECT_EQ(GUI::backgroundColor(), Color::white());
}

namespace {

// A tester panel drawn in the GUI pass: an area with a scroll view of buttons, one of
// them disabled.
class TesterPanel : public Behaviour {
public:
    // Counts presses of the first button; a press that got through to the disabled one would set
    // it to -100, so a single number exposes both.
    int shown = 0;
    std::vector<GUIScopeKind> openWhileDrawing;
    Vector2 scroll{0, 40};

    void OnEnable() override {
        // The callback captures this, so it has to be removed when the panel is disabled.
        GuiPass::Add(*this, [this] { Draw(); });
    }
    void OnDisable() override { GuiPass::Remove(*this); }

private:
    void Draw() {
        GUIArea area(Rect(10, 10, 200, 300), "Tools", "box");
        GUIScrollView view(scroll, {GUILayout::Height(200)});
        scroll = view.Scroll();
        GUIVertical column;
        if (GUILayout::Button("Show log")) ++shown;
        {
            GUIHorizontal row({GUILayout::ExpandWidth(true)});
            GUIEnable locked(false);
            if (GUILayout::Button("Wipe save")) shown = -100;
            // Cleared on each pass so that the list holds only the latest one. It is filled at the
            // deepest point, where all four layout scopes are open; the enable scope is not among
            // them.
            openWhileDrawing.clear();
            for (const engine::GUIScope& scope : GUI::openScopes())
                openWhileDrawing.push_back(scope.kind);
        }
    }
};

} // namespace

TEST_F(TesterToolsTest, AnImmediateModeButtonIsPressedByItsLabel) {
    GUI::ResetForTests();
    auto* panel = Child(m_root, "Tools")->AddComponent<TesterPanel>();
    // The first pass draws the panel, giving the query buttons to find. The disabled one is listed
    // too, though it cannot be pressed.
    Frame();
    EXPECT_EQ(ui::Query::GuiButtons(), (std::vector<std::string>{"Show log", "Wipe save"}));
    EXPECT_EQ(panel->openWhileDrawing, (std::vector<GUIScopeKind>{GUIScopeKind::Area, GUIScopeKind::ScrollView,
                                                                  GUIScopeKind::Vertical, GUIScopeKind::Horizontal}));
    EXPECT_TRUE(GUI::openScopes().empty()) << "every scope closed at the end of the pass";
    EXPECT_EQ(panel->scroll, (Vector2{0, 40}));

    EXPECT_TRUE(ui::Query::PressGuiButton("Show log"));
    EXPECT_FALSE(ui::Query::PressGuiButton("Wipe save")) << "disabled";
    EXPECT_FALSE(ui::Query::PressGuiButton("Nothing"));
    EXPECT_EQ(panel->shown, 0) << "pressed in the next pass";
    Frame();
    EXPECT_EQ(panel->shown, 1);
    Frame();
    EXPECT_EQ(panel->shown, 1) << "once";
}

// A 1000 × 2000 screen of 320 dpi and a tolerance of 0.25 inch: 80 pixels. The path
// runs from (100, 1000) right to (500, 1000) and (900, 1000), then down to (900, 400).
class GestureUnlockTest : public TesterToolsTest {
protected:
    class LogViewer : public Behaviour {};

    void SetUp() override {
        // Must come first: it creates m_root and saves the DEBUG value that is overwritten below.
        TesterToolsTest::SetUp();
        Screen::SetResolution(1000, 2000);
        Screen::SetDpi(320);
        Globals::DEBUG = true;
        GameObject* go = Child(m_root, "Debug");
        viewer = go->AddComponent<LogViewer>();
        viewer->SetEnabled(false);
        gesture = go->AddComponent<GestureUnlock>();
        // Points are fractions of the screen: 0.1 × 1000 = 100 across and 0.5 × 2000 = 1000 down
        // the other axis.
        gesture->Gesture = {{0.1f, 0.5f}, {0.5f, 0.5f}, {0.9f, 0.5f}, {0.9f, 0.2f}};
        gesture->InchWidth = 0.25f;
        gesture->Target = viewer;
        unlocked = gesture->OnUnlock.Subscribe([this] {
            ++unlocks;
            // Sampled inside the event to record whether the viewer was already on when it was
            // raised.
            viewerOnAtUnlock = viewer->enabled();
        });
    }
    // The finger goes down at the first point and moves through the points, a frame each.
    void Trace(const std::vector<Vector2>& points) {
        // The list must not be empty. The finger stays down afterwards, so a caller sends Ended
        // before tracing again.
        Touch(0, points.front(), TouchPhase::Began);
        for (size_t i = 1; i < points.size(); ++i)
            Touch(0, points[i], TouchPhase::Moved);
    }

    LogViewer* viewer = nullptr;
    GestureUnlock* gesture = nullptr;
    Connection unlocked;
    int unlocks = 0;
    bool viewerOnAtUnlock = false;
};

TEST_F(GestureUnlockTest, TracingThePathUnlocksOnceAndSwitchesTheViewerOn) {
    // Position is the index of the last path point reached. (700, 1030) strays 30 pixels, within
    // the 80 allowed, and (900, 700) lies on the last leg, so point 2 is still the latest.
    Trace({{100, 1000}, {300, 1000}, {500, 1000}, {700, 1030}, {900, 1000}, {900, 700}});
    EXPECT_EQ(gesture->Position, 2);
    EXPECT_EQ(unlocks, 0);
    Touch(0, {900, 400}, TouchPhase::Moved);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(viewer->enabled());
    EXPECT_FALSE(viewerOnAtUnlock) << "raised first, then the viewer switched on, in the same frame";
    EXPECT_FALSE(gesture->enabled());
    EXPECT_EQ(gesture->Position, -1);
    Touch(0, {900, 400}, TouchPhase::Ended);
    Trace({{100, 1000}, {500, 1000}, {900, 1000}, {900, 400}});
    EXPECT_EQ(unlocks, 1) << "switched off, it watches no more";
}

TEST_F(GestureUnlockTest, The80PixelCorridorHolds79AndAborts80) {
    Trace({{100, 1000}, {300, 1079}});
    EXPECT_EQ(gesture->Position, 0) << "79 pixels off the path";
    Touch(0, {300, 1080}, TouchPhase::Moved);
    EXPECT_EQ(gesture->Position, -1) << "80 pixels off";
    Touch(0, {300, 1080}, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(GestureUnlock::DistancePointToLineSegment({300, 1079}, {100, 1000}, {500, 1000}), 79);
    // Distance is measured to the segment, not to its endless line: this point is level with the
    // path but 100 pixels before its start. The next one lies past the end, 3 across and 4 up,
    // giving 5. The last segment has no length and falls back to the distance from its single
    // point.
    EXPECT_FLOAT_EQ(GestureUnlock::DistancePointToLineSegment({0, 1000}, {100, 1000}, {500, 1000}), 100);
    EXPECT_FLOAT_EQ(GestureUnlock::DistancePointToLineSegment({503, 1004}, {100, 1000}, {500, 1000}), 5);
    EXPECT_FLOAT_EQ(GestureUnlock::DistancePointToLineSegment({3, 4}, {0, 0}, {0, 0}), 5);
}

TEST_F(GestureUnlockTest, LiftingAbortsAndAPressAwayFromTheStartIsIgnored) {
    Trace({{100, 1000}, {500, 1000}, {900, 1000}});
    EXPECT_EQ(gesture->Position, 2);
    Touch(0, {900, 1000}, TouchPhase::Ended);
    EXPECT_EQ(gesture->Position, -1);

    // Only the press can begin a gesture; moving through the later points does not make up for a
    // start outside the tolerance.
    Trace({{100, 1100}, {500, 1000}, {900, 1000}, {900, 400}});
    EXPECT_EQ(unlocks, 0) << "the press was 100 pixels from the start";
    Touch(0, {900, 400}, TouchPhase::Ended);

    // 20 pixels from the start is within the 80 allowed.
    Trace({{120, 1000}, {500, 1000}, {900, 1000}, {900, 400}});
    EXPECT_EQ(unlocks, 1) << "a new press at the start begins again";
}

namespace {

struct Tools : IDebugSettings {
    bool allowed = false;
    bool IsAllowed() const override { return allowed; }
};

} // namespace

TEST_F(GestureUnlockTest, OutsideADebugBuildOnlyTheDeveloperToolsLetItAct) {
    Globals::DEBUG = false;
    const std::vector<Vector2> path{{100, 1000}, {500, 1000}, {900, 1000}, {900, 400}};
    Trace(path);
    Touch(0, path.back(), TouchPhase::Ended);
    EXPECT_EQ(unlocks, 0) << "nothing allows it";

    Tools tools;
    DebugSettings::Install(&tools);
    Trace(path);
    Touch(0, path.back(), TouchPhase::Ended);
    EXPECT_EQ(unlocks, 0) << "the tools do not allow it";

    // Takes effect without another Install, as the settings are asked through the installed
    // object.
    tools.allowed = true;
    Trace(path);
    EXPECT_EQ(unlocks, 1);
    // The tools are a local variable, so they are removed before going out of scope. The checks
    // above are EXPECTs, which let the test reach this line even when one fails.
    DebugSettings::Remove(&tools);
}
