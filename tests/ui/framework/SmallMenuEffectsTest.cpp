/*
 * Drives the small menu effects frame by frame and checks what they leave on transforms, sprites
 * and materials. Most tests build objects in code, set the effect's fields directly, run simulated
 * frames and then read the result back. Where an effect reads its fields on waking, the object is
 * kept inactive until they are set. SmoothDampVector3 is a plain value instead: its test steps it
 * by hand with a time step and needs no object or frame.
 */
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "track/TrackObject.h"
#include "ui/framework/effects/decorations/Mirror.h"
#include "ui/framework/effects/menu/FixedRotation.h"
#include "ui/framework/effects/menu/ScrollUV.h"
#include "ui/framework/effects/menu/SmoothDampVector3.h"
#include "ui/framework/effects/menu/SpinningGlowStar.h"
#include "ui/framework/effects/menu/SyncPositionHelper.h"
#include "ui/framework/effects/menu/UISpinner.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace UI::Effects;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class SmallMenuEffectsTest : public EngineTest {
protected:
    // The time scale is set through a static call and would outlive the test: the last spinner
    // case leaves it at 0. It goes back to 1 before the base class tears down.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    // A spinner on an inactive object with its sprite on a child, so that the test
    // sets it up before it wakes.
    UISpinner* Spinner(float speed, bool clockwise, bool manual) {
        GameObject* go = GameObject::Create("Spinner");
        go->SetActive(false);
        GameObject* icon = GameObject::Create("icon");
        icon->transform()->SetParent(go->transform(), false);
        auto* spinner = go->AddComponent<UISpinner>();
        // The sprite sits on the child, so the tests read the turn from the sprite's transform and
        // not from the spinner's own.
        spinner->_sprite = engine::Ref<engine::ui::Sprite>(icon->AddComponent<engine::ui::Sprite>());
        spinner->_speed = speed;
        spinner->_rotateClockWise = clockwise;
        spinner->_startManually = manual;
        go->SetActive(true);
        return spinner;
    }
    static float ZAngle(const engine::Transform* t) {
        // Signed turn about z, in (-180, 180].
        float z = t->localEulerAngles().z;
        // Euler angles may come back as 315 for a turn of -45: 315 is above 180, so 315 - 360
        // gives -45. Without this a clockwise turn could not be compared with a negative expected
        // angle.
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(SmallMenuEffectsTest, ASpinnerTurnsAtItsSpeedInRealTimeEvenWhileTheGameIsPaused) {
    struct Case {
        bool clockwise;
        float timeScale;
        float expected; // about z, after half a second
    };
    // 30 frames of 1/60 s make half a second, and 90 degrees a second over that time is 45
    // degrees, negative about z for clockwise. The cases at time scale 0 expect the same turn, so
    // a spinner driven by scaled time would stay at 0 and fail. Each case builds its own spinner.
    for (const Case& c : {Case{true, 1.0f, -45.0f}, Case{true, 0.0f, -45.0f}, Case{false, 0.0f, 45.0f}}) {
        SCOPED_TRACE(testing::Message() << c.clockwise << " at " << c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        UISpinner* spinner = Spinner(90.0f, c.clockwise, false);
        EXPECT_TRUE(spinner->IsAnimating());
        Frames(30, 1.0 / 60);
        EXPECT_NEAR(ZAngle(spinner->_sprite->transform()), c.expected, 0.5f);
        spinner->ResetSpriteRotation();
        EXPECT_NEAR(ZAngle(spinner->_sprite->transform()), 0.0f, 1e-3f);
    }
}

TEST_F(SmallMenuEffectsTest, AManualSpinnerWaitsHiddenUntilStartedAndHidesWhenStopped) {
    UISpinner* spinner = Spinner(90.0f, true, true);
    engine::ui::Sprite* sprite = spinner->_sprite.get();
    EXPECT_FALSE(spinner->IsAnimating());
    EXPECT_FALSE(sprite->enabled());
    // The spinner is active here but not started, so these frames must leave the angle at 0.
    Frames(10);
    EXPECT_NEAR(ZAngle(sprite->transform()), 0.0f, 1e-3f);

    spinner->StartSpinning();
    EXPECT_TRUE(sprite->enabled());
    Frames(30, 1.0 / 60);
    EXPECT_NEAR(ZAngle(sprite->transform()), -45.0f, 0.5f);
    spinner->StopSpinning();
    EXPECT_FALSE(sprite->enabled());
    // Another half second would take the angle to -90 if the spinner still ran. Stopping keeps the
    // angle reached and does not reset it.
    Frames(30, 1.0 / 60);
    EXPECT_NEAR(ZAngle(sprite->transform()), -45.0f, 0.5f) << "stopped";

    // A spinner that leaves its sprite alone.
    spinner->_enableDisableSprite = false;
    // StopSpinning left the sprite disabled. With the flag off, starting must not enable it again,
    // so the sprite still reads as disabled although the spinner was started.
    spinner->StartSpinning();
    EXPECT_FALSE(sprite->enabled());
}

TEST_F(SmallMenuEffectsTest, ASpinnerTakesTheSpriteOnItsObjectOrSaysItHasNone) {
    GameObject* go = GameObject::Create("Spinner");
    go->SetActive(false);
    // _sprite is left unset, so waking the spinner has to find the sprite on the same object. The
    // sprite is therefore added before the object becomes active.
    auto* own = go->AddComponent<engine::ui::Sprite>();
    auto* spinner = go->AddComponent<UISpinner>();
    go->SetActive(true);
    EXPECT_EQ(spinner->_sprite.get(), own);

    // The capture starts before the bare spinner wakes, because the error is logged on activation.
    engine::ScopedLogCapture log;
    GameObject* bare = GameObject::Create("Bare");
    bare->SetActive(false);
    bare->AddComponent<UISpinner>();
    bare->SetActive(true);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Sprite not set for this Spinner"));
    Frames(3); // and spinning nothing is harmless
}

TEST_F(SmallMenuEffectsTest, AGlowStarGoesBackToItsDefaultColourWhenSwitchedOff) {
    GameObject* go = GameObject::Create("Star");
    auto* star = go->AddComponent<SpinningGlowStar>();
    star->_defaultColor = engine::Color(0.5f, 0.25f, 1.0f, 1.0f);
    std::vector<engine::ui::Sprite*> sprites;
    // The loop goes over pointers to the star's three reference fields, so each one is filled with
    // its own child sprite through slot.
    for (auto* slot : {&star->_sprite1, &star->_sprite2, &star->_glow}) {
        GameObject* child = GameObject::Create("sprite");
        child->transform()->SetParent(go->transform(), false);
        auto* sprite = child->AddComponent<engine::ui::Sprite>();
        // The sprites start red and mostly transparent, unlike the default colour, so the check
        // below passes only if the star really writes the colour.
        sprite->SetColor(engine::Color(1, 0, 0, 0.3f));
        *slot = engine::Ref<engine::ui::Sprite>(sprite);
        sprites.push_back(sprite);
    }
    // Deactivating the object is the switch-off under test. No frame runs in between, so the
    // colours must be set during this call.
    go->SetActive(false);
    for (engine::ui::Sprite* sprite : sprites)
        EXPECT_EQ(sprite->color(), star->_defaultColor);
}

TEST_F(SmallMenuEffectsTest, AScrollerMovesItsOwnCopyOfTheMaterialOnly) {
    auto shared = std::make_shared<engine::Material>("water");
    GameObject* go = GameObject::Create("River");
    go->SetActive(false);
    // River and Lake share one material. The scroller must replace River's with a copy when it
    // wakes, or Lake's texture would move as well.
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
    auto* other = GameObject::Create("Lake")->AddComponent<engine::MeshRenderer>();
    other->SetSharedMaterial(shared);
    auto* scroll = go->AddComponent<ScrollUV>();
    scroll->_uvSpeed = {0.5f, -1.0f};
    go->SetActive(true);
    ASSERT_NE(scroll->material(), nullptr);
    EXPECT_NE(scroll->material(), shared.get());

    // 60 frames of 1/60 s make one second, so the offset equals the speed itself. The tolerance of
    // 0.02 allows for one frame more or less on the faster axis, which moves 1/60, about 0.017, a
    // frame.
    Frames(60, 1.0 / 60);
    const engine::Vector2 offset = scroll->material()->mainTextureOffset();
    EXPECT_NEAR(offset.x, 0.5f, 0.02f);
    EXPECT_NEAR(offset.y, -1.0f, 0.02f);
    EXPECT_EQ(shared->mainTextureOffset().x, 0.0f) << "the lake's water stays still";
    EXPECT_EQ(other->sharedMaterial(), shared);
}

TEST_F(SmallMenuEffectsTest, AFixedRotationHoldsItsWorldTurnUnderATurningParent) {
    GameObject* parent = GameObject::Create("Model");
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(parent->transform(), false);
    label->AddComponent<FixedRotation>()->_eulerAngles = {0, 30, 0};
    // The parent turns about two axes, and the label is corrected during the frame, so Frame()
    // must run before the check. Comparing by the angle between quaternions avoids Euler triples
    // that differ but describe the same turn.
    for (float turn : {0.0f, 90.0f, 200.0f}) {
        parent->transform()->SetRotation(Quaternion::Euler(Vector3(turn, turn, 0)));
        Frame();
        EXPECT_LT(Quaternion::Angle(label->transform()->rotation(), Quaternion::Euler(Vector3(0, 30, 0))), 0.1f)
            << turn;
    }
}

TEST_F(SmallMenuEffectsTest, APositionFollowerTakesOnlyTheSourcesXAndNeedsBothObjects) {
    GameObject* from = GameObject::Create("Runner");
    GameObject* to = GameObject::Create("Marker");
    // The target's y and z differ from the source's -2 and 9, so copying a whole position would
    // show: the result must be (3, 5, 7).
    to->transform()->SetPosition({0, 5, 7});
    auto* sync = GameObject::Create("Sync")->AddComponent<SyncPositionHelper>();
    sync->fromObject = engine::Ref<GameObject>(from);
    sync->toObject = engine::Ref<GameObject>(to);
    from->transform()->SetPosition({3, -2, 9});
    Frame();
    const Vector3 p = to->transform()->position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 5, 1e-4f);
    EXPECT_NEAR(p.z, 7, 1e-4f);

    engine::ScopedLogCapture log;
    GameObject* lone = GameObject::Create("Lonely");
    // Only the source is set. The first frame must log the error with the object's name and
    // disable the component.
    auto* half = lone->AddComponent<SyncPositionHelper>();
    half->fromObject = engine::Ref<GameObject>(from);
    Frame();
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "SyncPositionHelper: Both from and to must be set. Disabling self Lonely"));
    EXPECT_FALSE(half->enabled());
}

