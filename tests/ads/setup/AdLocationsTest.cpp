/*
 * Pins down the two fixed tables of ad identifiers, locations and cache slots, by id, type and
 * order. Both hand out pointers to their entries, and the tests compare those pointers, so the
 * identity of an entry is checked along with its text. The last test covers the step from a
 * position in a list of cache ids to the slot it stands for, with the undetermined slot as the
 * answer where there is none.
 */
#include "ads/setup/AdLocations.h"
#include "ads/setup/AdCacheSlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Ads::AdCacheSlotInfo;
using Tessal::Common::Ads::AdLocationInfo;

// Serves both tables, since either kind of entry has an id. The comparison is exact and
// case-sensitive, the first match wins, and null means that there is none.
template <class Info>
const Info* FindById(const std::vector<const Info*>& all, const std::string& id) {
    auto it = std::find_if(all.begin(), all.end(), [&](const Info* info) { return info->id == id; });
    return it == all.end() ? nullptr : *it;
}

TEST(AdLocationsTest, EveryLocationHasItsIdAndTypeInTableOrder) {
    struct Case {
        const AdLocationInfo* location;
        const char* id;
        AdType type;
    };
    // Row i is compared with entry i of the table, so a new location needs its row at the same
    // position. The ids are written out because they do not always follow the accessor's name:
    // GAMEOVER_DOUBLE_COINS_VIDEOS has the id "double_coins_videos".
    const std::vector<Case> cases = {
        {AdLocations::UNDETERMINED_LOCATION(), "undetermined", AdType::Interstitial},
        {AdLocations::HOME_INTERSTITIALS(), "home_interstitials", AdType::Interstitial},
        {AdLocations::HOME_VIDEOS(), "home_videos", AdType::Video},
        {AdLocations::GAME_OVER_INTERSTITIALS(), "game_over_interstitials", AdType::Interstitial},
        {AdLocations::EARN_COINS_VIDEOS(), "earn_coins_videos", AdType::Video},
        {AdLocations::DOUBLE_UP_VIDEOS(), "double_up_videos", AdType::Video},
        {AdLocations::WORDY_WEEKEND_VIDEOS(), "wordy_weekend_videos", AdType::Video},
        {AdLocations::BOARD_BUTTON_VIDEOS(), "board_button_videos", AdType::Video},
        {AdLocations::REVIVAL_VIDEOS(), "revival_videos", AdType::Video},
        {AdLocations::GAMEOVER_DOUBLE_COINS_VIDEOS(), "double_coins_videos", AdType::Video},
        {AdLocations::HOVERBOARD_POPUP_VIDEOS(), "hoverboard_popup_videos", AdType::Video},
        {AdLocations::HOVERBOARD_FREE_VIDEOS(), "hoverboard_free_videos", AdType::Video},
        {AdLocations::HOVERBOARD_RUN_VIDEOS(), "hoverboard_run_videos", AdType::Video},
        {AdLocations::SKIP_MISSION_PAUSE_VIDEOS(), "skip_mission_pause_videos", AdType::Video},
        {AdLocations::SKIP_MISSION_TOUR_VIDEOS(), "skip_mission_tour_videos", AdType::Video},
        {AdLocations::FREE_COINS_FREE_VIDEOS(), "free_coins_free_videos", AdType::Video},
        {AdLocations::FREE_COINS_POPUP_VIDEOS(), "free_coins_popup_videos", AdType::Video},
        {AdLocations::HEADSTART_FREE_VIDEOS(), "headstart_free_videos", AdType::Video},
        {AdLocations::HEADSTART_RUN_VIDEOS(), "headstart_run_videos", AdType::Video},
        {AdLocations::SCOREBOOSTER_FREE_VIDEOS(), "scorebooster_free_videos", AdType::Video},
        {AdLocations::SCOREBOOSTER_RUN_VIDEOS(), "scorebooster_run_videos", AdType::Video},
        {AdLocations::BIRTHDAY_BOARD_VIDEO(), "birthday_board_video", AdType::Video},
        {AdLocations::WELCOME_BACK_VIDEOS(), "welcome_back_videos", AdType::Video},
    };
    const std::vector<const AdLocationInfo*>& all = AdLocations::adLocations();
    // Stops the test on a difference in length; the loop indexes both lists with one counter and
    // could otherwise read past the end of the shorter table.
    ASSERT_EQ(all.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        // Compares pointers: the accessor and the table must give the same object, not two with
        // equal contents.
        EXPECT_EQ(all[i], cases[i].location);
        EXPECT_EQ(cases[i].location->id, cases[i].id);
        EXPECT_EQ(cases[i].location->adType, cases[i].type);
    }
}

