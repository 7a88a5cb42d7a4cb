/*
 * Checks widgets, panels and the helpers around them on small object trees built afresh in each
 * test. Objects hang under the root from MakeRoot, get sizes, depths or anchors, and are compared
 * with numbers worked out from those settings. Where input or layout matters, a tap or a Frame
 * call drives the engine before the result is read. Templates come from GameObject::CreateAsset
 * and enter the tree through AddChild, whose copy must refer to its own parts and not to the
 * template's.
 */
#include "UiTestSupport.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/WidgetBounds.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/input/EventListener.h"
#include "engine/ui/widgets/WidgetTools.h"

#include <any>

using namespace engine;
using namespace engine::ui;

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, TheBoundsOfASubtreeCoverItsWidgets) {
    GameObject* root = MakeRoot();
    GameObject* row = Child(root, "Row", {10, 0, 0});
    // Within the row the icon spans -50 to -30 in x and -10 to 10 in y, which gives the minimum
    // corner of the cases below.
    auto* icon = Child(row, "Icon", {-40, 0, 0})->AddComponent<Widget>();
    icon->SetDimensions(20, 20);
    auto* text = Child(row, "Text", {30, 5, 0})->AddComponent<Widget>();
    text->SetDimensions(60, 10);
    text->SetPivot(Pivot::Left); // keeps its rectangle: x now runs from 0 to 60
    // The position moves to the new pivot: the centre was at 30 and the width is 60, so x becomes
    // 30 - 30 = 0 while y stays 5.
    EXPECT_EQ(text->transform()->localPosition(), Vector3(0, 5, 0));
    // Keeps its default size. The third case expects a maximum of 150 around a centre of 100, so
    // that size is 100 by 100.
    auto* badge = Child(row, "Badge", {100, 100, 0})->AddComponent<Widget>();
    badge->gameObject()->SetActive(false);
    struct Case {
        const char* name;
        const Transform* space;
        bool inactive;
        Vector3 min, max;
    };
    // The row sits at x = 10 under the root, so its own range of -50 to 60 reads as -40 to 70
    // there.
    const Case cases[] = {
        {"in the row's space", row->transform(), false, {-50, -10, 0}, {60, 10, 0}},
        {"in the root's space", root->transform(), false, {-40, -10, 0}, {70, 10, 0}},
        {"with inactive widgets", row->transform(), true, {-50, -10, 0}, {150, 150, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds b = WidgetBounds::CalculateRelative(*c.space, *row->transform(), c.inactive);
        EXPECT_EQ(b.min(), c.min);
        EXPECT_EQ(b.max(), c.max);
    }
    // A subtree without widgets gives a box of zero size.
    const Bounds none = WidgetBounds::CalculateRelative(*row->transform(), *Child(row, "Empty")->transform());
    EXPECT_EQ(none.size(), Vector3(0, 0, 0));
    // The centre of -40 to 70 is 15. The inactive badge stays out, or it would pull the centre up
    // and to the right.
    EXPECT_EQ(WidgetBounds::CalculateAbsolute(*row->transform()).center(), Vector3(15, 0, 0));
}

TEST_F(WidgetTest, AlphaMultipliesDownTheTreeAndPanelsTellWhatTheyShow) {
    GameObject* root = MakeRoot();
    GameObject* list = Child(root, "List");
    auto* panel = list->AddComponent<Panel>();
    panel->SetAlpha(0.5f);
    panel->SetClipping(Clipping::Clip);
    // Centre 0, 0 and size 100 by 100, so the region runs from -50 to 50 on both axes.
    panel->SetBaseClipRegion({0, 0, 100, 100});
    auto* group = Child(list, "Group")->AddComponent<Widget>();
    group->SetAlpha(0.5f);
    auto* item = Child(group->gameObject(), "Item", {0, 70, 0})->AddComponent<Widget>();
    item->SetDimensions(20, 20);
    // 0.5 from the panel times 0.5 from the group; the item itself adds no fading.
    EXPECT_FLOAT_EQ(item->finalAlpha(), 0.25f);
    EXPECT_FALSE(panel->IsVisible(*item)) << "from 60 to 80, above the region";
    // The item now spans 49 to 69, so a single unit reaches into the region. Partial overlap is
    // enough to count as visible.
    item->transform()->SetLocalPosition({0, 59, 0});
    EXPECT_TRUE(panel->IsVisible(*item));
    EXPECT_EQ(item->panel(), panel);
    // A nested panel is seen only inside its parent's region too.
    auto* inner = Child(list, "Inner")->AddComponent<Panel>();
    EXPECT_EQ(inner->parentPanel(), panel);
    // The inner panel gets no clip region of its own here, so the outer one decides, and it ends
    // at 50.
    EXPECT_FALSE(inner->IsVisible(Vector3{0, 55, 0}));
    EXPECT_TRUE(inner->IsVisible(Vector3{0, 45, 0}));
    // Only the difference is checked, so rebuilds caused by the steps above do not matter.
    const int64_t rebuilds = panel->rebuildCount();
    panel->Rebuild();
    EXPECT_EQ(panel->rebuildCount(), rebuilds + 1);
}

TEST_F(WidgetTest, ToolsBuildChildrenOnTheParentsLayer) {
    GameObject* root = MakeRoot();
    root->SetLayer(5);
    // With no depth given, a new widget goes in front of its siblings: the first gets 0, the next
    // 1.
    auto* back = AddWidget<Widget>(*root);
    auto* front = AddWidget<Widget>(*root);
    EXPECT_EQ(back->depth(), 0);
    EXPECT_EQ(front->depth(), 1);
    EXPECT_EQ(front->gameObject()->layer(), 5);
    EXPECT_EQ(front->transform()->parent(), root->transform());
    front->SetDimensions(30, 20);
    BoxCollider* box = AddWidgetCollider(*front->gameObject());
    EXPECT_EQ(box->size, Vector3(30, 20, 0));
    EXPECT_EQ(AddWidgetCollider(*front->gameObject()), box) << "the collider is reused";
    GameObject* prefab = GameObject::CreateAsset("Cell");
    // The template has a child so that the layer is seen to reach the whole copy, not just its top
    // object.
    GameObject::CreateAsset("Label")->transform()->SetParent(prefab->transform(), false);
    GameObject* copy = AddChild(*root, *prefab);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->layer(), 5);
}

TEST_F(WidgetTest, AListenerHandsBackItsParameterWithEachTap) {
    MakeRoot();
    GameObject* cell = Button(m_root, "Cell", {0, 0, 0}, 100, 40);
    auto* listener = EventListener::Get(*cell);
    EXPECT_EQ(EventListener::Get(*cell), listener);
    listener->parameter = 42;
    int tapped = 0;
    // The cast must name the exact type stored in the parameter, here int; std::any_cast throws on
    // any other.
    Connection c = listener->onClick.Subscribe([&](EventListener& l) { tapped = std::any_cast<int>(l.parameter); });
    TapOn(*cell);
    EXPECT_EQ(tapped, 42);
}

TEST_F(WidgetTest, AnInstantiatedWidgetKeepsItsSettingsButNotItsListeners) {
    GameObject* root = MakeRoot();
    GameObject* prefab = GameObject::CreateAsset("Badge");
    auto* original = prefab->AddComponent<Widget>();
    original->SetDimensions(30, 12);
    original->SetDepth(7);
    GameObject* target = GameObject::CreateAsset("Target");
    target->transform()->SetParent(prefab->transform(), false);
    // The target lies inside the template, so the copy has a counterpart of it. A reference
    // carried over unchanged would tie the copy's edge to the template.
    original->leftAnchor.Set(target->transform(), 0.0f, 4.0f);
    int heard = 0;
    Connection c = original->sizeChanged.Subscribe([&](Widget&) { ++heard; });
    GameObject* copy = AddChild(*root, *prefab);
    auto* widget = copy->GetComponent<Widget>();
    EXPECT_EQ(widget->width(), 30);
    EXPECT_EQ(widget->depth(), 7);
    EXPECT_EQ(widget->leftAnchor.target.get(), copy->transform()->GetChild(0))
        << "anchors inside the template follow the copy";
    // 99 differs from the copied 30, so the size really changes, and the template's subscriber
    // still must not hear it.
    widget->SetWidth(99);
    EXPECT_EQ(heard, 0);
}

// A full-screen backdrop anchored to the screen: its touch area follows the size it
// takes on screen, also after the screen changes.
TEST_F(WidgetTest, AnAutoResizedColliderFollowsTheWidgetsSize) {
    GameObject* root = MakeRoot();
    auto* backdrop = AddWidget<Widget>(*root, 0);
    backdrop->autoResizeBoxCollider = true;
    auto* collider = backdrop->gameObject()->AddComponent<BoxCollider>();
    // The offsets push each edge one unit outwards, so a 240 by 480 screen gives 242 by 482. The
    // collider is read after a frame has run.
    backdrop->SetAnchor(root->transform(), -1, -1, 1, 1);
    Frame();
    EXPECT_EQ(collider->size.x, 242.0f);
    EXPECT_EQ(collider->size.y, 482.0f);
    // On a square screen the width equals the height of 480, plus the same two units of overhang.
    engine::Screen::SetResolution(1920, 1920);
    Frame();
    EXPECT_EQ(collider->size.x, 482.0f);
    auto* fixed = AddWidget<Widget>(*root, 1);
    auto* untouched = fixed->gameObject()->AddComponent<BoxCollider>();
    fixed->SetDimensions(50, 20);
    EXPECT_EQ(untouched->size.x, 0.0f) << "without the flag the touch area stays as set";
}

// A click list: each click calls its entries in order; a second area that shares
// the list does the same, entries added later included; a template's copy calls its
// own components.
TEST_F(WidgetTest, AClickListCallsItsEntriesAndCanBeShared) {
    GameObject* root = MakeRoot();
    struct Counter : Behaviour {
        int clicks = 0;
    };
    // Lies in front of the backdrop, which also covers this spot, so a tap here must run the list
    // once and not twice.
    GameObject* close = Button(root, "Close", {80, 0, 0}, 20, 20, 1);
    GameObject* backdrop = Button(root, "Backdrop", {0, 0, 0}, 240, 480, 0);
    auto* counter = root->AddComponent<Counter>();
    auto* closeClicks = close->AddComponent<ClickEvent>();
    // The function receives its component as an argument and captures nothing, so a copied entry
    // can be pointed at the copy's own component.
    closeClicks->Add(
        *counter, [](Component& c) { ++static_cast<Counter&>(c).clicks; }, "Counter.Count");
    auto* backdropClicks = backdrop->AddComponent<ClickEvent>();
    backdropClicks->ShareListOf(closeClicks);
    // Added after the sharing, so the backdrop reaches this entry only if both areas use one list
    // and not a snapshot.
    closeClicks->Add(
        *counter, [](Component& c) { static_cast<Counter&>(c).clicks += 10; }, "Counter.CountTen");
    TapOn(*close);
    EXPECT_EQ(counter->clicks, 11);
    // Inside the backdrop but clear of Close, which spans 70 to 90 in x. Both entries run again:
    // 11 + 1 + 10 = 22.
    Tap(Screen(-100, 200));
    EXPECT_EQ(counter->clicks, 22);

    GameObject* prefab = GameObject::CreateAsset("Popup");
    auto* own = prefab->AddComponent<Counter>();
    GameObject* button = GameObject::CreateAsset("Button");
    button->transform()->SetParent(prefab->transform(), false);
    button->AddComponent<Widget>()->SetDimensions(20, 20);
    // The widget must already be there with its 20 by 20 size, since the collider is fitted to it.
    button->AddComponent<BoxCollider>()->FitToWidget();
    button->AddComponent<ClickEvent>()->Add(
        *own, [](Component& c) { ++static_cast<Counter&>(c).clicks; }, "Count");
    // The old backdrop covers the middle of the screen, where the copied button will appear, so
    // the old areas go before the next tap.
    Destroy(root->GetComponent<Counter>());
    Destroy(close);
    Destroy(backdrop);
    Frame();
    GameObject* copy = AddChild(*root, *prefab);
    TapOn(*copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(copy->GetComponent<Counter>()->clicks, 1);
    EXPECT_EQ(own->clicks, 0);
}