TEST_F(SmallMenuEffectsTest, AMirrorFlipsAllChildrenTogetherOrNoneOnEachActivation) {
    // A fixed seed makes the sequence of flips repeatable, so the bounds on their number cannot
    // fail by chance from run to run.
    engine::Random::InitState(7);
    GameObject* go = GameObject::Create("Fence");
    for (float x : {1.0f, -2.0f, 3.5f}) {
        GameObject* post = GameObject::Create("post");
        post->transform()->SetParent(go->transform(), false);
        post->transform()->SetLocalPosition({x, 1, 0});
    }
    // The posts are parented before the mirror is added, and the mirror then already holds all
    // three as its children.
    auto* mirror = go->AddComponent<Mirror>();
    auto* track = go->GetComponent<TrackObject>();
    ASSERT_NE(track, nullptr) << "the track object is added when missing";
    ASSERT_EQ(mirror->children().size(), 3u);
    int flips = 0;
    float previous = 1.0f;
    for (int round = 0; round < 40; ++round) {
        track->Activate();
        // The first post starts at x = 1, so its x is 1 or -1 and serves as the sign for the
        // others. When it is -1, the second must be at 2 and the third at -3.5; y stays at 1.
        const float first = go->transform()->GetChild(0)->localPosition().x;
        EXPECT_NEAR(go->transform()->GetChild(1)->localPosition().x, -2.0f * first, 1e-4f);
        EXPECT_NEAR(go->transform()->GetChild(2)->localPosition().x, 3.5f * first, 1e-4f);
        EXPECT_NEAR(go->transform()->GetChild(0)->localPosition().y, 1.0f, 1e-4f);
        // Counts changes of side between rounds, starting from the unflipped x of 1. More than 5
        // and fewer than 35 in 40 rounds rules out a mirror that never flips and one that flips on
        // every activation.
        flips += first != previous ? 1 : 0;
        previous = first;
        track->Deactivate();
    }
    EXPECT_GT(flips, 5);
    EXPECT_LT(flips, 35);
}

