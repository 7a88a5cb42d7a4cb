/*
 * Checks how widgets take their place and size from anchors to the screen, to other widgets, to
 * plain objects and to a clipping panel. An anchor side is a fraction across its target plus an
 * offset in units; two opposite sides set a length, while one side alone moves the widget. Anchors
 * are applied by a frame, by Toolkit::Settle or by a direct call, and the tests tell these apart
 * by what they run before reading. The last test compares a long-lived widget with one anchored
 * afresh after each of many changes.
 */
#include "UiTestSupport.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Toolkit.h"

#include <array>
#include <functional>

using namespace engine;
using namespace engine::ui;

class AnchorTest : public UiTest {};

// A frame inset from the screen's edges and a corner badge follow the screen when
// its shape changes: the screen is 480 units high whatever its pixels.
TEST_F(AnchorTest, AnchorsFollowTheScreenAfterAResolutionChange) {
    struct Case {
        int32_t width, height;
        // Units across are 480 times width over height, so 1080x1920 gives 270. Insets of 10 on
        // both sides leave 250, and insets of 20 above and below leave 440 of the 480.
        int32_t frameWidth, frameHeight;
        // The origin is the screen's centre. At 270 across the right edge is at 135; 30 units in
        // and half the badge's 40 further, its centre is at 85.
        float badgeX, badgeY;
    };
    const Case cases[] = {
        {960, 1920, 220, 440, 120 - 30 - 20, 240 - 30 - 20},  // 240 units across
        {1080, 1920, 250, 440, 135 - 30 - 20, 240 - 30 - 20}, // 270 across
        {1440, 1920, 340, 440, 180 - 30 - 20, 240 - 30 - 20}, // 360 across
        {1920, 1920, 460, 440, 240 - 30 - 20, 240 - 30 - 20}, // square
    };
    GameObject* root = MakeRoot();
    auto* frame = Child(root, "Frame")->AddComponent<Widget>();
    frame->SetAnchor(root->transform(), 10, 20, -10, -20);
    auto* badge = Child(root, "Badge")->AddComponent<Widget>();
    badge->SetDimensions(40, 40);
    // Fraction 1 is the target's right or top edge, and the negative offset goes back inward from
    // it.
    badge->rightAnchor.Set(root->transform(), 1.0f, -30.0f);
    badge->topAnchor.Set(root->transform(), 1.0f, -30.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetResolution(c.width, c.height);
        Frame();
        EXPECT_EQ(frame->width(), c.frameWidth);
        EXPECT_EQ(frame->height(), c.frameHeight);
        // The insets are equal on opposite sides, so the frame's centre stays at the origin at
        // each width.
        EXPECT_EQ(frame->transform()->localPosition(), Vector3(0, 0, 0));
        EXPECT_EQ(badge->width(), 40);
        EXPECT_EQ(badge->transform()->localPosition().x, c.badgeX);
        EXPECT_EQ(badge->transform()->localPosition().y, c.badgeY);
    }
}

TEST_F(AnchorTest, AnchorsSetOnEnableWaitForAResetAfterTheScreenChanges) {
    GameObject* root = MakeRoot();
    auto* bar = Child(root, "Bar")->AddComponent<Widget>();
    bar->SetUpdateAnchors(AnchorUpdate::OnEnable);
    bar->SetAnchor(root->transform());
    Frame();
    EXPECT_EQ(bar->width(), 240);
    Screen::SetResolution(1440, 1920);
    Frame();
    EXPECT_EQ(bar->width(), 240) << "anchored once, when enabled";
    // Takes effect within the call: the new width is read with no frame in between.
    bar->ResetAndUpdateAnchors();
    EXPECT_EQ(bar->width(), 360);
    // Enabling again applies them as well.
    Screen::SetResolution(960, 1920);
    bar->gameObject()->SetActive(false);
    bar->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(bar->width(), 240);
}