TEST(AdLocationsTest, SlotsAreTheFourPoolsInOrderAndDistinctFromLocationsOfTheSameId) {
    const std::vector<const AdCacheSlotInfo*>& all = AdCacheSlots::adCacheSlots();
    // Has to stop the test when it fails, because the four entries are indexed directly below.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], AdCacheSlots::UNDETERMINED_SLOT());
    EXPECT_EQ(all[1], AdCacheSlots::POOL1_VIDEOS());
    EXPECT_EQ(all[2], AdCacheSlots::POOL2_VIDEOS());
    EXPECT_EQ(all[3], AdCacheSlots::POOL1_INTERSTITIALS());
    EXPECT_EQ(AdCacheSlots::UNDETERMINED_SLOT()->id, "undetermined");
    EXPECT_EQ(AdCacheSlots::UNDETERMINED_SLOT()->adType, AdType::Interstitial);
    EXPECT_EQ(AdCacheSlots::POOL1_VIDEOS()->id, "pool1_videos");
    EXPECT_EQ(AdCacheSlots::POOL2_VIDEOS()->id, "pool2_videos");
    EXPECT_EQ(AdCacheSlots::POOL2_VIDEOS()->adType, AdType::Video);
    // The accessor speaks of pool 1, but the id is "home_interstitials", the same text as that of
    // a location. An id alone therefore does not tell which table it belongs to.
    EXPECT_EQ(AdCacheSlots::POOL1_INTERSTITIALS()->id, "home_interstitials");
    EXPECT_EQ(AdCacheSlots::POOL1_INTERSTITIALS()->adType, AdType::Interstitial);
    // Same id text, different objects of different tables.
    EXPECT_NE(static_cast<const void*>(AdCacheSlots::POOL1_INTERSTITIALS()),
              static_cast<const void*>(AdLocations::HOME_INTERSTITIALS()));
    // The same entry on every read.
    EXPECT_EQ(AdCacheSlots::POOL1_VIDEOS(), AdCacheSlots::adCacheSlots()[1]);
}

TEST(AdLocationsTest, IdsAreLookedUpExactly) {
    // "undetermined" exists in both tables, so the table that is searched decides which entry
    // comes back.
    EXPECT_EQ(FindById(AdLocations::adLocations(), "undetermined"), AdLocations::UNDETERMINED_LOCATION());
    EXPECT_EQ(FindById(AdCacheSlots::adCacheSlots(), "undetermined"), AdCacheSlots::UNDETERMINED_SLOT());
    // Only the case of the letters differs from "home_videos", and that is enough to find nothing.
    EXPECT_EQ(FindById(AdLocations::adLocations(), "Home_Videos"), nullptr);
    EXPECT_EQ(FindById(AdCacheSlots::adCacheSlots(), "POOL1_VIDEOS"), nullptr);
    // insert() reports false in `second` for an id already in the set, so a repeated id among the
    // locations fails here and is printed.
    std::set<std::string> ids;
    for (const AdLocationInfo* location : AdLocations::adLocations())
        EXPECT_TRUE(ids.insert(location->id).second) << location->id;
}

TEST(AdLocationsTest, AnIndexOfACacheIdListStandsForItsSlot) {
    struct Case {
        AdType type;
        size_t index;
        const AdCacheSlotInfo* slot;
    };
    // Videos have two slots, so 2 is the first index past the end and 7 lies further out;
    // interstitials have one. A type with no enumerator, 5 here, gets the undetermined slot even
    // at index 0. The result is a slot in each case, never null.
    const std::vector<Case> cases = {
        {AdType::Video, 0, AdCacheSlots::POOL1_VIDEOS()},
        {AdType::Video, 1, AdCacheSlots::POOL2_VIDEOS()},
        {AdType::Video, 2, AdCacheSlots::UNDETERMINED_SLOT()},
        {AdType::Video, 7, AdCacheSlots::UNDETERMINED_SLOT()},
        {AdType::Interstitial, 0, AdCacheSlots::POOL1_INTERSTITIALS()},
        {AdType::Interstitial, 1, AdCacheSlots::UNDETERMINED_SLOT()},
        {static_cast<AdType>(5), 0, AdCacheSlots::UNDETERMINED_SLOT()},
    };
    for (const Case& c : cases) {
        // The type is printed as a number, since one of the cases has no enumerator to name.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " #" << c.index);
        EXPECT_EQ(AdCacheSlots::GetCacheSlotForIndex(c.type, c.index), c.slot);
    }
}

} // namespace
