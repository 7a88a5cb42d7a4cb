/*
 * Attaches outfit props to a copied character rig and checks where they sit, when they show and
 * what they follow. Initialize parents a prop to its bone and resets its pose, and its flag
 * selects an alternate set-up that does not wait for a clip. Props with timed parts watch the
 * rig's animation, so tests start a clip with PlayOnRig and then advance frames to moments inside
 * each phase. Companion components such as the paint-sound awaker, the blend shape follower and
 * the bouncer are tested on plain objects.
 */
#include "presentation/props/OutfitProps.h"
#include "presentation/props/PropCompanions.h"

#include "engine/rendering/MeshRenderer.h"
#include "presentation/animation/RunnerAnimPlayer.h"
#include "presentation/hooks/MenuScreens.h"
#include "presentation/menu/AvatarAnimations.h"
#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace presentationtest;

namespace {

// Positions pass through parent transforms and pick up float rounding, so they are compared by
// distance instead of exactly.
bool Near(const engine::Vector3& a, const engine::Vector3& b) {
    return (a - b).magnitude() < 1e-3f;
}

class OutfitPropsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* rigTemplate = RigTemplate();
        CharacterRig* authored = rigTemplate->GetComponent<CharacterRig>();
        // The extra bone and its name must be on the template before it is instantiated, as the
        // tests use only the copy.
        Child(rigTemplate->transform()->Find("root/spine")->gameObject(), "attach9");
        authored->attachPoint9Name = "attach9";
        rig = engine::Instantiate(rigTemplate)->GetComponent<CharacterRig>();
        // Moves the rig off the origin, so a prop that mixes up local and world position lands in
        // the wrong place.
        rig->transform()->SetPosition({10, 0, 0});
    }
    // Starts the prop displaced and at double size, so a pose that Initialize forgets to reset
    // stays visible to the checks.
    template <class T>
    T* Prop(const std::string& name = "prop") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition({3, 4, 5});
        object->transform()->SetLocalScale({2, 2, 2});
        return object->AddComponent<T>();
    }
    engine::Renderer* Card(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
    }
    // The rig lacks the clip until this call, so props that wait for it see nothing to play
    // before. At 100 s it outlasts every test here and never ends by itself.
    void PlayOnRig(const std::string& clip) {
        engine::Animation* animation = rig->CharacterAnimation();
        animation->AddClip(std::make_shared<engine::AnimationClip>(clip, 100.0f), clip);
        animation->Play(clip);
    }

    CharacterRig* rig = nullptr;
};