// A widget anchored to another follows it in the same settle, whichever was made first.
TEST_F(AnchorTest, OneBroadcastReanchorsATree) {
    GameObject* root = MakeRoot();
    GameObject* screen = Child(root, "Screen");
    auto* top = Child(screen, "Top")->AddComponent<Widget>();
    auto* bottom = Child(screen, "Bottom")->AddComponent<Widget>();
    // With this rule a frame leaves both widths at 240 after the screen changes, so the later 360
    // can be put down to the broadcast.
    for (Widget* w : {top, bottom}) {
        w->SetUpdateAnchors(AnchorUpdate::OnEnable);
        w->SetAnchor(root->transform());
    }
    Frame();
    Screen::SetResolution(1440, 1920);
    Frame();
    EXPECT_EQ(top->width(), 240);
    // Calls the method by name on the widgets below Screen. No frame follows, so the widths must
    // have changed before it returns.
    EXPECT_TRUE(Messages::Broadcast(*screen, "ResetAndUpdateAnchors"));
    EXPECT_EQ(top->width(), 360);
    EXPECT_EQ(bottom->width(), 360);
}

TEST_F(AnchorTest, AWidgetFollowsItsAnchoredTargetInTheSameSettle) {
    GameObject* root = MakeRoot();
    // Made before the header it will be anchored to, so placing widgets in order of creation would
    // read the header's old rectangle.
    auto* label = Child(root, "Label")->AddComponent<Widget>();
    auto* header = Child(root, "Header")->AddComponent<Widget>();
    header->SetDimensions(100, 60);
    header->leftAnchor.Set(root->transform(), 0.0f, 0.0f);
    header->rightAnchor.Set(root->transform(), 1.0f, 0.0f);
    // The bottom is left free, so the height stays 60 and the centre lies at 240 - 30 = 210.
    header->topAnchor.Set(root->transform(), 1.0f, 0.0f);
    // The label sits in the header's lower half, 8 units in from each side.
    label->leftAnchor.Set(header->transform(), 0.0f, 8.0f);
    label->rightAnchor.Set(header->transform(), 1.0f, -8.0f);
    label->bottomAnchor.Set(header->transform(), 0.0f, 0.0f);
    // The header spans 180 to 240 in height and its half is at 210, so the label spans 180 to 210:
    // 30 high, centred at 195.
    label->topAnchor.Set(header->transform(), 0.5f, 0.0f);
    Frame();
    EXPECT_EQ(header->width(), 240);
    EXPECT_EQ(header->transform()->localPosition().y, 210);
    EXPECT_EQ(label->width(), 224);
    EXPECT_EQ(label->height(), 30);
    EXPECT_EQ(label->transform()->localPosition(), Vector3(0, 195, 0));
    Screen::SetResolution(1440, 1920);
    // A single settle instead of a frame: the header must reach 360 and the label 360 - 16 = 344
    // in the same pass.
    Toolkit::Settle();
    EXPECT_EQ(header->width(), 360);
    EXPECT_EQ(label->width(), 344);
}

TEST_F(AnchorTest, OneAnchoredSideMovesTheWidgetAndKeepsItsSize) {
    struct Case {
        const char* name;
        Pivot pivot;
        bool left;
        // The position is that of the pivot. The left edge lands at -110, which is the answer for
        // a left pivot; a centre pivot lies 25 further, at -85.
        float x;
    };
    // 50 wide, 10 in from the left edge (-120) or the right edge (120).
    const Case cases[] = {
        {"left, centre pivot", Pivot::Center, true, -120 + 10 + 25},
        {"left, left pivot", Pivot::Left, true, -120 + 10},
        {"right, centre pivot", Pivot::Center, false, 120 - 10 - 25},
        {"right, right pivot", Pivot::Right, false, 120 - 10},
    };
    GameObject* root = MakeRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* widget = Child(root, c.name)->AddComponent<Widget>();
        widget->SetDimensions(50, 20);
        widget->SetPivot(c.pivot);
        if (c.left)
            widget->leftAnchor.Set(root->transform(), 0.0f, 10.0f);
        else
            widget->rightAnchor.Set(root->transform(), 1.0f, -10.0f);
        widget->UpdateAnchors();
        EXPECT_EQ(widget->width(), 50);
        EXPECT_EQ(widget->transform()->localPosition().x, c.x);
    }
}

