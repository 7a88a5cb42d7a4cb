/*
 * Checks the board previews of the menu factory: rest rotation, pose, equipped theme, character
 * lookup and signature moves. The fixture registers a bare template for one board, then activates
 * a factory holding one setup and one signature clip; tests call that factory directly and read
 * back scene objects, clips or raised events. The timing tests step the clock by hand at 60 frames
 * a second, so a listener must subscribe before the move whose events it records. The template
 * registry is static, so TearDown takes the entry out again.
 */
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/boards/BoardThruster.h"
#include "presentation/character/CharacterModel.h"
#include "progression/collection/BoardManager.h"

#include "MenuModelTestSupport.h"

#include <gtest/gtest.h>

using namespace menustest;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Menus::HoverboardModelPreviewFactory;

class BoardPreviewTest : public MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        engine::Resources::RegisterTemplate("Prefabs/HoverboardAssets/starboard", [](GameObject& root) {
            auto* bundle = root.AddComponent<HoverboardBundle>();
            bundle->_serializedBoardId = "starboard";
        });
        GameObject* go = GameObject::Create("BoardPreviews");
        // The object stays inactive until the setup and clip are in place, so activation happens
        // on a fully configured factory.
        go->SetActive(false);
        factory = go->AddComponent<HoverboardModelPreviewFactory>();
        HoverboardModelPreviewFactory::HoverboardModelSetup setup;
        setup.name = "starboard";
        // Three different angles, so a swapped axis or a changed multiplication order shows up in
        // the rotation checks.
        setup.eulerAngles = {10, 20, 30};
        setup.menuYPosition = 4;
        factory->hoverboards.push_back(setup);
        factory->jumperSignature = std::make_shared<engine::AnimationClip>("jumperSignature", 1.0f);
        go->SetActive(true);
    }
    void TearDown() override {
        // The theme test registers its own template under this same path, so this one call cleans
        // up after it too.
        engine::Resources::UnregisterTemplate("Prefabs/HoverboardAssets/starboard");
        MenuModelTest::TearDown();
    }
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.9999 lets through a difference
    // of about 1.6 degrees.
    static bool SameTurn(Quaternion a, Quaternion b) { return std::abs(Quaternion::Dot(a, b)) > 0.9999f; }

    HoverboardModelPreviewFactory* factory = nullptr;
};

// With a setup, the half turn about y is multiplied on the right of the setup's rotation. The
// order matters: the setup also tilts about x and z, so swapping the factors gives another
// rotation.
TEST_F(BoardPreviewTest, TheRestRotationIsTheSetupsTurnedAboutOrAFixedOneWithoutASetup) {
    EXPECT_TRUE(
        SameTurn(factory->GetHoverboardDefaultRotation("unknownboard"), Quaternion::Euler(Vector3(194, 110.5f, 180))));
    EXPECT_TRUE(SameTurn(factory->GetHoverboardDefaultRotation("starboard"),
                         Quaternion::Euler(Vector3(10, 20, 30)) * Quaternion::Euler(Vector3(0, 180, 0))));
}

// The name selects the setup and the id selects the template. Passing a wrong name with a good id,
// then a good name with an id that has no template, reaches the two failures separately; both
// return null.
TEST_F(BoardPreviewTest, APreviewHoldsTheBoardPosedByItsSetupAndNoneWithoutASetupOrTemplate) {
    GameObject* preview = factory->GetHoverboardModelPreview("starboard", Info::Boards::BoardId::starboard);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->name(), "Hoverboard: starboard");
    ASSERT_EQ(preview->transform()->childCount(), 1);
    engine::Transform* board = preview->transform()->GetChild(0);
    EXPECT_TRUE(SameTurn(board->localRotation(), factory->GetHoverboardDefaultRotation("starboard")));
    EXPECT_NEAR(board->localPosition().y, 4, 1e-4f);

    engine::ScopedLogCapture log;
    EXPECT_EQ(factory->GetHoverboardModelPreview("nosuchboard", Info::Boards::BoardId::starboard), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "could not find preview board model for 'nosuchboard'"));
    // A setup whose board has no template: nothing is left behind.
    EXPECT_EQ(factory->GetHoverboardModelPreview("starboard", Info::Boards::BoardId::normal), nullptr);
    int previews = 0;
    // rfind with start position 0 can only match at the beginning, so this is a prefix test. The
    // successful preview accounts for the count of 1; a root left over from the failed call would
    // make it 2.
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
        previews += t->gameObject()->name().rfind("Hoverboard: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(previews, 1);
}

