/*
 * Drives the prize sequence of rewarded videos through GetVideoAdPrize and GiveReward, and reads
 * the outcome from the reward queue and from the positions, seed and times kept in AdsSave and
 * UserSave. The sequence is a fixed intro of twenty prizes, then a list of twenty shuffled from a
 * saved seed; a daily keys prize goes ahead of it when the server's day has moved on. The saves
 * are shared state, so a test writes them first and then, where the manager has to start from
 * them, calls DebugReload before asking for a prize. Expected shuffles come from a separate
 * VideoAdPrizePools given the same seed.
 */
#include "ads/rewardedvideo/VideoAdPrizeManager.h"

#include "ads/rewardedvideo/RewardedVideoTestSupport.h"
#include "startup/records/Globals.h"
#include "storage/save/services/AdsSave.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Type = VideoAdPrizeType;
using Source = UI::Screens::RewardManagement::UnlockItemSource;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;

class VideoAdPrizeManagerTest : public RewardedVideoTest {
protected:
    // The base set-up leaves the keys times unset. They are written here and the manager is
    // reloaded after that, so a test starts at the first intro prize and not at the daily keys.
    void SetUp() override {
        RewardedVideoTest::SetUp();
        KeysSeenToday();
        VideoAdPrizeManager::DebugReload();
    }
    // Looked up on each call, so no test holds a reference to the manager across DebugReload.
    static VideoAdPrizeManager& Prizes() { return VideoAdPrizeManager::instance(); }
    // Pays the current prize and says what it was.
    static std::pair<Type, int32_t> Pay(Source source = Source::VideoAdPrizeHome) {
        // The prize has to be fetched before paying, because afterwards GetVideoAdPrize already
        // returns the next one. Type and amount are then read from the object held here.
        const VideoAdPrizePtr prize = Prizes().GetVideoAdPrize();
        Prizes().GiveReward(source);
        return {prize->prizeType, prize->amount};
    }
};

TEST_F(VideoAdPrizeManagerTest, ANewPlayerGetsTheIntroInOrderThenTheShuffleOfTheSeedSavedAtCreation) {
    // The position in this list is the saved intro index that other tests set directly: 0 is a
    // super mystery box, 1 keys, 2 coins, 3 a mystery box and 5 a mini mystery box. Changing the
    // order here means changing those tests too.
    const std::vector<std::pair<Type, int32_t>> intro = {{Type::SuperMysteryBox, 1},
                                                         {Type::Keys, 1},
                                                         {Type::Coins, 1000},
                                                         {Type::MysteryBox, 1},
                                                         {Type::Keys, 1},
                                                         {Type::MiniMysteryBox, 1},
                                                         {Type::Coins, 1000},
                                                         {Type::SuperMysteryBox, 1},
                                                         {Type::MysteryBox, 1},
                                                         {Type::Keys, 1},
                                                         {Type::Coins, 1000},
                                                         {Type::SuperMysteryBox, 1},
                                                         {Type::Keys, 1},
                                                         {Type::MiniMysteryBox, 1},
                                                         {Type::Coins, 1000},
                                                         {Type::SuperMysteryBox, 1},
                                                         {Type::MysteryBox, 1},
                                                         {Type::Coins, 1000},
                                                         {Type::Keys, 1},
                                                         {Type::SuperMysteryBox, 1}};
    // Read before the first payment, to show further down that the twenty intro prizes leave the
    // seed as it was.
    const int32_t seed = AdsSave::currentVideoAdPrizeSeed();
    std::vector<std::pair<Type, int32_t>> paid;
    for (size_t i = 0; i < intro.size(); ++i)
        paid.push_back(Pay());
    EXPECT_EQ(paid, intro);
    EXPECT_EQ(Prizes().prizePoolState(), PrizePoolState::Random);
    // The index ends one past the last intro position (19). This value is what later tests write
    // to start directly in the random list.
    EXPECT_EQ(AdsSave::currentIntroVideoAdPrizeIndex(), 20);
    // The expected prize comes from pools of the test's own, so it is compared by type and amount
    // and not by pointer.
    const VideoAdPrizePtr first = VideoAdPrizePools().GetShuffledCloneOfRandomPrizePool(seed)[0];
    const VideoAdPrizePtr next = Prizes().GetVideoAdPrize();
    EXPECT_EQ(next->prizeType, first->prizeType);
    EXPECT_EQ(next->amount, first->amount);
    EXPECT_EQ(AdsSave::currentVideoAdPrizeSeed(), seed);
    // Intro prizes of type Keys count as ordinary videos here: the counter goes up with each of
    // the twenty payments and is not reset by them.
    EXPECT_EQ(AdsSave::videosWatchedSinceDailyKeys(), 20);
}