TEST_F(AnchorTest, AWidgetAnchoredToAClippingPanelTakesItsRegion) {
    GameObject* root = MakeRoot();
    GameObject* list = Child(root, "List", {0, -40, 0});
    auto* panel = list->AddComponent<Panel>();
    panel->SetClipping(Clipping::Clip);
    panel->SetBaseClipRegion({0, 0, 200, 300});
    auto* background = Child(list, "Background")->AddComponent<Widget>();
    // The list has no widget, so the panel's region serves as the rectangle: 200 by 300, grown by
    // 2 on each side.
    background->SetAnchor(list->transform(), -2, -2, 2, 2);
    Frame();
    EXPECT_EQ(background->width(), 204);
    EXPECT_EQ(background->height(), 304);
    // The region moves with the clip offset.
    panel->SetClipOffset({0, -50});
    Frame();
    // Measured in the list's own space, so the list's place at -40 does not enter and the offset
    // alone shows.
    EXPECT_EQ(background->transform()->localPosition(), Vector3(0, -50, 0));
}

TEST_F(AnchorTest, SizeChangesAreAnnouncedOnceEach) {
    GameObject* root = MakeRoot();
    auto* widget = Child(root, "Widget")->AddComponent<Widget>();
    int changes = 0;
    Connection c = widget->sizeChanged.Subscribe([&](Widget&) { ++changes; });
    widget->SetDimensions(100, 100); // as it was
    EXPECT_EQ(changes, 0);
    widget->SetWidth(120);
    widget->SetHeight(30);
    EXPECT_EQ(changes, 2);
    widget->SetAnchor(root->transform());
    // Width and height both change here but count as one announcement, and the second frame adds
    // none.
    Frame();
    Frame();
    EXPECT_EQ(changes, 3) << "the anchored size settles once";
}

TEST_F(AnchorTest, TheAspectRuleDerivesOneSideFromTheOther) {
    GameObject* root = MakeRoot();
    auto* widget = Child(root, "Icon")->AddComponent<Widget>();
    // Sets the ratio to 2, which the rules then use: a width of 50 gives a height of 25, and a
    // height of 40 a width of 80.
    widget->SetDimensions(200, 100);
    widget->SetKeepAspectRatio(AspectRatioSource::BasedOnWidth);
    widget->SetWidth(50);
    EXPECT_EQ(widget->height(), 25);
    widget->SetKeepAspectRatio(AspectRatioSource::BasedOnHeight);
    widget->SetHeight(40);
    EXPECT_EQ(widget->width(), 80);
    widget->SetWidth(10);
    EXPECT_EQ(widget->width(), 80) << "the width follows the height";
    widget->SetKeepAspectRatio(AspectRatioSource::Free);
    widget->SetWidth(10);
    EXPECT_EQ(widget->width(), 10);
    // Once the rule is off, the ratio follows the size again: 10 over 40.
    EXPECT_FLOAT_EQ(widget->aspectRatio(), 0.25f);
}

