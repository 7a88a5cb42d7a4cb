/*
 * Checks what tests and tools can ask about a running interface: where an element is, whether a
 * tap reaches it, and whether the interface has come to rest. Small trees are built under a root
 * and queried by path, name, label or component, and reported states are compared with what real
 * taps and hit tests do. The readiness tests take locks, transitions, tweens and animation handles
 * in turn and expect the interface to be ready again once each has ended. The last test compares a
 * whole tree with its text dump.
 */
#include "UiTestSupport.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"

#include <functional>

using namespace engine;
using namespace engine::ui;

class QueryTest : public UiTest {};

// What the query says of an element after a change, with what a tap at its centre does.
TEST_F(QueryTest, TheStateOfAnElementTellsWhetherATapReachesIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject* target, GameObject* popup, Panel* list)> change;
        // These flags are independent of each other: an inactive target still reports its collider
        // as enabled, and is not counted as clipped or covered. A tap clicks just when the element
        // is active and enabled and neither clipped nor covered.
        bool active, enabled, clipped, covered;
        bool tapClicks;
    };
    const Case cases[] = {
        {"shown", [](GameObject*, GameObject*, Panel*) {}, true, true, false, false, true},
        {"covered by a popup", [](GameObject*, GameObject* popup, Panel*) { popup->SetActive(true); }, true, true,
         false, true, false},
        {"scrolled out of its list",
         [](GameObject*, GameObject*, Panel* list) {
             // The list moves up by 200 and the clip offset down by as much, so the visible region
             // stays at -100 to 100 while the button, 40 high, ends up at 180 to 220.
             list->transform()->SetLocalPosition({0, 200, 0});
             list->SetClipOffset({0, -200});
         },
         true, true, true, false, false},
        {"inactive", [](GameObject* target, GameObject*, Panel*) { target->SetActive(false); }, false, true, false,
         false, false},
        {"its list inactive", [](GameObject*, GameObject*, Panel* list) { list->gameObject()->SetActive(false); },
         false, true, false, false, false},
        {"disabled",
         [](GameObject* target, GameObject*, Panel*) { target->GetComponent<BoxCollider>()->SetEnabled(false); }, true,
         false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty engine, since the changes would otherwise carry over into
        // the next one.
        Engine::Shutdown();
        GameObject* root = MakeRoot();
        GameObject* listObject = Child(root, "List");
        auto* list = listObject->AddComponent<Panel>();
        list->SetClipping(Clipping::Clip);
        list->SetBaseClipRegion({0, 0, 200, 200});
        GameObject* target = Button(listObject, "Buy", {0, 0, 0}, 100, 40);
        GameObject* popupObject = Child(root, "Popup");
        // The higher depth puts the popup's blocker in front of the list. It starts inactive, so
        // the target is covered only in the case that switches the popup on.
        popupObject->AddComponent<Panel>()->SetDepth(10);
        Button(popupObject, "Blocker", {0, 0, 0}, 240, 480);
        popupObject->SetActive(false);
        c.change(target, popupObject, list);
        const ElementState state = Query::Describe(*target);
        EXPECT_EQ(state.path, "UI Root/List/Buy");
        EXPECT_EQ(state.active, c.active);
        EXPECT_EQ(state.enabled, c.enabled);
        EXPECT_EQ(state.clipped, c.clipped);
        EXPECT_EQ(state.covered, c.covered);
        // The tap goes to the centre that the query itself reported, so a wrong position would
        // show up as a missing click.
        Tap(state.screenCenter);
        EXPECT_EQ(Events(target).Count("click"), c.tapClicks ? 1 : 0);
    }
}