TEST_F(VideoAdPrizeManagerTest, EachPrizeQueuesItsRewardWithTheSourceAsMeta) {
    struct Case {
        int32_t introIndex;
        Source source;
        // Mystery boxes have no reward type or amount to compare. Their rows hold _notset and -1
        // as markers, and the loop then checks the analytics source instead.
        RewardType type;
        int32_t amount;
        Origin origin;
    };
    const std::vector<Case> cases = {
        {1, Source::VideoAdPrizeHome, RewardType::keys, 1, Origin::UnlockItem},
        {2, Source::VideoAdPrizeEarn, RewardType::coins, 1000, Origin::UnlockItem},
        {0, Source::VideoAdPrizeEarn, RewardType::_notset, -1, Origin::SuperMysteryBox},
        {3, Source::VideoAdPrizeHome, RewardType::_notset, -1, Origin::MysteryBox},
        {5, Source::VideoAdPrizeHome, RewardType::_notset, -1, Origin::MysteryBoxMini},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.introIndex);
        // The index is written without a DebugReload. The case relies on GiveReward picking its
        // prize from the saved index once the previous prize has been paid.
        AdsSave::SetCurrentIntroVideoAdPrizeIndex(c.introIndex);
        // The queue keeps growing over the cases, so the size before the payment is needed to show
        // that exactly one reward was added and that back() is that one.
        const size_t before = Queued().size();
        Prizes().GiveReward(c.source);
        ASSERT_EQ(Queued().size(), before + 1);
        const auto reward = Queued().back();
        EXPECT_EQ(reward->CelebrationRewardOrigin, c.origin);
        if (c.type != RewardType::_notset) {
            EXPECT_EQ(reward->rewardType, c.type);
            EXPECT_EQ(reward->amount, c.amount);
        } else {
            EXPECT_EQ(reward->varnokAnalyticsSource, Info::ObtainableItemSource::RewardedVideo);
        }
        EXPECT_EQ(reward->unlockItemSource, c.source);
        // The meta text is the name of the source's enumerator, so renaming one changes what is
        // reported.
        EXPECT_EQ(reward->varnokAnalyticsSourceMetaOrNull,
                  c.source == Source::VideoAdPrizeHome ? "VideoAdPrizeHome" : "VideoAdPrizeEarn");
        EXPECT_EQ(AdsSave::currentIntroVideoAdPrizeIndex(), c.introIndex + 1);
    }
}

// The order of a seed must replay on every device: positions 11 to 19 are final
// after the first ten draws, which the generator's reference values for seed 0 fix.
TEST_F(VideoAdPrizeManagerTest, TheShuffleOfASeedIsTheReferenceOrder) {
    const VideoAdPrizePools pools;
    const std::vector<VideoAdPrizePtr>& original = pools.randomPrizePool();
    const std::vector<VideoAdPrizePtr> shuffled = pools.GetShuffledCloneOfRandomPrizePool(0);
    // Entry i is the place in the unshuffled pool of the prize that ends at position 11 + i. For
    // example shuffled[11] is original[16], and shuffled[19] is original[15].
    const std::vector<size_t> from = {16, 11, 5, 12, 8, 3, 9, 13, 15};
    for (size_t i = 0; i < from.size(); ++i) {
        SCOPED_TRACE(11 + i);
        EXPECT_EQ(shuffled[11 + i], original[from[i]]); // the same prize objects, moved
    }
    // Includes both ends of the seed's range, 0 and the largest int32_t.
    for (int32_t seed : {0, 1, 42, 2147483647}) {
        SCOPED_TRACE(seed);
        // One order comes from new pools and the other from pools that have been shuffled before.
        // They agree only if a shuffle works on a clone and depends on nothing but the seed.
        const std::vector<VideoAdPrizePtr> again = VideoAdPrizePools().GetShuffledCloneOfRandomPrizePool(seed);
        const std::vector<VideoAdPrizePtr> once = pools.GetShuffledCloneOfRandomPrizePool(seed);
        ASSERT_EQ(again.size(), 20u);
        for (size_t i = 0; i < again.size(); ++i) {
            EXPECT_EQ(again[i]->prizeType, once[i]->prizeType);
            EXPECT_EQ(again[i]->amount, once[i]->amount);
        }
    }
}

