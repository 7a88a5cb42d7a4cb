// The floating collect text and the two animation routines under it, on game time;
// and the message label that a screen other than the run's hides.
#include "SlideInTestSupport.h"
#include "engine/ui/core/Panel.h"

#include <gtest/gtest.h>

namespace {

class CollectTextTest : public SlideInTest {
protected:
    // Returns null when no label shows the text, so the tests also use it to tell whether the
    // collect text still exists.
    engine::ui::Label* CollectText(const std::string& text) const {
        const std::vector<engine::ui::Label*> found = engine::ui::Query::FindByLabelText(text);
        return found.empty() ? nullptr : found.front();
    }
};

// The steps add up to one timeline: clear at 0 s, opaque at 0.1 s, fading from 0.9 s and gone by
// 1.15 s. The waits below sample it at 0.1, 0.6, 1.0 and 1.2 s.
TEST_F(CollectTextTest, TheTextFadesInRisesFiftyUnitsFadesOutAndGoes) {
    controller->SpawnCollectText({10.0f, 20.0f, 5.0f}, "+10");
    engine::ui::Label* label = CollectText("+10");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform()->parent(), controller->_overlayLayer->transform());
    EXPECT_FLOAT_EQ(label->transform()->position().x, 10.0f);
    EXPECT_FLOAT_EQ(label->transform()->position().y, 20.0f);
    // The spawn point's z of 5 is dropped in favour of the overlay layer's; only x and y are taken
    // from it.
    EXPECT_FLOAT_EQ(label->transform()->position().z, controller->_overlayLayer->transform()->position().z)
        << "its own z";
    EXPECT_EQ(label->depth(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(label->GetComponent<engine::ui::Panel>()->depth(), 11);
    EXPECT_EQ(label->fontSize(), 20);
    EXPECT_FALSE(label->supportEncoding());
    EXPECT_NEAR(label->color().r * 255.0f, 250.0f, 0.01f);
    EXPECT_NEAR(label->color().g * 255.0f, 198.0f, 0.01f);
    EXPECT_NEAR(label->color().b * 255.0f, 60.0f, 0.01f);
    // The bound is loose because a fade takes its first step as soon as it is started, so alpha
    // may already be above zero.
    EXPECT_LT(label->alpha(), 0.5f) << "it starts clear";
    const float startY = label->transform()->localPosition().y;

    Seconds(0.1);
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f) << "faded in";
    Seconds(0.5);
    // The rise begins after the fade-in: 0.5 s at 50 units a second is 25. Had it begun at the
    // spawn, 0.6 s would give 30, outside the tolerance of 2.
    EXPECT_NEAR(label->transform()->localPosition().y, startY + 25.0f, 2.0f) << "half way up after half a second";
    Seconds(0.4);
    EXPECT_LT(label->alpha(), 1.0f) << "fading out from 0.9 s";
    Seconds(0.2);
    EXPECT_EQ(CollectText("+10"), nullptr) << "gone after the fade-in, 0.8 s and 0.25 s";
}

TEST_F(CollectTextTest, WhileTheGameIsPausedTheTextStandsStillAndStaysClear) {
    controller->SpawnCollectText({0.0f, 0.0f, 0.0f}, "+5");
    engine::Time::SetTimeScale(0.0f);
    engine::ui::Label* label = CollectText("+5");
    ASSERT_NE(label, nullptr);
    const engine::Vector3 start = label->transform()->localPosition();
    const float alpha = label->alpha();
    Seconds(5.0);
    // The same label must still be there, which also keeps the reads below off a destroyed object.
    ASSERT_EQ(CollectText("+5"), label);
    EXPECT_EQ(label->transform()->localPosition(), start);
    EXPECT_FLOAT_EQ(label->alpha(), alpha);
    engine::Time::SetTimeScale(1.0f);
    // Long enough for the whole 1.15 s timeline, since the pause used up none of it.
    Seconds(1.5);
    EXPECT_EQ(CollectText("+5"), nullptr) << "it goes on once the game does";
}

TEST_F(CollectTextTest, AnAnimationShorterThanAFrameEndsInOneStepOnItsTarget) {
    auto* widget = Child(root, "Fading")->AddComponent<engine::ui::Widget>();
    widget->SetAlpha(0.2f);
    engine::GameObject* mover = Child(root, "Moving", {1.0f, 2.0f, 3.0f});
    Frame();
    const engine::RoutineHandle fade = controller->StartCoroutine(controller->AnimateAlpha(widget, 0.001f, 0.7f));
    // Starting a routine runs its first step at once, so both targets can be checked before
    // another frame passes. The step is capped at the target although the frame is far longer than
    // 0.001 s.
    const engine::RoutineHandle move =
        controller->StartCoroutine(controller->MoveTransform(mover->transform(), 0.001f, {4.0f, 5.0f, 6.0f}));
    EXPECT_FLOAT_EQ(widget->alpha(), 0.7f) << "the first step sets exactly the target";
    EXPECT_EQ(mover->transform()->localPosition(), (engine::Vector3{4.0f, 5.0f, 6.0f}));
    EXPECT_TRUE(engine::Routines::IsRunning(fade)) << "it ends on the frame after";
    Frame();
    EXPECT_FALSE(engine::Routines::IsRunning(fade));
    EXPECT_FALSE(engine::Routines::IsRunning(move));
}

TEST_F(CollectTextTest, AFadeMovesByFrameTimeOverDurationFromWhereItStarted) {
    auto* widget = Child(root, "Fading")->AddComponent<engine::ui::Widget>();
    widget->SetAlpha(1.0f);
    // Sets the frame time that the fade's first step will use.
    Frame(0.1);
    controller->StartCoroutine(controller->AnimateAlpha(widget, 1.0f, 0.0f));
    EXPECT_NEAR(widget->alpha(), 0.9f, 1e-4f) << "a first step of the last frame's 0.1 s";
    Frames(4, 0.1);
    // Five steps of 0.1 from the starting alpha of 1 leave 0.5. Steps measured from the current
    // alpha would leave 0.9 to the fifth power, about 0.59.
    EXPECT_NEAR(widget->alpha(), 0.5f, 1e-4f);
}

TEST_F(CollectTextTest, TheMessageLabelIsHiddenWheneverAScreenOtherThanTheRunsShows) {
    engine::GameObject* labelObject = engine::GameObject::Create("Messages");
    auto* label = labelObject->AddComponent<slideintest::TestMessageLabel>();
    controller->messageHelper = labelObject;
    controller->PushScreen("IngameUI");
    // The run's own screen must not touch the label; the count rises only with the next push.
    EXPECT_EQ(label->disabled, 0);
    controller->PushScreen("FrontScreen");
    EXPECT_EQ(label->disabled, 1);
}

} // namespace
