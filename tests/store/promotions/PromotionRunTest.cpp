// A run started while the shipped triple-item promotion is current gives the
// characters it lists their multiplier.
#include "support/RunTestSupport.h"

#include <gtest/gtest.h>

#include "game/hooks/RunTripleItems.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"

namespace {

using runtest::RunFixture;

class PromotionRunTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        hooks.InstallAll();
        // The shipped triple-item promotion runs in August 2027 and lists this character.
        clock.SetUtcTicks(DateTime(2027, 8, 5, 12, 0, 0, DateTimeKind::Utc).Ticks());
        // The reset comes after the clock is set, so that nothing the manager held under an
        // earlier date carries over into the run.
        UI::Screens::PromotionManager::ResetForTests();
        RunTripleItems::Install(&slots);
    }
    void TearDown() override {
        RunTripleItems::Remove(&slots);
        UI::Screens::PromotionManager::ResetForTests();
        RunFixture::TearDown();
    }

    // Install and Remove both take its address, so it has to stay alive for the whole test;
    // TearDown undoes the install before the fixture is destroyed.
    UI::Screens::PromotionSlots slots;
};

TEST_F(PromotionRunTest, TheListedCharacterRunsWithTheMultiplier) {
    for (auto [character, multiplied] : {std::pair{Characters::CharacterId::monacoCharacter01, true},
                                         std::pair{Characters::CharacterId::slick, false}}) {
        SCOPED_TRACE(multiplied ? "listed" : "not listed");
        PlayerSave::SetCurrentCharacterId(character);
        // The listed character goes first and leaves this flag true, so without the clearing the
        // unlisted one would fail on a stale value.
        hooks.stats.characterDay = false;
        BuildScene();
        StartRunning();
        Frames(2);
        EXPECT_EQ(hooks.stats.characterDay, multiplied);
        // Both passes build their own scene, so the engine and the state machine are put back
        // before the next character.
        engine::Engine::Shutdown();
        VARNOK::Orvane::StateSystem::GameStateMachine::ResetForTests();
    }
}

} // namespace