TEST_F(VideoAdPrizeManagerTest, TheRandomListIsReshuffledWithANewSeedAfterTwenty) {
    // An intro index of 20 puts the player past the intro. The reload then makes the manager build
    // its list from the seed 1234 written here.
    AdsSave::SetCurrentIntroVideoAdPrizeIndex(20);
    AdsSave::SetCurrentRandomVideoAdPrizeIndex(0);
    AdsSave::SetCurrentVideoAdPrizeSeed(1234);
    VideoAdPrizeManager::DebugReload();
    const std::vector<VideoAdPrizePtr> order = VideoAdPrizePools().GetShuffledCloneOfRandomPrizePool(1234);
    // Positions 0 to 18 are paid with the seed unchanged. The twentieth payment, at position 19,
    // is made after the loop and is the one that wraps the index to 0 and saves a new seed.
    for (size_t i = 0; i < 19; ++i) {
        SCOPED_TRACE(i);
        const auto [type, amount] = Pay();
        EXPECT_EQ(type, order[i]->prizeType);
        EXPECT_EQ(AdsSave::currentVideoAdPrizeSeed(), 1234);
    }
    // The seed is taken from the clock. The last check below relies on the test clock standing
    // still after the payment, so that NewSeed gives the saved value again.
    clock.Advance(5);
    Pay();
    EXPECT_EQ(AdsSave::currentRandomVideoAdPrizeIndex(), 0);
    EXPECT_NE(AdsSave::currentVideoAdPrizeSeed(), 1234);
    EXPECT_EQ(AdsSave::currentVideoAdPrizeSeed(), VideoAdPrizeManager::NewSeed());
}

TEST_F(VideoAdPrizeManagerTest, ADamagedRandomPositionStartsANewShuffle) {
    // Valid positions are 0 to 19. The cases are the first value past the end, one further out and
    // a negative one; none may be used as an index into the list.
    for (int32_t damaged : {20, 25, -3}) {
        SCOPED_TRACE(damaged);
        AdsSave::SetCurrentIntroVideoAdPrizeIndex(20);
        AdsSave::SetCurrentRandomVideoAdPrizeIndex(damaged);
        VideoAdPrizeManager::DebugReload();
        const VideoAdPrizePtr prize = Prizes().GetVideoAdPrize();
        ASSERT_TRUE(prize);
        EXPECT_EQ(AdsSave::currentRandomVideoAdPrizeIndex(), 0);
        // The seed is read back after the fetch, because starting a new shuffle may have replaced
        // it.
        const VideoAdPrizePtr first =
            VideoAdPrizePools().GetShuffledCloneOfRandomPrizePool(AdsSave::currentVideoAdPrizeSeed())[0];
        EXPECT_EQ(prize->prizeType, first->prizeType);
    }
}

TEST_F(VideoAdPrizeManagerTest, TheSameCurrentPrizeUntilItIsPaid) {
    const VideoAdPrizePtr a = Prizes().GetVideoAdPrize();
    // Compares pointers: a repeated call has to return the same object, not an equal one, so that
    // what was shown is what gets paid.
    EXPECT_EQ(Prizes().GetVideoAdPrize(), a);
    Prizes().GiveReward(Source::VideoAdPrizeHome);
    EXPECT_TRUE(a->hasBeenRewarded);
    EXPECT_NE(Prizes().GetVideoAdPrize(), a);
}

// The seed is never negative, also where the low 32 tick bits read as the lowest integer.
TEST_F(VideoAdPrizeManagerTest, TheSeedIsTheAbsoluteValueOfTheLow32TickBits) {
    const int64_t base = int64_t{639028224} << 30; // any tick count in the game's era
    // Read as int32_t, 0xFFFFFFFF is -1 and gives 1, 0xFFFFFF00 is -256 and gives 256, and
    // 0x80000007 is -2147483641 and gives 0x7FFFFFF9. 0x80000000 is -2147483648, whose absolute
    // value does not fit an int32_t, so the largest one is expected instead.
    const std::vector<std::pair<uint32_t, int32_t>> cases = {{0x80000000u, 0x7FFFFFFF}, {0xFFFFFFFFu, 1},
                                                             {0x00000005u, 5},          {0x80000007u, 0x7FFFFFF9},
                                                             {0x7FFFFFFFu, 0x7FFFFFFF}, {0xFFFFFF00u, 256}};
    for (const auto& [low, seed] : cases) {
        SCOPED_TRACE(low);
        // The low 32 bits are cleared before the case's bits go in, so the upper half is the same
        // in each case and must not affect the seed.
        clock.SetUtcTicks((base & ~int64_t{0xFFFFFFFF}) | low);
        EXPECT_EQ(VideoAdPrizeManager::NewSeed(), seed);
    }
}

