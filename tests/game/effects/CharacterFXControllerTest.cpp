/*
 * Raises stumbles and landings on the runner and counts the effect objects that
 * CharacterFXController has out of its pools as a result. Shown() reads that count from the
 * Stowage pool of a prefab, so nothing has to be searched for in the scene. The pools are static
 * state and are therefore reset around each fixture. StartFxRun() has to come first in a test, as
 * it sets the controller pointer that the checks use.
 */
#include "game/effects/CharacterFXController.h"
#include "foundation/random/pools/PrefabPool.h"
#include "foundation/random/pools/Stowage.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

using namespace runtest;
using VARNOK::Components::Utilities::Stowage;

class CharacterFXControllerTest : public PowerupFixture {
protected:
    void SetUp() override {
        // Pools left by an earlier test would hold objects of a scene that is gone, so they are
        // cleared before the fixture builds its own and again after it is torn down.
        Stowage::ResetForTests();
        PowerupFixture::SetUp();
    }
    void TearDown() override {
        PowerupFixture::TearDown();
        Stowage::ResetForTests();
    }
    void StartFxRun() {
        StartRun();
        fx = engine::FindObjectOfType<CharacterFXController>();
        ASSERT_NE(fx, nullptr);
        // A real stumble while the runner is already stumbling starts the death sequence, so tests
        // must begin with the flag down.
        character->SetIsStumbling(false); // past the run's starting stumble
    }
    size_t Shown(const engine::Ref<engine::GameObject>& prefab) const {
        // Counts spawned instances only, not those kept ready. The pool is dereferenced at once,
        // so it must exist by the time this is called.
        return Stowage::GetPrefabPool(prefab->transform())->spawned().size();
    }
    // The hit that brings out the dizzy stars.
    void SideStumble() {
        character->RequestSafeStumble(StumbleType::Side, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle,
                                      "side");
    }
    // The hit that brings out the leaves.
    void BushStumble() {
        character->RequestSafeStumble(StumbleType::Bush, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower,
                                      "bush");
    }
    CharacterFXController* fx = nullptr;
};

TEST_F(CharacterFXControllerTest, TheFxPoolsKeepOneOfEachReady) {
    StartFxRun();
    for (const auto* prefab :
         {&fx->_dizzyStarsPrefab, &fx->_bushLeavesPrefab, &fx->_jumpRollPrefab, &fx->_grindSparkPrefab})
        EXPECT_EQ(Stowage::GetPrefabPool((*prefab)->transform())->preloadAmount, 1);
}

TEST_F(CharacterFXControllerTest, ASecondSideStumbleReplacesTheStarsWithAFreshTimer) {
    StartFxRun();
    SideStumble();
    engine::Transform* first = fx->DizzyStars();
    ASSERT_NE(first, nullptr);
    // 1.5 s, so the first stars are still out when the second stumble comes.
    Frames(90);
    SideStumble();
    EXPECT_EQ(Shown(fx->_dizzyStarsPrefab), 1u);
    Frames(90); // past the first stars' two seconds
    EXPECT_EQ(Shown(fx->_dizzyStarsPrefab), 1u);
    // 122 frames after the second stumble, 2.03 s, its own two seconds are over.
    Frames(32);
    EXPECT_EQ(Shown(fx->_dizzyStarsPrefab), 0u);
    EXPECT_EQ(fx->DizzyStars(), nullptr);
}

TEST_F(CharacterFXControllerTest, AHeadOnStumbleShowsNothingAndACriticalHitTakesTheStarsAway) {
    StartFxRun();
    character->RequestSafeStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle, "x");
    EXPECT_EQ(Shown(fx->_dizzyStarsPrefab), 0u);
    SideStumble();
    EXPECT_EQ(Shown(fx->_dizzyStarsPrefab), 1u);
    character->NotifyCriticalHit();
    EXPECT_EQ(Shown(fx->_dizzyStarsPrefab), 0u);
}

