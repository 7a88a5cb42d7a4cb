// The daily word's banners as the player sees them over the front screen: one for
// each letter picked up, then the completed word's with its reward.
#include "events/wordhunt/WordHuntManager.h"

#include "storage/save/services/EventsSave.h"
#include "ui/framework/SlideInTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines_ = std::vector<std::string>;

class DailyWordBannerTest : public SlideInTest {
protected:
    void SetUp() override {
        SlideInTest::SetUp();
        WordHuntManager::ResetForTests();
    }
    void TearDown() override {
        WordHuntManager::ResetForTests();
        SlideInTest::TearDown();
    }
    // The banners shown one after another until none is left, each by its lines.
    std::vector<Lines_> Banners() {
        std::vector<Lines_> banners;
        for (int i = 0; i < 6 && Showing(); ++i) {
            banners.push_back(Lines());
            Seconds(4.1);
        }
        return banners;
    }
};

TEST_F(DailyWordBannerTest, AWordCompletedOnACoinDayShowsTheCoinsPaidOnItsBanner) {
    // The third day in a row pays coins.
    EventsSave::SetWordHuntDailyWord("GO");
    EventsSave::SetWordHuntUnlockedMask(IntMask(0));
    EventsSave::SetWordHuntPayedOut(false);
    EventsSave::SetWordHuntLastPayoutDayOfYear(364);
    EventsSave::SetWordHuntWordsInRow(2);
    EventsSave::SetWordHuntExpireTime(DateTime(2026, 12, 31, 0, 0, 0, DateTimeKind::Utc));
    const WordHuntManager::WordHuntReward reward = WordHuntManager::GetRewardForDay(2);
    ASSERT_EQ(reward.type, WordHuntManager::WordHuntRewardType::Coins);
    WordHuntManager::instance().PickedupLetter('G');
    WordHuntManager::instance().PickedupLetter('O');
    ASSERT_TRUE(EventsSave::wordHuntPayedOut());
    const std::vector<Lines_> banners = Banners();
    ASSERT_EQ(banners.size(), 3u) << "a banner for each letter, then the word's";
    EXPECT_EQ(banners.back(), (Lines_{"DAILY_CHALLENGE_COMPLETE", std::to_string(reward.coins)}));
}

} // namespace
