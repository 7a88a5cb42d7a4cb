/*
 * Checks what the factory does to a menu character on a board: which signature or riding idle a
 * board change plays, and how the teleport hides the rider and brings it back. RideTeleboard
 * mounts the board and records the character's own materials; TeleboardStart swaps in the effect
 * material and scales the rider away; TeleboardEnd or an interruption must then restore what was
 * recorded. Sets are written into the loaded template, so GiveSets has to come before the board
 * change that uses them. Theme display flags are static state in BoardManager and are cleared in
 * TearDown.
 */
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"

#include "engine/animation/Animation.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/character/CharacterModel.h"
#include "progression/collection/BoardManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/effects/teleboard/BatTeleboardMenuEffect.h"

#include "MenuModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace menustest;
using Data::Managers::BoardManager;
using engine::GameObject;
using engine::Vector3;
using BoardId = Info::Boards::BoardId;
using Menus::HoverboardModelPreviewFactory;

namespace {

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length) {
    return std::make_shared<engine::AnimationClip>(name, length);
}

// Calling front() on an empty list is undefined, so a renderer without materials yields null and
// the comparison simply fails.
std::shared_ptr<engine::TexturedMaterial> FirstOf(const engine::SkinnedMeshRenderer* renderer) {
    return renderer->sharedMaterials().empty() ? nullptr : renderer->sharedMaterials().front();
}

// The tolerance covers sampling a running scale on whole frames. In the teleport test z falls from
// 2 to 1 in 30 frames, about 0.03 a frame, which stays inside 0.05.
void ExpectScale(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
    EXPECT_NEAR(actual.z, expected.z, 0.05f);
}

} // namespace