TEST_F(CharacterFXControllerTest, TheStumbleDeathSequenceEndsTheStarsButNotTheLeaves) {
    StartFxRun();
    SideStumble();
    BushStumble();
    ASSERT_EQ(Shown(fx->_bushLeavesPrefab), 1u);
    // A second real stumble while stumbling starts the stumble-death sequence.
    character->RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle, "a");
    character->RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle, "b");
    ASSERT_TRUE(game->isInStumbleDeathSequence());
    // Both pools are read after the same frame, so the leaves that remain show that the sequence
    // picks out the stars and does not clear every effect.
    Frame();
    EXPECT_EQ(Shown(fx->_dizzyStarsPrefab), 0u);
    EXPECT_EQ(Shown(fx->_bushLeavesPrefab), 1u);
}

TEST_F(CharacterFXControllerTest, StarsStayWhileABoardRidesAndEndWhenTheRunningStateIsLeft) {
    // The board has to be in stock before the run starts, because the test activates it from the
    // collection afterwards.
    SetHoverboards(1);
    StartFxRun();
    collection->Add(*collection->Hoverboard());
    Frame();
    SideStumble();
    // One second is half the stars' time, so when they vanish below it is the jetpack that ends
    // them and not their timer.
    Frames(60);
    EXPECT_EQ(Shown(fx->_dizzyStarsPrefab), 1u);
    game->StartJetpack();
    Frame();
    EXPECT_EQ(Shown(fx->_dizzyStarsPrefab), 0u);
}

TEST_F(CharacterFXControllerTest, LandingsShowDustInARollOnTheGroundAndSparksGrindingOnABoard) {
    struct Case {
        const char* what;
        bool board;
        bool roll;
        RunPositions position;
        size_t dust, sparks;
    };
    // Dust needs a roll, the ground and no board; sparks need a board and a train roof. The second
    // and third rows each take away one condition for dust, and the last row has no board for
    // sparks.
    const Case cases[] = {
        {"a roll on the ground", false, true, RunPositions::ground, 1, 0},
        {"a roll on the ground riding", true, true, RunPositions::ground, 0, 0},
        {"a roll on a train roof", false, true, RunPositions::train, 0, 0},
        {"riding onto a train roof", true, false, RunPositions::train, 0, 1},
        {"a plain landing", false, false, RunPositions::train, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        SetHoverboards(1);
        StartFxRun();
        if (c.board) {
            collection->Add(*collection->Hoverboard());
            Frame();
        }
        if (c.roll) character->Roll();
        character->CurrentRunPosition = c.position;
        // The position is set by hand and the landing raised directly, with no frame in between in
        // which the runner could work out a position of its own.
        character->OnLanding.Invoke(*character);
        EXPECT_EQ(Shown(fx->_jumpRollPrefab), c.dust);
        EXPECT_EQ(Shown(fx->_grindSparkPrefab), c.sparks);
        // Sparks go with the grinding, dust a moment after the roll.
        character->CurrentRunPosition = RunPositions::ground;
        character->EndRoll();
        // A quarter of a second, enough for the dust's short delay after the roll.
        Frames(15);
        EXPECT_EQ(Shown(fx->_grindSparkPrefab), 0u);
        EXPECT_EQ(Shown(fx->_jumpRollPrefab), 0u);
    }
}

TEST_F(CharacterFXControllerTest, LeavesStayAsLongAsTheSceneSays) {
    struct Case {
        const char* what;
        bool sceneController; // else a controller given no leaves time
        size_t shownAfterHalfASecond;
    };
    const Case cases[] = {{"the game scene's controller", true, 1}, {"no leaves time given", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartFxRun();
        if (!c.sceneController) {
            engine::GameObject* holder = engine::GameObject::Create("OtherFX");
            // The holder stays inactive until the prefab is set, so the controller finds it when
            // it wakes. The leaves time is left at its default.
            holder->SetActive(false);
            auto* other = holder->AddComponent<CharacterFXController>();
            other->_bushLeavesPrefab = engine::Ref<engine::GameObject>(engine::GameObject::CreateAsset("OtherLeaves"));
            holder->SetActive(true);
            // The scene's controller is switched off so that it does not answer the stumble too,
            // and fx then points to the new one so that Shown() looks at the right pool.
            fx->SetEnabled(false);
            fx->gameObject()->SetActive(false);
            fx = other;
        }
        BushStumble();
        Frames(30);
        EXPECT_EQ(Shown(fx->_bushLeavesPrefab), c.shownAfterHalfASecond);
    }
}
