/*
 * Checks what a mystery power-up hands out, comparing picks with the number the engine's random
 * source gives from the same seed. Draw does this for the weight tables, while the later tests
 * look at the state around a pick: the board's reward flag, the tester switches, the recorded
 * activations and the list of lendable boards. The installed switches and the excluded boards are
 * static state, so the code here undoes both.
 */
#include "game/powerups/MysteryPowerup.h"
#include "engine/math/Random.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace runtest;
using Info::Boards;

namespace {

// Asks for the board on every draw; only allowed varies, which lets a test turn the whole set off
// while the board switch itself still says yes.
class AlwaysBoard : public IDeveloperSwitches {
public:
    bool IsAllowed() const override { return allowed; }
    bool CharacterInvincible() const override { return false; }
    bool DisableHoverboard() const override { return false; }
    bool DemoVideoModeEnabled() const override { return false; }
    bool MysteryPowerupAlwaysHoverboard() const override { return true; }
    bool UnlockedSceneCamera() const override { return false; }
    bool allowed = true;
};

} // namespace

class MysteryPowerupTest : public PowerupFixture {
protected:
    void TearDown() override {
        // The switches are a local of the test body and are gone by now, so the installed pointer
        // must not outlive this call.
        DeveloperSwitches::Remove(DeveloperSwitches::instance());
        PowerupFixture::TearDown();
    }
    // Draws with the engine's source at each seed: the pick against the number the
    // source gives for the same state.
    std::map<std::string, int> Draw(int32_t total, const std::vector<std::pair<int32_t, const char*>>& upTo) {
        std::map<std::string, int> counts;
        for (int32_t seed = 1; seed <= 400; ++seed) {
            engine::Random::InitState(seed);
            const int32_t r = engine::Random::Range(0, total);
            // Seeding again puts the source back where it was before r was drawn, so the pick uses
            // the same first number.
            engine::Random::InitState(seed);
            CharacterModifier* pick = MysteryPowerup::SelectRandomCharacterModifier();
            const char* expected = nullptr;
            // The first entry whose last number reaches r wins: with the full table r = 38 is
            // still DoubleCoins and 39 is DoubleJump.
            for (const auto& [last, name] : upTo)
                if (!expected && r <= last) expected = name;
            EXPECT_STREQ(pick ? pick->TypeName() : "none", expected) << "r = " << r;
            ++counts[pick ? pick->TypeName() : "none"];
        }
        return counts;
    }
};

TEST_F(MysteryPowerupTest, TheDrawFollowsTheWeightsWithTheBoardOutWhileItRidesOrCools) {
    StartRun();
    // Both ends are inclusive from 0, so the first entry covers one number more than its step: 0
    // to 22 is 23 numbers, then 16, 31 and 30 make 100. Without the board DoubleCoins comes first
    // with 17, and the total is 78.
    const std::map<std::string, int> all =
        Draw(100, {{22, "Hoverboard"}, {38, "DoubleCoins"}, {69, "DoubleJump"}, {99, "PlusMultiplier"}});
    EXPECT_EQ(all.size(), 4u);
    SetHoverboards(1);
    collection->Add(*collection->Hoverboard());
    Frame();
    ASSERT_TRUE(collection->Hoverboard()->isActive());
    const std::map<std::string, int> riding =
        Draw(78, {{16, "DoubleCoins"}, {47, "DoubleJump"}, {77, "PlusMultiplier"}});
    EXPECT_EQ(riding.count("Hoverboard"), 0u);
    Record(UpgradeType::hoverboard)->timeLeft = -0.1f;
    Frame();
    ASSERT_TRUE(collection->Hoverboard()->IsInCooldown());
    const std::map<std::string, int> cooling =
        Draw(78, {{16, "DoubleCoins"}, {47, "DoubleJump"}, {77, "PlusMultiplier"}});
    EXPECT_EQ(cooling.count("Hoverboard"), 0u);
}

TEST_F(MysteryPowerupTest, ADrawnBoardIsLentAndTheTesterSwitchLendsOneEveryTime) {
    StartRun();
    Hoverboard* board = collection->Hoverboard();
    engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        CharacterModifier* pick = MysteryPowerup::GetRandomModifier();
        EXPECT_EQ(board->IsARewardFromMysteryPowerup(), pick == board);
        // Cleared by hand, or a board drawn once would still look lent on the next pass.
        board->SetIsARewardFromMysteryPowerup(false);
    }
    AlwaysBoard switches;
    DeveloperSwitches::Install(&switches);
    SetHoverboards(1);
    collection->Add(*board);
    Frame(); // even while one rides
    EXPECT_EQ(MysteryPowerup::GetRandomModifier(), board);
    EXPECT_TRUE(board->IsARewardFromMysteryPowerup());
    // The board still rides, so the ordinary draw leaves it out and cannot return it by chance
    // below.
    switches.allowed = false; // not in this build
    board->SetIsARewardFromMysteryPowerup(false);
    EXPECT_NE(MysteryPowerup::GetRandomModifier(), board);
}

TEST_F(MysteryPowerupTest, ARestartOfARunningPickCountsAsAnOrdinaryActivation) {
    StartRun();
    collection->Add(*collection->DoubleCoins());
    Frame();
    DoubleCoins* coins = collection->DoubleCoins();
    // Set while the coins already run, so the second Add is a restart and must record the same
    // name as the first.
    coins->SetTriggeredByMysteryPowerup(true);
    collection->Add(*coins);
    Frame();
    EXPECT_EQ(hooks.stats.triggered,
              (std::vector<std::string>{"doubleCoinsMysteryPowerup", "doubleCoinsMysteryPowerup"}));
}

TEST_F(MysteryPowerupTest, TheLendableBoardsAreOwnedOrAvailableButNeverTheSelectedOne) {
    // Bouncer is owned but selected and lowrider is owned but excluded, which leaves normal, and
    // hotrod through being available.
    hooks.inventory.owned = {Boards::BoardId::normal, Boards::BoardId::bouncer, Boards::BoardId::lowrider};
    hooks.inventory.available = {Boards::BoardId::hotrod};
    PlayerSave::SetCurrentBoardId(Boards::BoardId::bouncer);
    MysteryPowerup::excludedBoards = {Boards::BoardId::lowrider};
    const std::vector<Boards::BoardId> list = MysteryPowerup::GetRandomBoardList();
    MysteryPowerup::excludedBoards.clear();
    std::vector<Boards::BoardId> expected;
    // Built by walking boardOrder, so the comparison checks the order of the list as well as its
    // content.
    for (Boards::BoardId id : Boards::boardOrder())
        if (id == Boards::BoardId::normal || id == Boards::BoardId::hotrod) expected.push_back(id);
    EXPECT_EQ(list, expected);
}