// A menu character riding boards whose sets the test chooses; the teleport board
// carries a deck model with its own material.
class BoardFactoryTest : public MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        deck = GameObject::CreateAsset("deck");
        // The name given here comes back from shaderName(), and that is how the tests recognise
        // the deck's own material.
        deck->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("deck"));
        for (const char* board : {"teleboard", "starboard"})
            engine::Resources::RegisterTemplate(
                std::string("Prefabs/HoverboardAssets/") + board,
                [board](GameObject& root) { root.AddComponent<HoverboardBundle>()->_serializedBoardId = board; });

        warp = GameObject::CreateAsset("warp");
        warp->AddComponent<engine::Animation>()->AddClip(Clip("teleboardWarp", 0.5f), "teleboardWarp");
        Child(warp, "ring")->AddComponent<engine::MeshRenderer>();

        GameObject* go = GameObject::Create("BoardPreviews");
        go->SetActive(false);
        factory = go->AddComponent<HoverboardModelPreviewFactory>();
        // The second name is capitalised while the template and bundle id are lower case. The
        // starboard cases still expect this setup's clips, so the lookup must not depend on case.
        for (const char* name : {"teleboard", "Starboard"}) {
            HoverboardModelPreviewFactory::HoverboardModelSetup setup;
            setup.name = name;
            setup.clipHangtime = Clip("hangtime", 0.5f);
            setup.clipRun = Clip("run", 1.0f);
            factory->hoverboards.push_back(setup);
        }
        factory->jumperSignature = Clip("jumperSignature", 1.0f);
        factory->speederSignature = Clip("speederSignature", 1.0f);
        factory->lowriderSignature = Clip("lowriderSignature", 1.0f);
        factory->lowriderRunIdle = Clip("lowriderIdle", 1.0f);
        factory->teleporterSignature = Clip("teleporterSignature", 1.0f);
        factory->teleboardWarpPrefab = engine::Ref<GameObject>(warp);
        factory->teleboardFXMaterial = effectMaterial;
        go->SetActive(true);

        character = engine::Instantiate(modelTemplate)->GetComponent<CharacterModel>();
        character->ChangeCharacterModel("slick", 0, false, true);
        // A scale other than 1 tells restoring the character's own scale apart from resetting it
        // to the default.
        character->transform()->SetLocalScale(Vector3(2, 2, 2));
        animation = character->CharacterAnimation();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use the
        // animation without checking it. TearDown still runs.
        ASSERT_NE(animation, nullptr);
    }
    void TearDown() override {
        // The board change test switches both flags on; left set, they would decide which theme
        // later tests display.
        BoardManager::DisplayCustomSet(0, false);
        BoardManager::DisplayCustomSet(1, false);
        engine::Resources::UnregisterTemplate("Prefabs/HoverboardAssets/teleboard");
        engine::Resources::UnregisterTemplate("Prefabs/HoverboardAssets/starboard");
        MenuModelTest::TearDown();
    }

    // The sets every later instance of the board carries.
    void GiveSets(const char* board, const std::vector<BoardAbility>& abilities) {
        GameObject* loaded = engine::Resources::LoadTemplate(std::string("Prefabs/HoverboardAssets/") + board);
        // A fatal assertion in a helper returns from the helper only; the calling test carries on.
        ASSERT_NE(loaded, nullptr);
        auto& sets = loaded->GetComponent<HoverboardBundle>()->_customSets;
        // Tests that loop call this once per round, so without clearing, the sets of earlier
        // rounds would pile up.
        sets.clear();
        for (BoardAbility ability : abilities) {
            HoverboardBundle::CustomSet set;
            set.ability = ability;
            set.modelPrefab = engine::Ref<GameObject>(deck);
            // Read at the time of the call, so a test that wants a theme effect must fill
            // menuEffect before it calls RideTeleboard.
            set.ExtraMenuFXPrefab = menuEffect;
            sets.push_back(set);
        }
    }
    // Gives the board a single set, mounts it and records the looks that later checks compare
    // with. Call it again after a board change, since the recorded deck renderer belongs to the
    // board mounted here.
    void RideTeleboard() {
        GiveSets("teleboard", {BoardAbility::Teleport});
        factory->ChangeHoverboard(BoardId::teleboard, nullptr, animation, true, true, BoardAbility::None);
        // One set with one deck model means exactly one renderer. If this fails, the lines below
        // are skipped and the recorded values stay as they were.
        ASSERT_EQ(character->CurrentHoverboardModelsRenderes().size(), 1u);
        deckRenderer = character->CurrentHoverboardModelsRenderes()[0].get();
        bodyMaterial = FirstOf(character->Model());
        headMaterials = character->HeadModel()->sharedMaterials();
        // Guards the record itself: taken during a teleport, it would hold the effect material,
        // and later checks would accept a rider that was never restored.
        ASSERT_NE(bodyMaterial, effectMaterial);
    }
    // Body and head are compared by material pointer with the record of RideTeleboard, the deck by
    // its material's name. The scale must be the 2 set in SetUp.
    void ExpectOwnLooks() {
        EXPECT_EQ(FirstOf(character->Model()), bodyMaterial);
        EXPECT_EQ(character->HeadModel()->sharedMaterials(), headMaterials);
        EXPECT_EQ(deckRenderer->sharedMaterial()->shaderName(), "deck");
        EXPECT_TRUE(character->Model()->enabled());
        EXPECT_TRUE(deckRenderer->enabled());
        ExpectScale(character->transform()->localScale(), Vector3(2, 2, 2));
    }

    GameObject* deck = nullptr;
    GameObject* warp = nullptr;
    // Empty unless a test supplies a theme effect.
    engine::Ref<GameObject> menuEffect;
    // Shared with the factory, so a test can tell by pointer whether a renderer wears the effect.
    std::shared_ptr<engine::TexturedMaterial> effectMaterial = std::make_shared<engine::TexturedMaterial>("teleport");
    HoverboardModelPreviewFactory* factory = nullptr;
    CharacterModel* character = nullptr;
    engine::Animation* animation = nullptr;
    engine::Renderer* deckRenderer = nullptr;
    std::shared_ptr<engine::TexturedMaterial> bodyMaterial;
    engine::SkinnedMeshRenderer::MaterialList headMaterials;
};

