/*
 * Exercises two menu effects by switching their objects on and stepping frames: one sets copies of
 * an object around a circle, the other hides a set of stars and lets them sparkle one at a time at
 * random. Both helpers hand back inactive objects, because the effects start on activation and
 * need their fields filled by then. The timing checks use fixed frame steps, so they count
 * simulated seconds, not real ones.
 */
#include "engine/animation/Animation.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/effects/menu/CelebrationCircularCloner.h"
#include "ui/framework/effects/menu/StarSparkleRandomizer.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace UI::Effects;
using engine::GameObject;
using engine::Vector3;

// The screen's resolution is shared by the whole process, so the fixture keeps the size it finds
// and puts it back after each test.
class MenuEffectsTest : public EngineTest {
protected:
    void TearDown() override {
        engine::Screen::SetResolution(previousWidth, previousHeight);
        EngineTest::TearDown();
    }
    // A cloner on an inactive object, so that it clones when switched on.
    CelebrationCircularCloner* Cloner(GameObject*& target) {
        GameObject* go = GameObject::Create("Cloner");
        go->SetActive(false);
        target = GameObject::Create("Star");
        // A scale other than 1 lets the test tell that the copies take over the target's scale.
        target->transform()->SetLocalScale({2, 2, 2});
        auto* cloner = go->AddComponent<CelebrationCircularCloner>();
        cloner->_targetObject = engine::Ref<GameObject>(target);
        cloner->_alignToCloner = false;
        return cloner;
    }
    // Read while the fixture is constructed, before a test body can change the resolution.
    int32_t previousWidth = engine::Screen::width();
    int32_t previousHeight = engine::Screen::height();
};

TEST_F(MenuEffectsTest, TheClonerPutsFourCopiesOnItsCircleAndShrinksItOnTallScreens) {
    struct Case {
        int32_t width, height;
        float radius;
    };
    // The first screen is 16:9 and gets the full radius of 1.45; the second, with a ratio of about
    // 2.22, gets 1.2.
    for (const Case& c : {Case{1080, 1920, 1.45f}, Case{1080, 2400, 1.2f}}) {
        SCOPED_TRACE(c.height);
        engine::Screen::SetResolution(c.width, c.height);
        GameObject* target = nullptr;
        CelebrationCircularCloner* cloner = Cloner(target);
        // This reference turns false once its object is destroyed, which a raw pointer could not
        // tell.
        const engine::Ref<GameObject> original(target);
        cloner->gameObject()->SetActive(true);
        engine::Transform* t = cloner->transform();
        ASSERT_EQ(t->childCount(), 4);
        // The copies are expected in child order, a quarter turn apart, starting on the right and
        // going counter-clockwise.
        const std::vector<Vector3> expected{{c.radius, 0, 0}, {0, c.radius, 0}, {-c.radius, 0, 0}, {0, -c.radius, 0}};
        for (int32_t i = 0; i < 4; ++i) {
            const Vector3 p = t->GetChild(i)->localPosition();
            EXPECT_NEAR(p.x, expected[static_cast<size_t>(i)].x, 1e-4f);
            EXPECT_NEAR(p.y, expected[static_cast<size_t>(i)].y, 1e-4f);
            EXPECT_NEAR(t->GetChild(i)->localScale().x, 2.0f, 1e-4f);
        }
        Frame();
        EXPECT_FALSE(original) << "the original is destroyed";
    }
}

class SparkleTest : public MenuEffectsTest {
protected:
    StarSparkleRandomizer* Stars(int count) {
        GameObject* go = GameObject::Create("Stars");
        go->SetActive(false);
        auto* stars = go->AddComponent<StarSparkleRandomizer>();
        for (int i = 0; i < count; ++i) {
            GameObject* star = GameObject::Create("Star" + std::to_string(i));
            star->transform()->SetParent(go->transform(), false);
            auto* sprite = star->AddComponent<engine::ui::Sprite>();
            // Stars begin fully visible, so an alpha of 0 after activation can only come from the
            // component.
            sprite->SetAlpha(1);
            auto* animation = star->AddComponent<engine::Animation>();
            // The clip lasts 5 seconds, longer than the longest pause between sparkles, so a star
            // can still be playing when the next sparkle is due.
            auto clip = std::make_shared<engine::AnimationClip>("sparkle", 5.0f);
            animation->AddClip(clip, "sparkle");
            animation->SetClip(clip);
            stars->_stars.push_back(
                {engine::Ref<engine::ui::Sprite>(sprite), engine::Ref<engine::Animation>(animation)});
        }
        return stars;
    }
};

TEST_F(SparkleTest, NeverTheSameStarTwiceInARow) {
    for (int32_t last = 0; last < 3; ++last)
        for (int draw = 0; draw < 50; ++draw) {
            // The draw is random, so each previous index is tried 50 times; a single draw could
            // avoid a repeat by luck.
            const int32_t next = StarSparkleRandomizer::DrawNext(3, last);
            EXPECT_NE(next, last);
            EXPECT_GE(next, 0);
            EXPECT_LT(next, 3);
        }
    StarSparkleRandomizer* stars = Stars(2);
    stars->gameObject()->SetActive(true);
    EXPECT_EQ(stars->_stars[0].sprite->alpha(), 0.0f) << "stars start hidden";
    int changes = 0;
    // Read after activation, which may already have made a star sparkle, so that first one is not
    // counted as a change.
    int32_t seen = stars->lastStarSparkledIndex();
    // 160 frames of a quarter second make 40 seconds. With two stars every sparkle changes the
    // index, so changes count sparkles; at two seconds apart there would be 20, and the limit of
    // 19 leaves room for one at the edge.
    for (int i = 0; i < 40 * 4; ++i) {
        Frame(0.25);
        if (stars->lastStarSparkledIndex() != seen) {
            ++changes;
            seen = stars->lastStarSparkledIndex();
        }
    }
    // A sparkle every one or two seconds, each on the other star.
    EXPECT_GE(changes, 19);
}

TEST_F(SparkleTest, OneStarSparklesEveryTimeAndNoStarDoesNothing) {
    StarSparkleRandomizer* one = Stars(1);
    one->gameObject()->SetActive(true);
    engine::Animation* animation = one->_stars[0].animation.get();
    EXPECT_TRUE(animation->isPlaying());
    for (int round = 0; round < 3; ++round) {
        // Without the stop, the 5-second clip would still be running and the check below would
        // prove nothing. Nine frames of 0.25 make 2.25 seconds, just past the longest pause.
        animation->Stop();
        Frames(9, 0.25);
        EXPECT_TRUE(animation->isPlaying()) << "played again within two seconds";
    }
    // With no stars there is no valid index, and -1 says so.
    EXPECT_EQ(StarSparkleRandomizer::DrawNext(0, 0), -1);
    StarSparkleRandomizer* none = Stars(0);
    none->gameObject()->SetActive(true);
    Frames(10, 0.5);
    // Five seconds pass with an empty list, and the index keeps its initial 0 instead of taking
    // the -1 of an empty draw.
    EXPECT_EQ(none->lastStarSparkledIndex(), 0);
}