TEST_F(QueryTest, ElementsAreFoundByPathNameKeyAndComponent) {
    GameObject* root = MakeRoot();
    GameObject* screen = Child(root, "FrontScreen");
    GameObject* play = Button(screen, "Play", {0, 0, 0}, 100, 40);
    auto* label = Child(play, "Label")->AddComponent<Label>();
    label->SetText("Tap to play", "FRONT_TAP_TO_PLAY");
    // A second child with the same name makes the lookups ambiguous on purpose. The path to the
    // label still resolves, as only the first "Play" has that child.
    GameObject* hidden = Button(screen, "Play", {0, 100, 0}, 100, 40);
    hidden->SetActive(false);
    EXPECT_EQ(Query::FindByPath("UI Root/FrontScreen/Play/Label"), label->gameObject());
    EXPECT_EQ(Query::FindByPath("UI Root/FrontScreen/Nothing"), nullptr);
    EXPECT_EQ(Query::FindByName("Play"), (std::vector<GameObject*>{play, hidden})) << "inactive ones too";
    EXPECT_EQ(Query::FindByLabelKey("FRONT_TAP_TO_PLAY"), (std::vector<Label*>{label}));
    EXPECT_EQ(Query::FindByLabelText("Tap to play").size(), 1u);
    // The collider on the inactive button is counted too.
    EXPECT_EQ(Query::FindByComponent<BoxCollider>().size(), 2u);
    EXPECT_EQ(Query::PathOf(*label->gameObject()), "UI Root/FrontScreen/Play/Label");
}