TEST_F(BoardFactoryTest, TheTeleportScalesTheRiderAwayInTheEffectMaterialAndBringsItBackThroughTheWarp) {
    RideTeleboard();
    EXPECT_TRUE(animation->IsPlaying("teleporterSignature"));

    factory->TeleboardStart(1.0f);
    EXPECT_TRUE(factory->teleportFxActive());
    EXPECT_EQ(FirstOf(character->Model()), effectMaterial);
    for (const auto& slot : character->HeadModel()->sharedMaterials())
        EXPECT_EQ(slot, effectMaterial);
    EXPECT_EQ(deckRenderer->sharedMaterial(), effectMaterial);
    ASSERT_NE(factory->teleboardWarp(), nullptr);
    // The start already creates the warp, but keeps it hidden until the end phase.
    EXPECT_FALSE(factory->teleboardWarp()->activeSelf());
    ExpectScale(factory->teleboardWarp()->transform()->localScale(), Vector3(0.07f, 0.07f, 0.07f));

    Frames(30, 1.0 / 60); // half way: thinner, taller, flatter
    // 30 frames are 0.5 s of the 1 s start. From a scale of 2, x is at 0.75 times, y at 1.25 times
    // and z at half.
    ExpectScale(character->transform()->localScale(), Vector3(1.5f, 2.5f, 1.0f));
    // 62 frames in total, a little over 1 s, so the scaling has finished and the rider and board
    // are switched off.
    Frames(32, 1.0 / 60);
    ExpectScale(character->transform()->localScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(character->Model()->enabled());
    EXPECT_FALSE(deckRenderer->enabled());
    EXPECT_FALSE(character->MountedHoverboard()->activeSelf());

    factory->TeleboardEnd(0.5f);
    // The scale is back at once, with no frame in between; the materials follow only when the
    // end's duration has run out.
    ExpectScale(character->transform()->localScale(), Vector3(2, 2, 2));
    GameObject* shownWarp = factory->teleboardWarp();
    EXPECT_TRUE(shownWarp->activeSelf());
    engine::AnimationState* backwards = shownWarp->GetComponent<engine::Animation>()->GetState("teleboardWarp");
    // A negative speed plays the clip from its end to its start. At 1.8 times the speed, the 0.5 s
    // clip needs about 0.28 s, which fits into the 0.5 s end phase.
    EXPECT_FLOAT_EQ(backwards->speed(), -1.8f);
    EXPECT_FLOAT_EQ(backwards->weight(), 1.0f);
    const Vector3 hip = character->Hip()->position();
    // The hip is read in the same frame as the warp, before any animation can move either.
    EXPECT_NEAR((shownWarp->transform()->position() - hip).magnitude(), 0.0f, 1e-4f);

    Frames(18, 1.0 / 60); // 0.3 s: still in the effect's looks
    EXPECT_TRUE(factory->teleportFxActive());
    EXPECT_EQ(FirstOf(character->Model()), effectMaterial);
    // 18 + 15 frames are 0.55 s, past the 0.5 s given to the end.
    Frames(15, 1.0 / 60);
    EXPECT_FALSE(factory->teleportFxActive());
    ExpectOwnLooks();
    EXPECT_TRUE(character->MountedHoverboard()->activeSelf());

    // The warp is made once and reused.
    factory->TeleboardStart(0.2f);
    EXPECT_EQ(factory->teleboardWarp(), shownWarp);
}

TEST_F(BoardFactoryTest, RepeatedStartsAndCachingDuringTheEffectKeepTheRealMaterials) {
    RideTeleboard();
    factory->TeleboardStart(1.0f);
    Frames(10, 1.0 / 60);
    // At this moment the renderers wear the effect material. Neither this call nor the second
    // start may store it as the real one, or the end would restore the effect instead of the
    // character's looks.
    factory->CachMaterials();
    factory->TeleboardStart(1.0f);
    EXPECT_TRUE(factory->teleportFxActive());
    EXPECT_EQ(FirstOf(character->Model()), effectMaterial);
    factory->TeleboardEnd(0.0f);
    // With no duration, the materials are back by the next frame.
    Frame();
    EXPECT_FALSE(factory->teleportFxActive());
    ExpectOwnLooks();
}

TEST_F(BoardFactoryTest, AnEndWithoutDurationRestoresTheScaleWithoutTheWarp) {
    RideTeleboard();
    factory->TeleboardStart(0.5f);
    // 40 frames are about 0.67 s, so the 0.5 s start has finished and the scale is at zero before
    // the end is called.
    Frames(40, 1.0 / 60);
    factory->TeleboardEnd(0.0f);
    ExpectScale(character->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(factory->teleboardWarp()->activeSelf());
    // Speed 0 shows that the warp's clip was not set running backwards, as an end with a duration
    // does.
    EXPECT_FLOAT_EQ(factory->teleboardWarp()->GetComponent<engine::Animation>()->GetState("teleboardWarp")->speed(),
                    0.0f);
}

TEST_F(BoardFactoryTest, ChangingTheBoardOrResumingTheAppEndsAHalfDoneTeleport) {
    struct Case {
        const char* what;
        bool resume;
    };
    for (const Case& c : {Case{"board change", false}, Case{"resume", true}}) {
        SCOPED_TRACE(c.what);
        RideTeleboard();
        factory->TeleboardStart(1.0f);
        // 70 frames are about 1.17 s: the rider has vanished, and nothing has called the end yet.
        Frames(70, 1.0 / 60);
        ASSERT_FALSE(character->Model()->enabled());
        if (c.resume) {
            UIScreenController::OnApplicationResumed.Invoke();
            // Resuming keeps the same board, so the recorded deck renderer can be inspected. After
            // a board change it may be gone, so that branch leaves it alone.
            EXPECT_EQ(deckRenderer->sharedMaterial()->shaderName(), "deck");
        } else {
            factory->ChangeHoverboard(BoardId::teleboard, nullptr, animation, false, false, BoardAbility::None);
        }
        EXPECT_FALSE(factory->teleportFxActive());
        EXPECT_EQ(FirstOf(character->Model()), bodyMaterial);
        EXPECT_TRUE(character->Model()->enabled());
        ExpectScale(character->transform()->localScale(), Vector3(2, 2, 2));
    }
}

TEST_F(BoardFactoryTest, TheMenuModelsWakingOverTheBoardScreenEndAHalfDoneTeleport) {
    struct Case {
        const char* what;
        std::optional<std::string> top;
        bool anchorsOn;
        bool ended;
    };
    // Only the first case meets both conditions: the board screen is on top and the anchors are
    // switched on. Each other case breaks one of them, and the teleport must carry on.
    for (const Case& c : {Case{"the last popup closed over the board screen", "BoardScreen", true, true},
                          Case{"a popup over the board screen", "BoardScreen", false, false},
                          Case{"the last popup closed over another screen", "FrontScreen", true, false},
                          Case{"no screen", std::nullopt, true, false}}) {
        SCOPED_TRACE(c.what);
        screens.top = c.top;
        RideTeleboard();
        factory->TeleboardStart(1.0f);
        Frames(70, 1.0 / 60);
        ASSERT_FALSE(character->Model()->enabled());
        UIScreenController::OnModelAnchorsActivated.Invoke(c.anchorsOn);
        EXPECT_EQ(factory->teleportFxActive(), !c.ended);
        EXPECT_EQ(character->Model()->enabled(), c.ended);
        // Finishes the teleport in the cases where it carried on, so that the next round records
        // the character's own materials and not the effect's.
        factory->TeleboardEnd(0.0f);
        Frame();
        ASSERT_FALSE(factory->teleportFxActive());
    }
}

TEST_F(BoardFactoryTest, AThemeWithItsOwnTeleportEffectTakesTheTeleportOverUntilAPopupAwayFromTheBoardScreen) {
    GameObject* bats = GameObject::CreateAsset("bats");
    bats->AddComponent<UI::Effects::BatTeleboardMenuEffect>();
    menuEffect = engine::Ref<GameObject>(bats);
    RideTeleboard();
    ASSERT_NE(factory->teleboardMenuEffect(), nullptr);

    factory->TeleboardStart(1.0f);
    EXPECT_FALSE(factory->teleportFxActive()) << "the theme's effect plays instead";
    EXPECT_EQ(FirstOf(character->Model()), bodyMaterial);
    EXPECT_FALSE(character->Model()->enabled()) << "the bat effect hides the rider";
    // The theme's effect takes over before a warp is made, so none exists.
    EXPECT_EQ(factory->teleboardWarp(), nullptr);

    // The reference turns false once the effect is destroyed, which a raw pointer could not show.
    engine::Ref<UI::Effects::ATeleboardMenuEffect> effect(factory->teleboardMenuEffect());
    UIScreenController::OnPopupShown.Invoke("SettingsPopup");
    Frame();
    EXPECT_FALSE(effect) << "the factory is not on the board screen";
    EXPECT_TRUE(character->Model()->enabled()) << "the destroyed effect shows the rider again";
}

TEST_F(BoardFactoryTest, TheBoardScreensFactoryKeepsTheThemesEffectOverPopups) {
    GameObject* bats = GameObject::CreateAsset("bats");
    bats->AddComponent<UI::Effects::BatTeleboardMenuEffect>();
    menuEffect = engine::Ref<GameObject>(bats);
    // The object's name is what separates this case from the one before: under this name, neither
    // the popup nor the navigation removes the effect.
    factory->gameObject()->SetName("BoardScreen");
    RideTeleboard();
    UIScreenController::OnPopupShown.Invoke("SettingsPopup");
    UIScreenController::OnNavigatedToScreen.Invoke("FrontScreen");
    Frame();
    EXPECT_NE(factory->teleboardMenuEffect(), nullptr);
}

TEST_F(BoardFactoryTest, ABoardChangePlaysTheSignatureOfTheBoardOrDisplayedThemeElseTheRidingIdle) {
    using A = BoardAbility;
    // The first entry of sets is the board's own and the themes follow, so shown0 belongs to
    // sets[1] and shown1 to sets[2].
    struct Case {
        const char* what;
        std::vector<A> sets;
        bool shown0, shown1, allowSignature;
        A clicked;
        const char* plays; // nullptr: nothing plays
        const char* idle;  // the idle after the hangtime, when one plays
    };
    // A board with only its own set plays that set's signature without a click. With themes, the
    // clicked ability must belong to a displayed one: with shown0 set and Speed clicked, only
    // Lowrider is displayed, so no signature plays and the hangtime leads into the low-rider idle.
    const Case cases[] = {
        {"own jumper", {A::Jumper}, false, false, true, A::None, "jumperSignature", nullptr},
        {"own jumper, no signature", {A::Jumper}, false, false, false, A::None, "hangtime", "run"},
        {"own set without ability", {A::None}, false, false, true, A::None, nullptr, nullptr},
        {"first theme clicked",
         {A::None, A::Lowrider, A::Speed},
         true,
         false,
         true,
         A::Lowrider,
         "lowriderSignature",
         nullptr},
        {"clicked theme not displayed",
         {A::None, A::Lowrider, A::Speed},
         true,
         false,
         true,
         A::Speed,
         "hangtime",
         "lowriderIdle"},
        {"second theme clicked",
         {A::None, A::Lowrider, A::Speed},
         false,
         true,
         true,
         A::Speed,
         "speederSignature",
         nullptr},
        {"low-rider theme hidden", {A::None, A::Lowrider, A::Speed}, false, true, true, A::Lowrider, "hangtime", "run"},
        {"theme click without signature",
         {A::None, A::Jumper, A::Speed},
         true,
         true,
         false,
         A::Jumper,
         nullptr,
         nullptr},
        {"no click", {A::None, A::Jumper, A::Speed}, true, true, true, A::None, "hangtime", "run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops the clip of the previous round, which would otherwise spoil the cases that expect
        // nothing to play.
        animation->Stop();
        GiveSets("starboard", c.sets);
        BoardManager::DisplayCustomSet(0, c.shown0);
        BoardManager::DisplayCustomSet(1, c.shown1);
        factory->ChangeHoverboard(BoardId::starboard, nullptr, animation, true, c.allowSignature, c.clicked);
        if (!c.plays) {
            EXPECT_FALSE(animation->isPlaying());
            continue;
        }
        EXPECT_TRUE(animation->IsPlaying(c.plays));
        if (!c.idle) continue;
        // The idle is already chosen at the board change, while the hangtime clip is still
        // playing.
        EXPECT_EQ(factory->currentIdleClip(), c.idle);
        // 40 frames are about 0.67 s, longer than the 0.5 s hangtime.
        Frames(40, 1.0 / 60); // past the hangtime
        EXPECT_TRUE(animation->IsPlaying(c.idle));
    }
}

TEST_F(BoardFactoryTest, TheTeleportClipsEventsOnTheFactorysObjectDriveTheEffect) {
    RideTeleboard();
    auto clip = Clip("HoverboardMenuTeleport", 2.0f);
    engine::AnimationEvent start(0.1f, "TeleboardStart");
    // The event's float becomes the duration argument. Starting at 0.1 s, the scaling is done by
    // 0.6 s, well before the end event at 1.0 s.
    start.floatParameter = 0.5f;
    engine::AnimationEvent end(1.0f, "TeleboardEnd");
    end.floatParameter = 0.0f;
    clip->AddEvent(start);
    clip->AddEvent(end);
    // Events call methods by name on the object that plays the clip, so the animation has to sit
    // on the factory's own object.
    auto* clips = factory->gameObject()->AddComponent<engine::Animation>();
    clips->AddClip(clip, clip->name());
    clips->Play(clip->name());

    Frames(12, 1.0 / 60); // past the start
    EXPECT_TRUE(factory->teleportFxActive());
    EXPECT_EQ(FirstOf(character->Model()), effectMaterial);
    // 72 frames in total are 1.2 s, past the end event at 1.0 s, whose duration of 0 leaves
    // nothing to wait for.
    Frames(60, 1.0 / 60); // past the end
    EXPECT_FALSE(factory->teleportFxActive());
    ExpectOwnLooks();
}