TEST_F(OutfitPropsTest, EachPropSitsOnItsBoneWithItsPose) {
    struct Case {
        const char* name;
        std::function<CharacterCustomizationProp*()> make;
        std::function<engine::Transform*()> bone;
        engine::Vector3 position;
        engine::Vector3 euler;
    };
    // Makers and bones are functions so that a prop is created only when its case runs. Bubbles
    // are the one entry with an authored offset and turn; the others sit exactly on their bone.
    const Case cases[] = {
        {"spray can", [&] { return Prop<Spraycan>(); }, [&] { return rig->RightHand(); }, {}, {}},
        {"stick horse", [&] { return Prop<StickHorse>(); }, [&] { return rig->AttachPoint1(); }, {}, {}},
        {"snowball", [&] { return Prop<Snowball>(); }, [&] { return rig->AttachPoint1(); }, {}, {}},
        {"soccer ball", [&] { return Prop<SoccerBall>(); }, [&] { return rig->AttachPoint1(); }, {}, {}},
        {"building", [&] { return Prop<FacebookBuilding>(); }, [&] { return rig->AttachPoint1(); }, {}, {}},
        {"cards", [&] { return Prop<MagicCards>(); }, [&] { return rig->AttachPoint1(); }, {}, {}},
        {"fan", [&] { return Prop<FanFoldOut>(); }, [&] { return rig->RightHand(); }, {}, {}},
        {"bubbles",
         [&] { return Prop<BubbleEvent>(); },
         [&] { return rig->HeadJoint(); },
         {0, 0.12f, -1.35f},
         {-3.44f, -180.0f, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CharacterCustomizationProp* prop = test.make();
        prop->Initialize(rig, false);
        engine::Transform* t = prop->transform();
        // Without this a missing bone would go unnoticed, because a prop with no parent would
        // equal it.
        ASSERT_NE(test.bone(), nullptr);
        EXPECT_EQ(t->parent(), test.bone());
        EXPECT_TRUE(Near(t->localPosition(), test.position));
        EXPECT_EQ(t->localRotation(), engine::Quaternion::Euler(test.euler));
        EXPECT_TRUE(Near(t->localScale(), {1, 1, 1}));
    }
}

TEST_F(OutfitPropsTest, SpecialAttachmentsFollowTheirPoint) {
    using Point = SpecialAssetAttachment::AttachmentPoint;
    struct Case {
        Point point;
        std::function<engine::Transform*()> bone;
    };
    const Case cases[] = {
        {Point::LeftHand, [&] { return rig->LeftFoot(); }},
        {Point::RightHand, [&] { return rig->RightHand(); }},
        {Point::Head, [&] { return rig->HeadJoint(); }},
        {Point::AttachmentPoint1, [&] { return rig->AttachPoint(1); }},
        {Point::AttachmentPoint2, [&] { return rig->AttachPoint(2); }},
        {Point::AttachmentPoint3, [&] { return rig->AttachPoint(3); }},
        {Point::AttachmentPoint9, [&] { return rig->AttachPoint(9); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.point));
        auto* prop = Prop<SpecialAssetAttachment>();
        const engine::Quaternion world = engine::Quaternion::Euler({10, 20, 30});
        // Must precede Initialize: the rotation the prop has in the world is expected again as its
        // local rotation on the bone, while position and scale are reset.
        prop->transform()->SetRotation(world);
        prop->attachmentPoint = test.point;
        prop->Initialize(rig, false);
        ASSERT_NE(test.bone(), nullptr);
        EXPECT_EQ(prop->transform()->parent(), test.bone());
        EXPECT_EQ(prop->transform()->localRotation(), world);
        EXPECT_TRUE(Near(prop->transform()->localPosition(), {}));
    }
    auto* unknown = Prop<SpecialAssetAttachment>();
    engine::Transform* parent = engine::GameObject::Create("parent")->transform();
    unknown->transform()->SetParent(parent);
    // A value outside the cases above: the prop keeps the parent it had, yet its scale is still
    // reset to 1.
    unknown->attachmentPoint = static_cast<Point>(40);
    unknown->Initialize(rig, false);
    EXPECT_EQ(unknown->transform()->parent(), parent);
    EXPECT_TRUE(Near(unknown->transform()->localScale(), {1, 1, 1}));
}

TEST_F(OutfitPropsTest, MagicCardsShowOnceTheirClipPlays) {
    auto* cards = Prop<MagicCards>();
    engine::Renderer* r[4] = {Card("c1"), Card("c2"), Card("c3"), Card("c4")};
    cards->_card1 = engine::Ref<engine::Renderer>(r[0]);
    cards->_card2 = engine::Ref<engine::Renderer>(r[1]);
    cards->_card3 = engine::Ref<engine::Renderer>(r[2]);
    cards->_card4 = engine::Ref<engine::Renderer>(r[3]);
    cards->_requiredAnimationName = "cardTrick";
    cards->Initialize(rig, false);
    // Six seconds exceed the whole 3.96 s sequence, so a timer started by Initialize instead of by
    // the clip would have shown the cards already.
    Frames(120, 0.05); // the clip never played yet: hidden all along
    for (auto* card : r)
        EXPECT_FALSE(card->enabled());
    PlayOnRig("cardTrick");
    struct Moment {
        double after;
        bool first, second;
    };
    // Mid-points of each phase after the clip starts: 1.32 s hidden, 0.96 s cards 1 and 4,
    // 0.4 s hidden, 1.28 s cards 2 and 3, then hidden for good.
    const Moment timeline[] = {{1.0, false, false}, {0.9, true, false},  {0.7, false, false},
                               {0.9, false, true},  {1.0, false, false}, {5.0, false, false}};
    for (const Moment& moment : timeline) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when 0.9 / 0.05
        // comes out just under 18.
        Frames(static_cast<int>(moment.after / 0.05 + 0.5), 0.05);
        SCOPED_TRACE(engine::Time::time());
        EXPECT_EQ(r[0]->enabled(), moment.first);
        EXPECT_EQ(r[3]->enabled(), moment.first);
        EXPECT_EQ(r[1]->enabled(), moment.second);
        EXPECT_EQ(r[2]->enabled(), moment.second);
    }
}

TEST_F(OutfitPropsTest, AlternateSetUpHidesCardsAndOpensTheFanAtOnce) {
    auto* cards = Prop<MagicCards>();
    engine::Renderer* card = Card("c1");
    // The other three cards stay unassigned, so the alternate path must also cope with empty
    // references.
    cards->_card1 = engine::Ref<engine::Renderer>(card);
    cards->_requiredAnimationName = "cardTrick";
    // The clip is already playing and the 5 s that follow cover the time when card 1 would
    // normally show, so staying hidden is due to the flag alone.
    PlayOnRig("cardTrick");
    cards->Initialize(rig, true);
    Frames(100, 0.05);
    EXPECT_FALSE(card->enabled());

    auto* fan = Prop<FanFoldOut>();
    engine::Renderer* in = Card("in");
    engine::Renderer* out = Card("out");
    out->SetEnabled(false);
    fan->_foldIn = engine::Ref<engine::Renderer>(in);
    fan->_foldOut = engine::Ref<engine::Renderer>(out);
    // No clip name is set and no frame follows: the fan must flip inside Initialize itself.
    fan->Initialize(rig, true);
    EXPECT_FALSE(in->enabled());
    EXPECT_TRUE(out->enabled());
}

TEST_F(OutfitPropsTest, FanFoldsOutAFlipTimeAfterItsClip) {
    auto* fan = Prop<FanFoldOut>();
    engine::Renderer* in = Card("in");
    engine::Renderer* out = Card("out");
    out->SetEnabled(false);
    fan->_foldIn = engine::Ref<engine::Renderer>(in);
    fan->_foldOut = engine::Ref<engine::Renderer>(out);
    fan->_requiredAnimationName = "fanOpen";
    fan->_flipTime = 0.5f;
    fan->Initialize(rig, false);
    // One second is twice the flip time, which shows that the wait does not begin before the clip
    // plays.
    Frames(20, 0.05);
    EXPECT_TRUE(in->enabled());
    PlayOnRig("fanOpen");
    // 0.3 s after the clip starts is still short of the 0.5 s flip time; the eight further frames
    // reach 0.7 s.
    Frames(6, 0.05);
    EXPECT_TRUE(in->enabled());
    Frames(8, 0.05);
    EXPECT_FALSE(in->enabled());
    EXPECT_TRUE(out->enabled());
}

TEST_F(OutfitPropsTest, BubblesPlayEveryDrawnWait) {
    auto* bubbles = Prop<BubbleEvent>();
    auto* animation = bubbles->gameObject()->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("blow", 0.5f);
    animation->AddClip(clip, "blow");
    animation->SetClip(clip);
    // Equal bounds fix the wait at 3 s, so the 10 s simulated below have room for three plays but
    // not a fourth.
    bubbles->randomMin = bubbles->randomMax = 3.0f;
    bubbles->Initialize(rig, false);
    int plays = 0;
    bool wasPlaying = false;
    for (int i = 0; i < 400; ++i) { // 10 s
        Frame(0.025);
        const bool playing = animation->IsPlaying("blow");
        // Counts only the frame on which playing begins, as the half-second clip spans about 20
        // frames.
        plays += playing && !wasPlaying ? 1 : 0;
        wasPlaying = playing;
    }
    EXPECT_EQ(plays, 3);
}

TEST_F(OutfitPropsTest, PaintSoundFollowsTheFrontScreenOnlyWhileTheAwakerLives) {
    auto* player = engine::GameObject::Create("runner")->AddComponent<RunnerAnimPlayer>();
    engine::GameObject* object = engine::GameObject::Create("spray");
    object->AddComponent<SprayDetectionAwaker>();
    Frame();
    // The event is shared beyond this test, so the count is taken relative to this moment, when
    // the awaker has already subscribed.
    const size_t before = MenuScreens::changedScreen().SubscriberCount();
    struct Step {
        const char* screen;
        bool paint;
    };
    // The last name shows that the whole string must match, not just its beginning. It also leaves
    // the flag false, so a surviving subscriber would be caught by the final Invoke.
    for (const Step& step : {Step{"FrontScreen", true}, Step{"ShopScreen", false}, Step{"FrontScreen", true},
                             Step{"FrontScreenX", false}}) {
        MenuScreens::changedScreen().Invoke(step.screen);
        EXPECT_EQ(player->playPaintSound, step.paint) << step.screen;
    }
    engine::Destroy(object);
    // The destroyed object is given a frame to go away before its subscription is counted.
    Frame();
    EXPECT_EQ(MenuScreens::changedScreen().SubscriberCount(), before - 1);
    MenuScreens::changedScreen().Invoke("FrontScreen");
    EXPECT_FALSE(player->playPaintSound) << "the awaker is gone";
}

TEST_F(OutfitPropsTest, PropBlendShapesFollowTheNearestAvatar) {
    engine::GameObject* character = engine::GameObject::Create("character");
    auto* avatar = character->AddComponent<AvatarAnimations>();
    engine::GameObject* bone = engine::GameObject::Create("controller");
    bone->transform()->SetLocalPosition({0.25f, -0.5f, 3});
    avatar->SetBlendshapeController(bone->transform());
    engine::GameObject* holder = engine::GameObject::Create("holder");
    // The avatar sits two levels above the prop, so the follower has to search past the holder,
    // which has none.
    holder->transform()->SetParent(character->transform());
    engine::GameObject* prop = engine::GameObject::Create("face");
    prop->transform()->SetParent(holder->transform());
    auto* renderer = prop->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(std::make_shared<engine::Mesh>("face", 1, 3));
    auto* follower = prop->AddComponent<PropBlendShapeController>();
    // A link pairs a blend shape with an axis of the controller's local position. The weight is
    // the size of that axis times 100, capped at 100: y -0.5 gives shape 0 a 50, x 0.25 gives
    // shape 2 a 25, and z 3 gives shape 1 the full 100.
    follower->_blendShapeLinks = {{0, 1}, {2, 0}, {1, 2}};
    Frame();
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 50);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(2), 25);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(1), 100);
}

TEST_F(OutfitPropsTest, BouncerBobsAroundItsStartAndTurns) {
    engine::GameObject* object = engine::GameObject::Create("spinner");
    object->transform()->SetLocalPosition({1, 2, 3});
    auto* bouncer = object->AddComponent<BouncerRotater>();
    bouncer->yBounceAmp = 0.5f;
    bouncer->yBounceSpeed = 2.0f;
    bouncer->yRotateSpeed = 90.0f;
    Frames(10, 0.1);
    // The bob follows the engine's clock, not the age of the component, so the expected height
    // uses the same reading. At t = 1 it would be 2 + sin(2) * 0.5, about 2.45.
    const float t = engine::Time::time();
    EXPECT_NEAR(object->transform()->localPosition().y, 2 + std::sin(t * 2.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(object->transform()->localPosition().x, 1, 1e-5f);
    // Ten frames of 0.1 s at 90 degrees a second make a quarter turn.
    EXPECT_NEAR(object->transform()->localEulerAngles().y, 90.0f, 0.5f);
}

} // namespace
