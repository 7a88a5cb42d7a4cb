// Granting the celebration tester's composed reward: what is unlocked at once and
// what is queued for the celebration popup, and the grant at every game over.
#include "devtools/celebration/CelebrationTester.h"
#include "progression/CollectionFixture.h"
#include "progression/hooks/AwardScreens.h"
#include "progression/hooks/CharacterScreens.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/menus/boards/BoardScreenManager.h"

namespace {

using Data::Managers::BoardManager;
using DevTools::CelebrationTester;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;
using BoardId = Info::Boards::BoardId;
using Theme = HoverboardThemes::ThemeIdentifier;

// Tests fill in the shared static reward, grant it, then read the collection and the pending
// queue. A fresh reward at both ends of a test matters, because fields left over from another
// grant would change what is unlocked.
class CelebrationTesterTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        Compose() = CelebrationTester::Reward();
        // Both refresh flags start clear, so a test that finds one set knows that its own grant
        // set it.
        CharacterScreens::forceRefreshOnCharacterScreen = false;
        BoardScreenManager::Instance().forceRefreshOnBoardScreen = false;
        Globals::DEBUG_USE_CELEBRATION_TESTER = false;
    }
    void TearDown() override {
        Globals::DEBUG_USE_CELEBRATION_TESTER = false;
        Compose() = CelebrationTester::Reward();
        CollectionTest::TearDown();
    }
    // Gives the live reward itself, not a copy, so assignments through it are what the next grant
    // reads.
    static CelebrationTester::Reward& Compose() { return CelebrationTester::current(); }
    static int32_t Queued() { return RewardManager::rewardsToUnlockCount(); }
};

// The outfit index decides what is granted: a non-zero index unlocks that outfit alone, and 0
// unlocks the character. Neither goes through the celebration queue.
TEST_F(CelebrationTesterTest, ACharacterRewardUnlocksTheCharacterOrItsOutfitAndQueuesNothing) {
    Compose().CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
    Compose().rewardType = CelebrationRewardType::character;
    Compose().characterId = Characters::CharacterId::rivet;
    Compose().characterOutfitIndex = 2;
    CelebrationTester::RewardDebugCelebrationReward();
    EXPECT_TRUE(CharacterManager::IsOutfitUnlocked(Characters::CharacterId::rivet, 2));
    EXPECT_FALSE(CharacterManager::IsCharacterOwned(Characters::CharacterId::rivet)) << "only the outfit";
    EXPECT_EQ(Queued(), 0);
    EXPECT_TRUE(CharacterScreens::forceRefreshOnCharacterScreen);

    // Origin, type and character stay as composed above; just the index changes. Granting the
    // outfit first matters, since the check that the character is not owned could not hold after
    // the second grant.
    Compose().characterOutfitIndex = 0;
    CelebrationTester::RewardDebugCelebrationReward();
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(Characters::CharacterId::rivet));
    EXPECT_EQ(Queued(), 0);
}

TEST_F(CelebrationTesterTest, ABoardWithoutPowerOrThemesIsUnlockedAndQueued) {
    Compose().CelebrationRewardOrigin = CelebrationRewardOrigin::BoardUnlock;
    Compose().rewardType = CelebrationRewardType::specialBoard;
    // Just the board is named, with no power and no bundled themes, so the grant has nothing but
    // the board itself to unlock.
    Compose().boardId = BoardId::starboard;
    CelebrationTester::RewardDebugCelebrationReward();
    EXPECT_TRUE(BoardManager::IsBoardOwned(BoardId::starboard));
    EXPECT_EQ(Queued(), 1);
    EXPECT_TRUE(BoardScreenManager::Instance().forceRefreshOnBoardScreen);
    // Nothing takes the first reward off the queue in between, so an identical second one must
    // leave the count at 1, not raise it to 2.
    CelebrationTester::RewardDebugCelebrationReward();
    EXPECT_EQ(Queued(), 1) << "the same reward is still pending";
}

// The reward names a power and no theme, so the grant has to find the board's theme that carries
// it: Jumper leads to heroboardTheme02, and heroboardTheme01 must stay unowned.
TEST_F(CelebrationTesterTest, ABoardPowerAcquiresAndSwitchesOnTheThemeWithThatPower) {
    Compose().CelebrationRewardOrigin = CelebrationRewardOrigin::BoardUnlock;
    Compose().rewardType = CelebrationRewardType::specialBoard;
    Compose().boardId = BoardId::theoriginal;
    Compose().boardPower = BoardAbility::Jumper;
    CelebrationTester::RewardDebugCelebrationReward();
    EXPECT_TRUE(BoardManager::IsBoardOwned(BoardId::theoriginal));
    EXPECT_TRUE(BoardManager::IsThemeOwned(BoardId::theoriginal, Theme::heroboardTheme02));
    // Owning a theme and having it switched on are separate states, so each gets its own check.
    EXPECT_TRUE(BoardManager::IsThemeActive(BoardId::theoriginal, Theme::heroboardTheme02));
    EXPECT_FALSE(BoardManager::IsThemeOwned(BoardId::theoriginal, Theme::heroboardTheme01));
    EXPECT_EQ(Queued(), 1);
}

