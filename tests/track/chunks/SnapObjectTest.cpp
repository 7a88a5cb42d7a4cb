/*
 * Checks that Snap moves a transform's local position onto a grid, axis by axis, and that Reset
 * puts the default grid back. The cases set spacing and offset on the component, place the object,
 * snap it and compare the position. Snapping through a message by name has to work like a direct
 * call.
 */
#include "track/chunks/SnapObject.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Messages.h"
#include "support/EngineTest.h"

using engine::Vector3;

class SnapObjectTest : public EngineTest {};

TEST_F(SnapObjectTest, SnapPutsEachCoordinateOnTheNearestLineOfItsAxis) {
    struct Case {
        const char* what;
        Vector3 spacing, offset, before, after;
    };
    // A coordinate becomes offset + round((value - offset) / spacing) * spacing, so 100 with
    // spacing 90 and offset 45 gives 0.61, rounds to 1 and lands on 135. Spacing 0 leaves the
    // value alone, as there is no line to divide by.
    const Case cases[] = {
        {"default grid", {10, 10, 10}, {0, 0, 0}, {14, 16, -26}, {10, 20, -30}},
        {"halves go to the even line", {10, 10, 10}, {0, 0, 0}, {15, 25, -5}, {20, 20, 0}},
        {"per-axis spacing and offset", {20, 4, 90}, {5, 1, 45}, {32, 6, 100}, {25, 5, 135}},
        {"an axis without spacing stays", {0, 10, 10}, {0, 0, 0}, {3.3f, 3, 7}, {3.3f, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* go = engine::GameObject::Create("Barrier");
        auto* snap = go->AddComponent<SnapObject>();
        snap->spacing = c.spacing;
        snap->offset = c.offset;
        go->transform()->SetLocalPosition(c.before);
        snap->Snap();
        EXPECT_EQ(go->transform()->localPosition(), c.after);
    }
}

TEST_F(SnapObjectTest, ResetRestoresTheDefaultGridAndTemplatesSnapByName) {
    engine::GameObject* go = engine::GameObject::Create("Train");
    auto* snap = go->AddComponent<SnapObject>();
    snap->spacing = {1, 2, 3};
    snap->offset = {4, 5, 6};
    snap->Reset();
    EXPECT_EQ(snap->spacing, (Vector3{10, 10, 10}));
    EXPECT_EQ(snap->offset, (Vector3{0, 0, 0}));
    go->transform()->SetLocalPosition({12, 0, 88});
    EXPECT_TRUE(engine::ui::Messages::Send(*go, "Snap"));
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{10, 0, 90}));
}