TEST_F(SmallMenuEffectsTest, ADampedVectorGlidesToItsTargetWithoutOvershootAndKeepsAnAxisThatComesOutNaN) {
    SmoothDampVector3 damped({0, 0, 0}, 0.3f);
    EXPECT_EQ(damped.Target(), Vector3(0, 0, 0));
    EXPECT_EQ(damped.Velocity(), Vector3(0, 0, 0));
    damped.SetTarget({10, -4, 0});
    float lastX = 0.0f;
    // 120 steps of 1/60 s are two seconds, between six and seven times the smooth time of 0.3 s.
    // That is enough to come within 0.05 of the target while some velocity remains.
    for (int i = 0; i < 120; ++i) {
        damped.Step(1.0f / 60.0f);
        EXPECT_GE(damped.Value().x, lastX - 1e-5f) << "never backs off";
        EXPECT_LE(damped.Value().x, 10.0f + 1e-4f) << "never overshoots";
        lastX = damped.Value().x;
    }
    EXPECT_NEAR(damped.Value().x, 10.0f, 0.05f);
    EXPECT_NEAR(damped.Value().y, -4.0f, 0.05f);
    EXPECT_EQ(damped.Value().z, 0.0f);
    EXPECT_GT(damped.Velocity().x, 0.0f) << "still easing in";

    // A NaN target would otherwise spread into the value and spoil every later step. The x axis
    // must keep its last value, while y still moves from about -4 towards 0.
    damped.SetTarget({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    damped.Step(1.0f / 60.0f);
    EXPECT_FALSE(std::isnan(damped.Value().x));
    EXPECT_NEAR(damped.Value().x, lastX, 1e-5f);
    EXPECT_LT(damped.Value().y, 0.0f);
    EXPECT_GT(damped.Value().y, -4.0f) << "the other axes move on";

    // A fresh vector has its target equal to its value and no velocity, which is why the text
    // shows the same triple twice and zeros at the end.
    SmoothDampVector3 still({1, 2, 3}, 0.5f);
    EXPECT_EQ(still.ToString(),
              "[SmoothDampVector3: t=(1.0, 2.0, 3.0), v=(1.0, 2.0, 3.0), time=0.5, v=(0.0, 0.0, 0.0)]");
}