// Both themes must be active at the same time, so switching on the second may not switch off the
// first. The two themes share a single queued reward.
TEST_F(CelebrationTesterTest, ABundleAcquiresEveryBundledTheme) {
    Compose().CelebrationRewardOrigin = CelebrationRewardOrigin::BoardBundleUnlock;
    Compose().rewardType = CelebrationRewardType::boardBundle;
    Compose().boardId = BoardId::theoriginal;
    Compose().bundledThemes = {Theme::heroboardTheme01, Theme::heroboardTheme02};
    CelebrationTester::RewardDebugCelebrationReward();
    EXPECT_TRUE(BoardManager::IsBoardOwned(BoardId::theoriginal));
    EXPECT_TRUE(BoardManager::IsThemeActive(BoardId::theoriginal, Theme::heroboardTheme01));
    EXPECT_TRUE(BoardManager::IsThemeActive(BoardId::theoriginal, Theme::heroboardTheme02));
    EXPECT_EQ(Queued(), 1);
}

TEST_F(CelebrationTesterTest, OtherRewardsAreQueuedAndTheEventBoxIsMarkedCompleted) {
    struct Case {
        CelebrationRewardOrigin origin;
        CelebrationRewardType type;
        int32_t queued;
        int32_t completed;
        const char* description;
    };
    // The last two cases each lack one half: Notset has a type but no origin, and TokenMysteryBox
    // has an origin but no type. Either gap keeps the reward out of the queue. Just the event box
    // is marked completed and given a description.
    const Case cases[] = {
        {CelebrationRewardOrigin::CharacterEventSuperMysteryBox, CelebrationRewardType::coins, 1, 1, "VEZE"},
        {CelebrationRewardOrigin::MysteryBox, CelebrationRewardType::coins, 1, 0, ""},
        {CelebrationRewardOrigin::Notset, CelebrationRewardType::coins, 0, 0, ""},
        {CelebrationRewardOrigin::TokenMysteryBox, CelebrationRewardType::_notset, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        // Without this the coins queued by the first case would still be counted in the second.
        InventorySave::pendingRewards().clear();
        // The event box case writes its description and completed mark into the shared reward. A
        // fresh one keeps them from showing up in the MysteryBox case, which expects 0 and an
        // empty text.
        Compose() = CelebrationTester::Reward();
        Compose().CelebrationRewardOrigin = c.origin;
        Compose().rewardType = c.type;
        Compose().amount = 250;
        CelebrationTester::RewardDebugCelebrationReward();
        EXPECT_EQ(Queued(), c.queued) << "queued only with an origin and a type";
        EXPECT_EQ(Compose().characterEventCompleted, c.completed);
        EXPECT_EQ(Compose().description, c.description);
    }
}

TEST_F(CelebrationTesterTest, EveryGameOverGrantsTheRewardWhileTheSwitchIsSet) {
    CelebrationTester tester;
    // Subscribed while the switch is still clear. Listening alone grants nothing, as the first
    // event below shows.
    tester.ListenToGameOvers();
    Compose().CelebrationRewardOrigin = CelebrationRewardOrigin::MysteryBox;
    Compose().rewardType = CelebrationRewardType::keys;
    AwardScreens::onGameOverResultsPrepared.Invoke();
    EXPECT_EQ(Queued(), 0) << "switch clear";
    // Set after the listener was added and still obeyed, so the switch is read at each game over
    // and not at subscription.
    Globals::DEBUG_USE_CELEBRATION_TESTER = true;
    AwardScreens::onGameOverResultsPrepared.Invoke();
    EXPECT_EQ(Queued(), 1);
    tester.StopListening();
    // The switch stays set, so an empty queue after the next event can be put down to
    // StopListening. The queue is cleared because an identical reward still pending would keep the
    // count at 1 either way.
    InventorySave::pendingRewards().clear();
    AwardScreens::onGameOverResultsPrepared.Invoke();
    EXPECT_EQ(Queued(), 0);
}

} // namespace