// Taps at the corners of what ScreenRect reports: inside on the low edges, outside on
// the high ones.
TEST_F(QueryTest, HitTestAtTheEdgesOfTheScreenRectangle) {
    GameObject* root = MakeRoot();
    GameObject* button = Button(root, "Button", {-30, 50, 0}, 60, 30);
    const Rect r = Query::ScreenRect(*button);
    // A UI unit is 4 pixels here and the UI origin lies at (480, 960). The left edge is at -30 -
    // 30 = -60, giving 480 - 240 = 240; the bottom is at 50 - 15 = 35, giving 960 + 140 = 1100.
    EXPECT_EQ(r, Rect(240, 1100, 240, 120));
    struct Case {
        float x, y;
        bool reaches;
    };
    // A quarter of a pixel is enough to cross an edge. Low edges inside and high edges outside
    // mean that two touching rectangles never both claim the same point.
    const Case cases[] = {
        {r.xMin(), r.yMin(), true},  {r.xMax() - 0.25f, r.yMax() - 0.25f, true}, {r.xMax(), r.yMin(), false},
        {r.xMin(), r.yMax(), false}, {r.xMin() - 0.25f, r.center().y, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(Query::HitTest(c.x, c.y).object == button, c.reaches);
    }
    EXPECT_EQ(Query::ScreenCenter(*button), Vector2(360, 1160));
}

TEST_F(QueryTest, TheInterfaceIsNotReadyUnderALockATweenOrATransition) {
    GameObject* root = MakeRoot();
    GameObject* thing = Child(root, "Thing");
    thing->AddComponent<Widget>();
    EXPECT_TRUE(Readiness::IsReady());
    EXPECT_EQ(Readiness::Describe(), "ready");
    {
        Readiness::InputLock lock = Readiness::LockInput("ScreenController");
        Readiness::InputLock other = Readiness::LockInput("Popup");
        EXPECT_FALSE(Readiness::IsReady());
        EXPECT_EQ(Readiness::Describe(), "locked by ScreenController, Popup");
        // Releasing early ends this lock alone. The other one holds until its handle goes out of
        // scope at the end of the block.
        lock.Release();
        EXPECT_EQ(Readiness::inputLockHolders(), (std::vector<std::string>{"Popup"}));
    }
    EXPECT_TRUE(Readiness::IsReady()) << "a lock goes with its handle";
    // Transitions are counted by name, so two begins need two ends. After the first end the name
    // is still listed.
    Readiness::BeginTransition("FrontScreen");
    Readiness::BeginTransition("FrontScreen");
    Readiness::EndTransition("FrontScreen");
    EXPECT_EQ(Readiness::Describe(), "transitions FrontScreen");
    Readiness::EndTransition("FrontScreen");
    EXPECT_TRUE(Readiness::IsReady());
    {
        ScopedLogCapture log;
        // An end without a matching begin is logged with its name, which makes an unbalanced pair
        // easy to trace.
        Readiness::EndTransition("StorePopup");
        EXPECT_TRUE(log->Contains(LogType::Error, "StorePopup"));
    }
    TweenAlpha::Begin(*thing, 0.5f, 0.0f);
    EXPECT_EQ(Readiness::Describe(), "1 tween");
    // These frames outlast the tween's half second.
    Frames(31);
    EXPECT_TRUE(Readiness::IsReady());
}

TEST_F(QueryTest, AnimationsThatEndKeepTheInterfaceBusyAndEndlessOnesAreOnlyCounted) {
    Readiness::RunningAnimation pulse = Readiness::StartAnimation(true);
    EXPECT_TRUE(Readiness::IsReady()) << "an endless pulse would never let it be ready";
    EXPECT_EQ(Readiness::runningAnimations(), 1);
    EXPECT_EQ(Readiness::endlessAnimations(), 1);
    {
        Readiness::RunningAnimation clip = Readiness::StartAnimation(false);
        Readiness::RunningAnimation moved = std::move(clip);
        // The moved-from handle is read on purpose: it must have given up its animation, or the
        // count would drop twice when both handles are destroyed.
        EXPECT_FALSE(clip.running());
        EXPECT_FALSE(Readiness::IsReady());
        EXPECT_EQ(Readiness::Describe(), "1 animation");
        EXPECT_EQ(Readiness::runningAnimations(), 2) << "a moved handle counts once";
    }
    EXPECT_TRUE(Readiness::IsReady()) << "an animation ends with its handle";
    pulse.End();
    // Ending twice must be harmless; a second decrement would take the count to -1.
    pulse.End();
    EXPECT_EQ(Readiness::runningAnimations(), 0);
    Readiness::RunningAnimation survivor = Readiness::StartAnimation(false);
    // The reset clears the counts while a handle is still alive. When that handle ends later, it
    // must not subtract from the new count.
    Readiness::ResetForTests();
    survivor.End();
    EXPECT_EQ(Readiness::runningAnimations(), 0) << "a handle from before a reset ends nothing after it";
}

TEST_F(QueryTest, TheDumpShowsTheTreeAsText) {
    GameObject* root = MakeRoot();
    GameObject* list = Child(root, "List");
    auto* panel = list->AddComponent<Panel>();
    panel->SetDepth(2);
    panel->SetClipping(Clipping::Clip);
    panel->SetBaseClipRegion({0, 0, 200, 100});
    GameObject* play = Button(list, "Play", {0, 10, 0}, 100, 40, 3);
    // The qualified name is needed because plain Button means the fixture's helper here, which
    // builds the widget with its collider.
    play->AddComponent<engine::ui::Button>();
    auto* label = Child(play, "Label")->AddComponent<Label>();
    label->SetOverflowMethod(Overflow::ResizeFreely);
    label->SetFontSize(10);
    label->SetText("play", "FRONT_PLAY");
    label->SetDepth(4);
    Child(list, "Later")->SetActive(false);
    Frame();
    // Each level is indented by two spaces, and an inactive object is marked as such. The screen
    // rectangles can be checked by hand: "play" measures 20 × 12 units, so 80 × 48 pixels, centred
    // on (0, 10), which is (480, 1000) on the screen. Its lower left corner is therefore (440,
    // 976).
    EXPECT_EQ(Query::Dump(*root),
              "UI Root [Root h=480]\n"
              "  Camera [EventCamera depth=0 drag=40 click=40]\n"
              "  List [Panel d=2 clip=(0, 0, 200, 100)]\n"
              "    Play [Widget 100x40 d=3] [Collider (100, 40)] [Button normal] screen=(280, 920, 400, 160)\n"
              "      Label [Label \"play\" key=FRONT_PLAY font=10 20x12 d=4] screen=(440, 976, 80, 48)\n"
              "    Later (inactive)\n");
}
