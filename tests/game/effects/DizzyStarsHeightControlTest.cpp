/*
 * Checks where the dizzy stars are placed: x from the runner, y from the head joint plus an
 * offset, z from the head joint. The stars find the joint through the installed RunnerHead, for
 * which the fixture supplies a small implementation with a replaceable head. Positions are read
 * after a frame, since the stars move during it. Without an installed head they fall back to a
 * local height under their parent.
 */
#include "game/effects/DizzyStarsHeightControl.h"

#include "engine/scene/GameObject.h"
#include "game/hooks/RunnerHead.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

using namespace runtest;
using engine::Vector3;

namespace {

// The runner's model as the presentation would show it: a head joint that a model
// rebuild replaces.
class ModelHead : public IRunnerHead {
public:
    // Gives out whatever joint is set at the moment of the call, so a test swaps the head by
    // assigning the field. It is null until then.
    engine::Transform* HeadJoint() override { return head; }
    engine::Transform* head = nullptr;
};

} // namespace

class DizzyStarsHeightControlTest : public PowerupFixture {
protected:
    void TearDown() override {
        // The installed pointer refers to a member of this fixture and must be gone before the
        // fixture is destroyed. The test that installs no head passes through here as well.
        RunnerHead::Remove(RunnerHead::instance());
        PowerupFixture::TearDown();
    }
    // A head joint at the world position, under a model of its own (the runner moves
    // on during the frames; the head stays where the test puts it).
    engine::Transform* NewHead(Vector3 world) {
        engine::GameObject* model = engine::GameObject::Create("Model");
        engine::GameObject* joint = engine::GameObject::Create("Head");
        joint->transform()->SetParent(model->transform(), false);
        // Set after parenting and in world space, so the joint ends up at the given point wherever
        // its parent is.
        joint->transform()->SetPosition(world);
        return joint->transform();
    }
    DizzyStarsHeightControl* NewStars(float offset) {
        auto* stars = engine::GameObject::Create("DizzyStars")->AddComponent<DizzyStarsHeightControl>();
        stars->SetHeightOffset(offset);
        return stars;
    }
    ModelHead model;
};

TEST_F(DizzyStarsHeightControlTest, TheStarsStandOverTheHeadAtTheRunnersX) {
    RunnerHead::Install(&model);
    StartRun();
    const struct {
        Vector3 head;
        float offset;
        float expectedY;
    } cases[] = {
        {{0, 9, 52}, 0, 9},
        {{23, 11, 81}, 4.5f, 15.5f},
        {{-18, 40, 12}, -2, 38},
    };
    for (const auto& c : cases) {
        model.head = NewHead(c.head);
        DizzyStarsHeightControl* stars = NewStars(c.offset);
        Frame();
        const float runnerX = character->transform()->position().x;
        EXPECT_EQ(stars->HeadTransform(), model.head);
        // In the second case the head is at y 11 and the offset is 4.5, which gives 15.5. The x is
        // the runner's and not the head's 23.
        EXPECT_EQ(stars->transform()->position(), Vector3(runnerX, c.expectedY, c.head.z)) << c.offset;
        // The head moves with the animation, the runner across the lanes: the stars
        // follow in the same frame.
        model.head->SetPosition(c.head + Vector3(3, 2, 5));
        character->transform()->SetPosition(character->transform()->position() + Vector3(20, 0, 0));
        Frame();
        // The runner's x is read again because it was moved by 20. Of the head's shift of (3, 2,
        // 5) only the 2 and the 5 show up.
        EXPECT_EQ(stars->transform()->position(),
                  Vector3(character->transform()->position().x, c.expectedY + 2, c.head.z + 5))
            << c.offset;
        // Makes sure that the runner did change its x; otherwise the check above could pass with
        // stars that never follow it.
        EXPECT_NE(character->transform()->position().x, runnerX);
        engine::Destroy(stars->gameObject());
    }
}

TEST_F(DizzyStarsHeightControlTest, ARebuiltModelMovesTheStarsOntoItsHead) {
    RunnerHead::Install(&model);
    StartRun();
    model.head = NewHead({0, 10, 102});
    DizzyStarsHeightControl* stars = NewStars(3);
    Frame();
    EXPECT_EQ(stars->transform()->position().y, 13);
    EXPECT_EQ(stars->transform()->position().z, 102);
    engine::Transform* old = model.head;
    model.head = NewHead({0, 14, 99});
    // The new head is in place before the model is recreated, and the old one is destroyed only
    // afterwards. A stale reference would leave the stars at the old height of 13 instead of 14 +
    // 3 = 17.
    game->RecreateCharacterModel();
    engine::Destroy(old->parent()->gameObject());
    Frame();
    EXPECT_EQ(stars->HeadTransform(), model.head);
    EXPECT_EQ(stars->transform()->position().y, 17);
    EXPECT_EQ(stars->transform()->position().z, 99);
}

TEST_F(DizzyStarsHeightControlTest, WithoutAHeadTheStarsKeepTheirLocalHeight) {
    // No RunnerHead is installed here, so there is no joint to find.
    StartRun();
    engine::GameObject* holder = engine::GameObject::Create("FX");
    holder->transform()->SetPosition({5, 2, 40});
    DizzyStarsHeightControl* stars = NewStars(6);
    // Parenting without keeping the world position makes the local values count: a height of 6
    // under a holder at y 2 is 8 in the world.
    stars->transform()->SetParent(holder->transform(), false);
    stars->SetHeightOffset(6);
    Frames(3);
    EXPECT_EQ(stars->HeadTransform(), nullptr);
    EXPECT_EQ(stars->transform()->localPosition(), Vector3(0, 6, 0));
    EXPECT_EQ(stars->transform()->position(), Vector3(5, 8, 40));
}