// A widget anchored for many frames stands where a widget anchored afresh from its
// place stands, after each change of something its anchors follow: the target's pose, size, pivot
// and parent, its own parent, scale, size and rules, the anchors' fields, a target
// that becomes a widget, and the screen.
TEST_F(AnchorTest, AnAnchoredWidgetFollowsEveryChangeOfWhatItFollows) {
    GameObject* root = MakeRoot();
    GameObject* holder = Child(root, "Holder", {5, 5, 0});
    auto* target = Child(holder, "Target", {20, -10, 0})->AddComponent<Widget>();
    target->SetDimensions(80, 60);
    GameObject* marker = Child(root, "Marker", {-40, 30, 0});
    GameObject* home = Child(root, "Home", {3, 4, 0});
    auto* kept = Child(home, "Kept")->AddComponent<Widget>();
    // The top side is left unset, so the height stays free until a later change anchors it to the
    // screen.
    const auto anchor = [&](Widget& w) {
        w.leftAnchor.Set(target->transform(), 0.0f, 4.0f);
        w.rightAnchor.Set(target->transform(), 1.0f, -4.0f);
        w.bottomAnchor.Set(marker->transform(), 0.0f, 2.0f);
        w.ResetAnchors();
    };
    anchor(*kept);
    kept->SetDimensions(30, 20);
    // What a fresh widget in the same place with the same anchors comes to.
    const auto fresh = [&] {
        auto* twin = Child(home, "Twin")->AddComponent<Widget>();
        twin->SetPivot(kept->pivot());
        // The size goes in before the aspect rule, because a rule in force can override a length
        // that is set.
        twin->SetDimensions(kept->width(), kept->height());
        twin->SetKeepAspectRatio(kept->keepAspectRatio());
        twin->SetAspectRatio(kept->aspectRatio());
        twin->transform()->SetLocalPosition(kept->transform()->localPosition());
        twin->transform()->SetLocalScale(kept->transform()->localScale());
        twin->leftAnchor = kept->leftAnchor;
        twin->rightAnchor = kept->rightAnchor;
        twin->bottomAnchor = kept->bottomAnchor;
        twin->topAnchor = kept->topAnchor;
        twin->UpdateAnchors();
        const std::array<Vector3, 4> corners = twin->worldCorners();
        // The corners are held in a local array by now, and removing the twin keeps it out of the
        // changes that follow.
        DestroyImmediate(twin->gameObject());
        return corners;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes add up: each row acts on what the earlier ones left, so their order matters. The
    // bottom side, for one, moves to the target and is then put back on the marker.
    const Change changes[] = {
        {"nothing", [] {}},
        {"the target moves",
         [&] {
             target->transform()->SetLocalPosition({35, -10, 0});
         }},
        {"the target's parent moves",
         [&] {
             holder->transform()->SetLocalPosition({-15, 5, 0});
         }},
        {"the target's parent scales",
         [&] {
             holder->transform()->SetLocalScale({2, 2, 1});
         }},
        {"the target widens", [&] { target->SetWidth(120); }},
        {"the target's pivot moves", [&] { target->SetPivot(Pivot::TopLeft); }},
        {"the target gets another parent", [&] { target->transform()->SetParent(root->transform(), false); }},
        {"the point target moves",
         [&] {
             marker->transform()->SetLocalPosition({-40, 60, 0});
         }},
        {"the own parent moves",
         [&] {
             home->transform()->SetLocalPosition({9, -7, 0});
         }},
        {"the own scale changes",
         [&] {
             kept->transform()->SetLocalScale({0.5f, 1, 1});
         }},
        {"the own size changes on the free side", [&] { kept->SetHeight(44); }},
        {"the own pivot changes", [&] { kept->SetPivot(Pivot::Left); }},
        {"the aspect rule changes", [&] { kept->SetKeepAspectRatio(AspectRatioSource::BasedOnWidth); }},
        {"an offset is written", [&] { kept->leftAnchor.absolute = 12.0f; }},
        {"a fraction is written", [&] { kept->rightAnchor.relative = 0.75f; }},
        {"a side follows another target", [&] { kept->bottomAnchor.target = target->transform(); }},
        {"the point target becomes a widget",
         [&] {
             kept->bottomAnchor.target = marker->transform();
             // As a widget the marker has a rectangle, so fraction 0 now means its lower edge, 45
             // units below its position, and no longer the point itself.
             marker->AddComponent<Widget>()->SetDimensions(10, 90);
         }},
        {"the top follows the screen", [&] { kept->topAnchor.Set(root->transform(), 1.0f, -8.0f); }},
        {"the screen changes", [&] { Screen::SetResolution(1440, 1920); }},
        {"the own object moves by hand",
         [&] {
             kept->transform()->SetLocalPosition({100, 100, 3});
         }},
    };
    // Two frames after each change: with the aspect rule, a side that follows the
    // other's new length is placed by it a frame later.
    for (const Change& change : changes) {
        change.make();
        Frame();
        Frame();
        // Taken after the kept widget has settled, since the twin starts from its size and
        // position.
        const std::array<Vector3, 4> expected = fresh();
        EXPECT_EQ(kept->worldCorners(), expected) << change.what;
        Frame();
        // One more frame must change nothing, which shows that the placement does not drift when
        // applied again.
        EXPECT_EQ(kept->worldCorners(), expected) << change.what << ", a frame later";
    }
}