TEST_F(BoardPreviewTest, AfterTheStoredFactoryGoesTheOneLeftInTheSceneIsFound) {
    // This object is active from the start, so its factory replaces the fixture's as the instance
    // straight away.
    auto* other = GameObject::Create("OtherPreviews")->AddComponent<HoverboardModelPreviewFactory>();
    ASSERT_EQ(HoverboardModelPreviewFactory::Instance(), other);
    engine::Destroy(other->gameObject());
    // The frame lets the destruction take effect before the instance is asked for again.
    Frame();
    EXPECT_EQ(HoverboardModelPreviewFactory::Instance(), factory);
}

// The lookup accepts the character's root, an object parented under it, and an object with no
// character above it, which gives null.
TEST_F(BoardPreviewTest, TheCharacterIsFoundOnTheRootItself) {
    CharacterModel* root = engine::Instantiate(modelTemplate)->GetComponent<CharacterModel>();
    EXPECT_EQ(HoverboardModelPreviewFactory::FindCharacterModel(root->gameObject()), root);
    GameObject* deep = GameObject::Create("hand");
    deep->transform()->SetParent(root->transform(), false);
    EXPECT_EQ(HoverboardModelPreviewFactory::FindCharacterModel(deep), root);
    EXPECT_EQ(HoverboardModelPreviewFactory::FindCharacterModel(GameObject::Create("alone")), nullptr);
}

TEST_F(BoardPreviewTest, AJumperSignaturePlaysItsMoveAndFlashesTheThrustersAfterItsDelay) {
    GameObject* board = GameObject::Create("JumperBoard");
    GameObject* flame = GameObject::Create("flame");
    flame->transform()->SetParent(board->transform(), false);
    auto* renderer = flame->AddComponent<engine::MeshRenderer>();
    auto* thruster = board->AddComponent<playThruster>();
    thruster->_renderes.emplace_back(renderer);
    // Connects the thruster to the factory's events. The flame has to be off afterwards, or the
    // final check would pass without any jump.
    thruster->InitializeMenu(factory->previewEvents());
    ASSERT_FALSE(renderer->enabled());

    auto* animation = GameObject::Create("rider")->AddComponent<engine::Animation>();
    HoverboardBundle::CustomSet set;
    set.ability = BoardAbility::Jumper;
    factory->PlaySignatureMove(set, animation, false);
    EXPECT_TRUE(animation->IsPlaying("jumperSignature"));
    Frames(18, 1.0 / 60); // 0.3 s
    EXPECT_FALSE(renderer->enabled()) << "not before 0.4 s";
    // 18 + 9 frames make 0.45 s, just past the 0.4 s delay.
    Frames(9, 1.0 / 60);
    EXPECT_TRUE(renderer->enabled()) << "the jump flashed the thrusters";
}

TEST_F(BoardPreviewTest, SignatureMovesRaiseTheirJumpOrSpeedEventsAtTheirTimes) {
    factory->doublejumperSignature = std::make_shared<engine::AnimationClip>("doublejumperSignature", 1.5f);
    factory->speederSignature = std::make_shared<engine::AnimationClip>("speederSignature", 0.8f);
    // Expected frames are seconds times 60: the jumper's jump at 0.4 s is frame 24, the double
    // jump's at 1.0 s is frame 60, and the speeder's end at 0.8 s, the length given to its clip,
    // is frame 48.
    struct Case {
        BoardAbility ability;
        int jumpFrame;  // 60 frames a second; -1: never
        int startFrame; // 0: at once
        int endFrame;
    };
    const Case cases[] = {
        {BoardAbility::Jumper, 24, -1, -1},   {BoardAbility::DoubleJump, 60, -1, -1}, {BoardAbility::Speed, -1, 0, 48},
        {BoardAbility::HighSpeed, -1, 0, 48}, {BoardAbility::Glider, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ability));
        // The handlers store the current frame here. A value still at -1 means the event never
        // came, and 0 means it was raised inside PlaySignatureMove itself.
        int frame = 0, jumped = -1, started = -1, ended = -1;
        engine::Connection jump = factory->previewEvents().OnJump.Subscribe([&] { jumped = frame; });
        engine::Connection start = factory->OnSpeederStart.Subscribe([&] { started = frame; });
        engine::Connection end = factory->OnSpeederEnd.Subscribe([&] { ended = frame; });
        auto* animation = GameObject::Create("rider")->AddComponent<engine::Animation>();
        HoverboardBundle::CustomSet set;
        set.ability = c.ability;
        factory->PlaySignatureMove(set, animation, false);
        // The loop reuses the outer variable so the handlers can read it. 120 frames are 2 s,
        // twice the latest expected event, which gives unwanted events time to appear.
        for (frame = 1; frame <= 120; ++frame)
            Frame(1.0 / 60);
        // A wait ends in the first frame at or past its time.
        EXPECT_NEAR(jumped, c.jumpFrame, c.jumpFrame < 0 ? 0 : 1);
        // Compared exactly, because the start is raised before the first frame runs. The delayed
        // events around it get one frame of tolerance, but none when they are expected never to
        // come.
        EXPECT_EQ(started, c.startFrame);
        EXPECT_NEAR(ended, c.endFrame, c.endFrame < 0 ? 0 : 1);
    }
}

