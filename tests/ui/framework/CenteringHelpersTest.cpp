/*
 * Checks two centring helpers on small object trees under the test root. The anchor places itself
 * on the first frame, so its settings must be in place before Frame runs. The unit moves only when
 * CenterUnit is called, directly or as a message sent by name.
 */
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/Messages.h"
#include "ui/framework/centering/CenterAnchor.h"
#include "ui/framework/centering/CenterLabelAndSpriteUnit.h"

using namespace engine;

class CenteringHelpersTest : public UiTest {};

TEST_F(CenteringHelpersTest, AnAnchorWithUseYGoesToHalfTheRootsHeightOnceWhenItStarts) {
    MakeRoot(640);
    GameObject* with = Child(m_root, "With", {12, -5, 3});
    GameObject* without = Child(m_root, "Without", {12, -5, 3});
    with->AddComponent<UI::CenterAnchor>()->useY = true;
    auto* plain = without->AddComponent<UI::CenterAnchor>();
    Frame();
    EXPECT_EQ(with->transform()->localPosition(), (Vector3{12, 320, 3}));
    EXPECT_EQ(without->transform()->localPosition(), (Vector3{12, -5, 3}));
    // Shows that the plain anchor did start, so its unchanged position comes from useY being off.
    EXPECT_TRUE(plain->hasInited());
    with->transform()->SetLocalPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(with->transform()->localPosition(), Vector3::zero()) << "placed once";
}

// A label 60 wide from x 0 and an icon 20 wide from x 65: the group is 85 wide, its
// half-extent 42.5; the unit goes left by half of that.
TEST_F(CenteringHelpersTest, CenteringAUnitMovesItLeftByHalfItsExtentPlusTheOffset) {
    MakeRoot();
    GameObject* unit = Child(m_root, "Unit", {10, 7, 3});
    Child(unit, "Label", {30, 0, 0})->AddComponent<ui::Widget>()->SetDimensions(60, 20);
    Child(unit, "Icon", {75, 0, 0})->AddComponent<ui::Widget>()->SetDimensions(20, 20);
    auto* centring = unit->AddComponent<UI::CenterLabelAndSpriteUnit>();
    // The position is set, not added to: 5 - 21.25 gives -16.25, and the later -2.5 - 21.25 gives
    // -23.75 wherever the first call left the unit. Both calls zero y and z.
    centring->CenterUnit(5);
    EXPECT_EQ(unit->transform()->localPosition(), (Vector3{-16.25f, 0, 0}));
    EXPECT_TRUE(ui::Messages::Send(*unit, "CenterUnit", -2.5f));
    EXPECT_EQ(unit->transform()->localPosition(), (Vector3{-23.75f, 0, 0}));
}
