/*
 * Checks the row of dots that fills as missions complete, together with the reward icon beside it.
 * A bounce marks its dot at once, then plays over real time with a flash as a temporary child, and
 * calls back at the end. Setting the progress directly cuts running bounces short: the flashes go,
 * the scale returns to rest and the callback is dropped.
 */
#include "ui/rewards/challenges/ChallengesTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SetProgressTest : public ChallengesTest {
protected:
    // Makes a new template on each call, unlike the shared cell template, and hands it to
    // teardown.
    MissionSetProgress* MakeProgress() {
        engine::GameObject* t = MissionSetProgress::CreateTemplate();
        templates.push_back(t);
        auto* progress = engine::Instantiate(t, panel->transform())->GetComponent<MissionSetProgress>();
        Frame();
        return progress;
    }
    // One letter for each dot in order, x when filled, so two of three reads "xxo".
    static std::string Dots(const MissionSetProgress& progress) {
        std::string dots;
        for (const auto& dot : progress._fillSprites)
            dots += dot->spriteName() == MissionSetProgress::ACTIVE_DOT ? 'x' : 'o';
        return dots;
    }
    // The flash of a bounce: the one child of the bouncing sprite.
    static engine::ui::Sprite* Flash(engine::ui::Sprite& sprite) {
        engine::Transform* t = sprite.transform();
        return t->childCount() == 1 ? t->GetChild(0)->gameObject()->GetComponent<engine::ui::Sprite>() : nullptr;
    }
};

} // namespace

TEST_F(SetProgressTest, TheFlashShowsOnlyBetweenATenthAndAFifthOfTheBounce) {
    struct Case {
        float t;
        bool visible;
    } cases[] = {{0.0f, false}, {0.05f, false}, {0.06f, true}, {0.09f, true}, {0.1f, false}, {0.3f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(MissionSetProgress::FlashAlpha(c.t, 0.5f) > 0.0f, c.visible) << c.t;

    MissionSetProgress* progress = MakeProgress();
    progress->_bounceEffectDuration = 0.5f;
    progress->BounceNextProgressDot(nullptr);
    engine::ui::Sprite* dot = progress->_fillSprites[0].get();
    ASSERT_NE(Flash(*dot), nullptr);
    std::vector<float> alphas;
    // The bounce takes 30 frames, so 40 run past its end; -1 stands for a flash already removed.
    for (int frame = 0; frame < 40; ++frame) {
        alphas.push_back(Flash(*dot) ? Flash(*dot)->alpha() : -1.0f);
        Frame();
    }
    // Frames of 1/60 s: the 4th to the 6th step of the bounce fall inside (0.05, 0.1).
    for (size_t i = 0; i < alphas.size(); ++i) {
        // Sample 0 belongs to the first step, 1/60 s. The margins skip steps 3 and 6, which land
        // on 0.05 and 0.1 where rounding could decide either way, leaving steps 4 and 5 as the
        // ones that must be lit.
        const float t = static_cast<float>(i + 1) / 60.0f;
        if (t > 0.055f && t < 0.095f) {
            EXPECT_GT(alphas[i], 0.0f) << t;
        }
        if (t < 0.045f || t > 0.105f) {
            EXPECT_LE(alphas[i], 0.0f) << t;
        }
    }
    Seconds(0.5f);
    EXPECT_EQ(Flash(*dot), nullptr) << "the flash goes with the bounce's end";
    EXPECT_EQ(dot->transform()->localScale().x, 1.0f);
}

TEST_F(SetProgressTest, DotsFillInOrderAndAFullSetBouncesNothing) {
    MissionSetProgress* progress = MakeProgress();
    progress->SetMissionSetProgress(2);
    EXPECT_EQ(Dots(*progress), "xxo");
    int called = 0;
    progress->BounceNextProgressDot([&called] { ++called; });
    EXPECT_EQ(Dots(*progress), "xxx");
    // Adding 10 makes a wrong call visible: the total would be 11 instead of 1.
    progress->BounceNextProgressDot([&called] { called += 10; });
    Seconds(1.0f);
    EXPECT_EQ(called, 1) << "the full set's call never runs";
}

TEST_F(SetProgressTest, AResetEmptiesTheDotsAndRemovesFlashesStillRunning) {
    MissionSetProgress* progress = MakeProgress();
    progress->SetMissionSetProgress(1);
    progress->BounceNextProgressDot(nullptr);
    progress->BounceReward();
    Frame();
    // Two bounces give three flashes, so this does not count bounces.
    EXPECT_EQ(progress->liveFlashes(), 3u);
    progress->SetMissionSetProgress(0);
    EXPECT_EQ(progress->liveFlashes(), 0u);
    EXPECT_EQ(Dots(*progress), "ooo");
    // The count drops at once, but the child leaves the dot only when the frame carries out the
    // destruction.
    Frame();
    EXPECT_EQ(progress->_fillSprites[1]->transform()->childCount(), 0);
    Seconds(1.0f);
    EXPECT_EQ(progress->_fillSprites[1]->transform()->localScale().x, 1.0f);
}

TEST_F(SetProgressTest, ABounceCutShortByAResetLeavesItsDotAtRestAndNeverCallsBack) {
    MissionSetProgress* progress = MakeProgress();
    progress->_bounceEffectDuration = 0.5f;
    int called = 0;
    progress->BounceNextProgressDot([&called] { ++called; });
    engine::ui::Sprite* dot = progress->_fillSprites[0].get();
    Seconds(0.1f);
    progress->SetMissionSetProgress(0);
    // The reset comes 0.1 s into a bounce of 0.5 s. The 24 frames left would fit in these 40, so a
    // bounce still running would move the scale or call back.
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        EXPECT_EQ(dot->transform()->localScale().x, 1.0f) << frame;
    }
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Dots(*progress), "ooo");
}

TEST_F(SetProgressTest, TheMysteryBoxReplacesTheStarWithABounceOnlyWhenAsked) {
    MissionSetProgress* progress = MakeProgress();
    ASSERT_TRUE(progress->_starIcon->activeSelf());
    progress->ChangeToMysteryBoxReward(false);
    EXPECT_FALSE(progress->_starIcon->activeSelf());
    EXPECT_TRUE(progress->_mysteryBoxIcon->activeSelf());
    EXPECT_EQ(progress->liveFlashes(), 0u);
    // The icon is already swapped by now, yet asking for the bounce still plays it.
    progress->ChangeToMysteryBoxReward(true);
    EXPECT_EQ(progress->liveFlashes(), 1u);
}