TEST_F(BoardPreviewTest, NoAbilityPlaysNoMove) {
    auto* animation = GameObject::Create("rider")->AddComponent<engine::Animation>();
    HoverboardBundle::CustomSet set;
    factory->PlaySignatureMove(set, animation, false);
    EXPECT_FALSE(animation->isPlaying());
    int jumps = 0;
    // Subscribed after the call, so this counts only jumps that arrive late.
    engine::Connection listening = factory->previewEvents().OnJump.Subscribe([&] { ++jumps; });
    Frames(120);
    EXPECT_EQ(jumps, 0);
}

namespace {
// Depth-first search by substring, so an instance whose name adds something to the prefab's name
// still matches.
bool Holds(engine::Transform* t, const std::string& part) {
    if (t->gameObject()->name().find(part) != std::string::npos) return true;
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (Holds(t->GetChild(i), part)) return true;
    return false;
}
} // namespace

TEST_F(BoardPreviewTest, APreviewShowsTheThemeTheBoardHasEquipped) {
    // SetUp already registered a bare template under this path; it is replaced by one that carries
    // three sets.
    engine::Resources::UnregisterTemplate("Prefabs/HoverboardAssets/starboard");
    engine::Resources::RegisterTemplate("Prefabs/HoverboardAssets/starboard", [](GameObject& root) {
        auto* bundle = root.AddComponent<HoverboardBundle>();
        bundle->_serializedBoardId = "starboard";
        for (const char* part : {"ownModel", "trailModel", "jetsModel"}) {
            HoverboardBundle::CustomSet set;
            set.modelPrefab = engine::Ref<GameObject>(GameObject::CreateAsset(part));
            // The first set is the board's own look, and themes follow it. Theme index 0 therefore
            // means the second set, trailModel, and jetsModel belongs to a theme that is not
            // equipped here.
            bundle->_customSets.push_back(set);
        }
    });
    struct Case {
        bool trailEquipped;
        bool shown;
    };
    using Data::Managers::BoardManager;
    BoardManager::SetThemeAcquired(Info::Boards::BoardId::starboard, BoardManager::ThemeIdentifier::starboardTheme01);
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.trailEquipped);
        BoardManager::SetThemeActive(Info::Boards::BoardId::starboard,
                                     Data::Managers::BoardManager::ThemeIdentifier::starboardTheme01, c.trailEquipped);
        // Confirms the theme switch took effect, so a wrong model below points at the preview and
        // not at the stored state.
        ASSERT_EQ(BoardManager::IsCustomSetEquippedForBoard(Info::Boards::BoardId::starboard, 0), c.trailEquipped);
        GameObject* preview = factory->GetHoverboardModelPreview("starboard", Info::Boards::BoardId::starboard);
        ASSERT_NE(preview, nullptr);
        // The own model stays visible in both rounds; the equipped theme is added to it. The
        // search starts at the new preview, so the one from the round before cannot interfere.
        EXPECT_TRUE(Holds(preview->transform(), "ownModel"));
        EXPECT_EQ(Holds(preview->transform(), "trailModel"), c.shown);
        EXPECT_FALSE(Holds(preview->transform(), "jetsModel"));
    }
}