TEST_F(VideoAdPrizeManagerTest, TheDailyKeysPrizeComesFirstAndLeavesTheSequence) {
    struct Case {
        const char* setting; // none: missing
        bool offered;
        int32_t keys;
        const char* text;
    };
    // Without the setting the amount is 3. Zero and negative amounts switch the offer off
    // altogether, so the sequence's prize is returned rather than a keys prize of nothing.
    const std::vector<Case> cases = {
        {nullptr, true, 3, "Keys_3"}, {"5", true, 5, "Keys_5"}, {"0", false, 0, ""}, {"-2", false, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "missing");
        if (c.setting)
            UseSettings({{VideoAdPrizeManager::ONLINE_SETTING_KEYS_REWARDED_FOR_VIDEO, c.setting}});
        else
            UseSettings({});
        Info::OnlineSettings::ResetForTests();
        // Position 2 of the intro is coins, a type the keys prize cannot be mistaken for. Seeing
        // Coins below therefore shows that the sequence was used and stands where it was.
        AdsSave::SetCurrentIntroVideoAdPrizeIndex(2);
        AdsSave::SetVideosWatchedSinceDailyKeys(4);
        // A new server day.
        UserSave::SetLastKnownServerTime(DateTime(2026, 3, 11, 0, 30, 0));
        VideoAdPrizeManager::DebugReload();
        EXPECT_EQ(Prizes().IsVideoForKeysAvailable(), c.offered);
        const VideoAdPrizePtr prize = Prizes().GetVideoAdPrize();
        if (!c.offered) {
            EXPECT_EQ(prize->prizeType, Type::Coins);
            KeysSeenToday();
            continue;
        }
        EXPECT_EQ(prize->prizeType, Type::DailyVideoPrize);
        EXPECT_EQ(prize->amount, c.keys);
        EXPECT_EQ(prize->AsString(), c.text);
        Prizes().GiveReward(Source::VideoAdPrizeEarn);
        EXPECT_EQ(Queued().back()->rewardType, RewardType::keys);
        EXPECT_EQ(Queued().back()->amount, c.keys);
        // A daily keys payment leaves the intro index alone but still counts as a watched video,
        // here from 4 to 5.
        EXPECT_EQ(AdsSave::currentIntroVideoAdPrizeIndex(), 2);
        EXPECT_EQ(AdsSave::videosWatchedSinceDailyKeys(), 5);
        // The time saved is the server's, as set above, so the next offer depends on the server's
        // day.
        EXPECT_EQ(VideoAdPrizeManager::GetLastTimeAVideoForKeysWasSeen(), DateTime(2026, 3, 11, 0, 30, 0));
        // The same day: the sequence's prize again, where it was.
        EXPECT_FALSE(Prizes().IsVideoForKeysAvailable());
        EXPECT_EQ(Prizes().GetVideoAdPrize()->prizeType, Type::Coins);
        // The payment has set the last keys time to 11 March. Without putting both times back to
        // 10 March, the next case would begin with its keys already taken.
        KeysSeenToday();
    }
}

// The keys prize is decided when the video ends: a new server day in between pays it.
TEST_F(VideoAdPrizeManagerTest, TheServerDayChangingDuringTheVideoPaysTheKeys) {
    EXPECT_EQ(Prizes().GetVideoAdPrize()->prizeType, Type::SuperMysteryBox);
    // The keys were last taken on 10 March at 08:00, only about sixteen hours earlier. It is the
    // change of calendar day that makes them due, not a full 24 hours.
    UserSave::SetLastKnownServerTime(DateTime(2026, 3, 11, 0, 0, 1));
    Prizes().GiveReward(Source::VideoAdPrizeHome);
    EXPECT_EQ(Queued().back()->rewardType, RewardType::keys);
    // The super mystery box that was shown first is not lost: the index still points at it.
    EXPECT_EQ(AdsSave::currentIntroVideoAdPrizeIndex(), 0);
}

// A keys prize shown but no longer due (the keys were taken on another device, say)
// gives way to the sequence's prize: the keys are not paid twice in one day.
TEST_F(VideoAdPrizeManagerTest, AKeysPrizeNoLongerDueGivesWayToTheSequence) {
    const VideoAdPrizePtr sequence = Prizes().GetVideoAdPrize();
    ASSERT_EQ(sequence->prizeType, Type::SuperMysteryBox);
    UserSave::SetLastKnownServerTime(DateTime(2026, 3, 11, 9, 0, 0));
    ASSERT_EQ(Prizes().GetVideoAdPrize()->prizeType, Type::DailyVideoPrize);
    UserSave::SetLastTimeAVideoForKeysWasSeen(DateTime(2026, 3, 11, 8, 0, 0));
    // The same object as before the keys prize came up, so offering the keys does not discard the
    // sequence's current prize.
    EXPECT_EQ(Prizes().GetVideoAdPrize(), sequence);
    Prizes().GiveReward(Source::VideoAdPrizeHome);
    EXPECT_EQ(Queued().back()->CelebrationRewardOrigin, Origin::SuperMysteryBox);
    EXPECT_EQ(AdsSave::currentIntroVideoAdPrizeIndex(), 1);
    // Still 08:00 and not the server's 09:00: paying a prize of the sequence must not touch the
    // time of the last keys.
    EXPECT_EQ(VideoAdPrizeManager::GetLastTimeAVideoForKeysWasSeen(), DateTime(2026, 3, 11, 8, 0, 0));
}

