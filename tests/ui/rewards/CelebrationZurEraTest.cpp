// A tournament reward over the player's character: the tap plays the character's
// high five, and the reward is revealed once that reaction has ended.
#include "CelebrationTestSupport.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "tournament/ZurEraIdleAnimation.h"
#include "ui/menus/models/UIModelController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using ZurEra::ZurEraIdleAnimation;

// The menus' model controller with a character template whose rig carries the
// tournament moves of the case (none: a model without them).
class CelebrationZurEraTest : public CelebrationTest {
protected:
    // The model controller must be in the scene before a celebration asks for the character's
    // model.
    void SetUp() override {
        CelebrationTest::SetUp();
        engine::GameObject* scene = engine::GameObject::Create("MenuModels");
        models = scene->AddComponent<Menus::UIModelController>();
    }
    // Replaces the character template. Without a length the model gets no tournament moves at all,
    // which gives the baseline the other timings are measured against.
    void UseModel(std::optional<float> hitLength) {
        engine::GameObject* model = engine::GameObject::CreateAsset("MenuCharacter");
        model->AddComponent<engine::Animation>();
        if (hitLength) {
            ZurEraIdleAnimation::ZurEraAnimationSettings settings;
            settings.zurEraStart = std::make_shared<engine::AnimationClip>("start", 0.5f);
            settings.zurEraIdles = {std::make_shared<engine::AnimationClip>("idle", 0.5f)};
            settings.zurEraHandHit = {{std::make_shared<engine::AnimationClip>("hit", *hitLength), 1}};
            model->AddComponent<ZurEraIdleAnimation>()->animationSettings = {settings};
        }
        models->ModelPrefab = model;
    }
    // Game seconds from the tap to the reward waiting for continue.
    float SecondsFromTapToReveal() {
        RewardPtr reward = Make(Origin::ZurEra, Type::zurEra);
        reward->rank = 1;
        Queue(reward);
        Celebrate(false);
        Frames(30);
        // Half a second has passed and nothing may have started: the reveal waits for the tap.
        EXPECT_FALSE(Popup().celebrationHasStarted());
        if (!TapOpen()) return -1.0f;
        int frames = 0;
        while (!Popup().isWaitingForInput() && frames < 60 * 30) {
            Frame();
            ++frames;
        }
        return static_cast<float>(frames) / 60.0f;
    }

    Menus::UIModelController* models = nullptr;
};

// Times a model without moves first, then subtracts that from each timing, which leaves only the
// delay caused by the high five.
TEST_F(CelebrationZurEraTest, TheRevealWaitsForTheHighFiveUntilAQuarterSecondBeforeItsClipEnds) {
    UseModel(std::nullopt);
    const float without = SecondsFromTapToReveal();
    ASSERT_GT(without, 0.0f);
    struct Case {
        float hit;
        float later; // than a model without moves
    };
    // The delay is the clip's length less a quarter second, and not below zero: 1.0 gives 0.75,
    // 2.0 gives 1.75, and 0.2 gives 0.
    for (const Case& c : {Case{1.0f, 0.75f}, Case{2.0f, 1.75f}, Case{0.2f, 0.0f}}) {
        SCOPED_TRACE(c.hit);
        // The previous celebration has to be continued and closed before the template changes, so
        // that the next one is built from the new model.
        ASSERT_TRUE(TapContinue());
        Frames(3);
        ASSERT_FALSE(Shown());
        UseModel(c.hit);
        // The tolerance of 0.05 seconds allows for three frames at sixty a second.
        EXPECT_NEAR(SecondsFromTapToReveal() - without, c.later, 0.05f);
    }
}

TEST_F(CelebrationZurEraTest, TheTapPlaysTheHighFiveOnTheCharacterInTheFrontSlot) {
    UseModel(1.0f);
    RewardPtr reward = Make(Origin::ZurEra, Type::zurEra);
    Queue(reward);
    Celebrate(false);
    Frames(30);
    engine::GameObject* model = Popup().BoxObject(0);
    ASSERT_NE(model, nullptr);
    // The argument true includes inactive children in the search.
    auto* moves = model->GetComponentInChildren<ZurEraIdleAnimation>(true);
    ASSERT_NE(moves, nullptr);
    // Checked before the tap as well, so the clip seen playing afterwards was started by it.
    EXPECT_FALSE(moves->target()->IsPlaying("hit"));
    ASSERT_TRUE(TapOpen());
    Frame();
    EXPECT_TRUE(moves->target()->IsPlaying("hit"));
    // The button stops taking taps while the clip plays.
    EXPECT_FALSE(Hittable("OpenButton")) << "a second tap cannot start the reveal early";
    ASSERT_TRUE(UntilWaiting());
    ASSERT_TRUE(TapContinue());
    Frames(3);
    EXPECT_FALSE(Shown());
    // The reward is paid exactly once, and the popup has closed by then.
    EXPECT_EQ(Paid(reward), 1);
}

} // namespace
