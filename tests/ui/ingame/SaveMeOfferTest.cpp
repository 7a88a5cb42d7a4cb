/*
 * Checks the offer to revive a dead runner for keys: the price is taken and the runner gets up
 * only when the balance covers it and the scene has a Revive. The price and the revive count live
 * in SaveMeManager and outlast a test, so they are reset on tear-down and before each case.
 */
#include "ui/ingame/SaveMeOffer.h"
#include "ui/ingame/SaveMeManager.h"

#include "game/revive/Revive.h"
#include "progression/missions/MissionsManager.h"
#include "storage/save/InventorySave.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A run on the test track that has ended in the death state, the offer open.
class SaveMeOfferTest : public PowerupFixture {
protected:
    void TearDown() override {
        SaveMeManager::ResetSaveMeForNewRun();
        MissionsManager::ResetForTests();
        PowerupFixture::TearDown();
    }
    // The runner dies (again, after a revive) and the run waits in the death state.
    void Die() {
        // Dying takes some frames; the wait gives up after 120 of them and the assertion then
        // reports the state reached.
        game->Die();
        for (int i = 0; i < 120 && StateId() != 8; ++i)
            Frame();
        ASSERT_EQ(StateId(), 8);
    }
};

TEST_F(SaveMeOfferTest, TheKeysButtonRevivesWhenTheBalanceHoldsThePrice) {
    struct Case {
        const char* name;
        int32_t keys;
        int32_t price; // the run's key revives so far set it
        bool revived;
        int32_t keysLeft;
        int32_t nextPrice;
    };
    const std::vector<Case> cases = {
        {"exactly the price", 1, 1, true, 0, 2},
        {"more than the price", 5, 2, true, 3, 4},
        {"one key short", 1, 2, false, 1, 2},
        {"no keys", 0, 1, false, 0, 1},
    };
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused offer leaves the runner dead, so only a revived one has to die again.
        if (!game->isDead) Die();
        SaveMeManager::ResetSaveMeForNewRun();
        // The price goes 1, 2, 4 with the keys used. Starting from 1 after the reset, a case with
        // price 2 needs one increment, which does not count as a revive.
        while (SaveMeManager::GetNumberOfKeysToSaveMe() < c.price)
            SaveMeManager::IncrementNumberOfUsedKeys(SaveMeManager::ClickAction::SpendKeys);
        InventorySave::SetKeys(c.keys);
        EXPECT_EQ(SaveMeOffer::ReviveWithKeys(), c.revived);
        EXPECT_EQ(InventorySave::keys(), c.keysLeft);
        EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), c.nextPrice);
        EXPECT_EQ(SaveMeManager::reviveCountInCurrentRun(), c.revived ? 1 : 0);
        // A revive needs frames to take effect. In a refused case all 60 pass, which shows that
        // the runner stays dead.
        for (int i = 0; i < 60 && game->isDead; ++i)
            Frame();
        EXPECT_EQ(game->isDead, !c.revived);
    }
}

TEST_F(SaveMeOfferTest, NoKeysAreTakenWithoutAReviveInTheScene) {
    BuildScene(true);
    // Destroyed immediately, so that Instance() is null without a frame in between. Three keys
    // would cover the first price of 1, so only the absent Revive can be the reason for the
    // refusal.
    engine::DestroyImmediate(Revive::Instance()->gameObject());
    ASSERT_EQ(Revive::Instance(), nullptr);
    InventorySave::SetKeys(3);
    EXPECT_FALSE(SaveMeOffer::ReviveWithKeys());
    EXPECT_EQ(InventorySave::keys(), 3);
}

} // namespace