TEST_F(VideoAdPrizeManagerTest, ANewSaveIsDueTheKeysOnItsFirstServerDay) {
    UserSave::SetLastTimeAVideoForKeysWasSeen(DateTime::MinValue());
    EXPECT_TRUE(Prizes().IsVideoForKeysAvailable());
}

TEST_F(VideoAdPrizeManagerTest, TextForms) {
    // Coins and the daily keys carry their amount in the text. The sequence's own keys prize reads
    // plain "Keys", which keeps it apart from the daily "Keys_3".
    const std::vector<std::pair<VideoAdPrize, std::string>> cases = {
        {VideoAdPrize(Type::Coins, 1000), "Coins_1000"},
        {VideoAdPrize(Type::SuperMysteryBox, 1), "SuperMysteryBox"},
        {VideoAdPrize(Type::DailyVideoPrize, 3), "Keys_3"},
        {VideoAdPrize(Type::Keys, 1), "Keys"},
        {VideoAdPrize(Type::MiniMysteryBox, 1), "MiniMysteryBox"}};
    for (const auto& [prize, text] : cases)
        EXPECT_EQ(prize.AsString(), text);
}

TEST_F(VideoAdPrizeManagerTest, AnUnknownPrizeTypePaysNothing) {
    // The cast makes a value with no enumerator. GiveReward is called on the prize itself, so the
    // manager and its sequence take no part.
    VideoAdPrize odd(static_cast<Type>(9), 1);
    const size_t before = Queued().size();
    odd.GiveReward(Source::VideoAdPrizeHome);
    EXPECT_EQ(Queued().size(), before);
    EXPECT_TRUE(log->Contains("The prize type 9 was out of range, of the defined prizes"));
}

#ifndef RUNNER_RELEASE_BUILD
// A tester's forced prize type: only under the tester switch, a new prize of amount 1
// on every call, never kept as the current one.
TEST_F(VideoAdPrizeManagerTest, AForcedPrizeTypeStandsOutsideTheSequence) {
    struct Case {
        const char* name;
        bool testerSwitch;
        int32_t forcedType;
        Type expected;
    };
    const Case cases[] = {
        {"switch off: the sequence", false, static_cast<int32_t>(Type::Coins), Type::SuperMysteryBox},
        {"switch on, no type: the sequence", true, 0, Type::SuperMysteryBox},
        {"switch on, coins", true, static_cast<int32_t>(Type::Coins), Type::Coins},
        {"switch on, mystery box", true, static_cast<int32_t>(Type::MysteryBox), Type::MysteryBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsSave::SetCurrentIntroVideoAdPrizeIndex(0);
        VideoAdPrizeManager::DebugReload();
        Globals::DEBUG_ENABLE_GET_2_KEYS = c.testerSwitch;
        Globals::DEBUG_VIDEO_AD_PRIZE_TYPE = c.forcedType;
        const VideoAdPrizePtr first = Prizes().GetVideoAdPrize();
        EXPECT_EQ(first->prizeType, c.expected);
        // Also holds for forced coins, which are worth 1 and not the 1000 of the intro's coins.
        EXPECT_EQ(first->amount, 1);
        // The sequence stands at position 0, a super mystery box, so another expected type means
        // the prize was forced. A case that forces a super mystery box would break this test of
        // the type.
        const bool forced = c.expected != Type::SuperMysteryBox;
        EXPECT_EQ(Prizes().GetVideoAdPrize() == first, !forced) << "a forced prize is new on every call";
        Prizes().GiveReward(Source::VideoAdPrizeHome);
        EXPECT_EQ(AdsSave::currentIntroVideoAdPrizeIndex(), 1) << "paying moves the sequence on";
        // These globals outlive the test, so they are put back at the end of each case; otherwise
        // a forced type would reach the tests that run later.
        Globals::DEBUG_ENABLE_GET_2_KEYS = false;
        Globals::DEBUG_VIDEO_AD_PRIZE_TYPE = 0;
    }
}
#endif

} // namespace
