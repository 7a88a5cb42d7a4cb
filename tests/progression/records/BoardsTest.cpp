/*
 * Pins down the fixed catalogue of boards: the table keyed by id, the order of the collection and
 * the list of names. The size and range checks come first, then sample rows compared field by
 * field, then rules that run over the whole table. Adding a board therefore means changing the
 * counts here together with the data, and a new id has to continue the unbroken run of values.
 */
#include <boost/describe/enum_to_string.hpp>

#include <set>

#include "CatalogueTextFixture.h"

#include "progression/records/BoardThemeData.h"
#include "progression/records/Boards.h"

namespace {

using Info::Boards;
using Id = Boards::BoardId;
using UnlockType = PurchaseData::UnlockType;

// The id must be a declared member. For any other value the null fallback comes back, and a string
// cannot be built from it.
std::string NameOf(Id id) {
    return boost::describe::enum_to_string(id, static_cast<const char*>(nullptr));
}

class BoardsTest : public CatalogueTest {};

TEST_F(BoardsTest, EveryIdHasOneRecordInValueOrder) {
    const auto& data = Boards::boardData();
    ASSERT_EQ(data.size(), 104u);
    // Counting along while walking proves that the ids run from 0 to 103 without a gap and that
    // the table is sorted by value. The next value, 104, must throw.
    int32_t expected = 0;
    for (const auto& [id, board] : data)
        EXPECT_EQ(static_cast<int32_t>(id), expected++);
    EXPECT_THROW(data.at(static_cast<Id>(104)), std::out_of_range);
}

TEST_F(BoardsTest, TheCollectionOrderListsEveryIdOnce) {
    const auto& order = Boards::boardOrder();
    ASSERT_EQ(order.size(), 104u);
    // The set drops repeats, so 104 distinct entries that are all known to the table make the
    // order a complete rearrangement of it.
    EXPECT_EQ(std::set<Id>(order.begin(), order.end()).size(), 104u);
    for (Id id : order)
        EXPECT_TRUE(Boards::boardData().contains(id)) << NameOf(id);
    EXPECT_EQ(order.front(), Id::snowboard);
    EXPECT_EQ(order[6], Id::normal);
    EXPECT_EQ(order.back(), Id::monster);
}

TEST_F(BoardsTest, RowsCarryTheirPriceUnlockAndWindow) {
    // The smallest date stands for "no window" on boards without a time limit.
    const DateTime none = DateTime::MinValue();
    // Used as both start and end, which gives these rows a window of no length by default.
    const DateTime y2019(2019, 1, 1);
    struct Case {
        Id id;
        const char* model;
        UnlockType unlock;
        int32_t price;
        bool limited;
        DateTime start;
        DateTime end;
        bool isNew;
        const char* description;
        const char* limitedDescription;
    };
    // The price is stored whatever the unlock type: the InApp board still has 50000, and the
    // starboard is of type Coins at a price of 0. The ability text and the limited text are
    // separate fields, and monacoBoard01 fills both.
    const Case cases[] = {
        {Id::normal, "Hoverboard", UnlockType::AlwaysUnlocked, 0, false, none, none, false, "", ""},
        {Id::bouncer, "Jumpboard", UnlockType::Coins, 280000, false, none, none, false,
         "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", ""},
        {Id::starboard, "Starboard", UnlockType::Coins, 0, false, none, none, false, "", ""},
        {Id::gliderboard, "gliderboard", UnlockType::Coins, 360000, false, none, none, false,
         "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", ""},
        {Id::starterPackBoard01, "starterPackBoard01", UnlockType::Redirect, 0, false, none, none, false, "",
         "BOARD_DESCRIPTION_STARTER"},
        {Id::liberty, "Liberty", UnlockType::Coins, 50000, true, y2019, y2019, false, "", "BOARD_DESCRIPTION_NEW_YORK"},
        {Id::kitty, "Fortune", UnlockType::Coins, 50000, true, y2019, y2019, false, "", "BOARD_DESCRIPTION_TOKYO"},
        {Id::londonBoard01, "londonBoard01", UnlockType::Coins, 50000, true, y2019, y2019, false, "",
         "BOARD_DESCRIPTION_WINTER_HOLIDAY"},
        {Id::cherry, "Cherry", UnlockType::Coins, 50000, true, DateTime(2019, 12, 2), DateTime(2020, 2, 13), false, "",
         "BOARD_DESCRIPTION_SPECIAL"},
        {Id::buenosAiresBoard01, "buenosAiresBoard01", UnlockType::Coins, 50000, true, DateTime(2020, 4, 16),
         DateTime(2020, 5, 7), true, "", "BOARD_DESCRIPTION_BUENOS_AIRES"},
        {Id::rotoBoard, "rotoBoard", UnlockType::Keys, 20, true, DateTime(2020, 4, 16), DateTime(2020, 5, 7), true, "",
         "BOARD_DESCRIPTION_SPECIAL"},
        {Id::chicagoBoard02, "chicagoBoard02", UnlockType::InApp, 50000, true, y2019, y2019, false, "",
         "BOARD_DESCRIPTION_SPECIAL"},
        {Id::monacoBoard01, "monacoBoard01", UnlockType::Coins, 50000, true, y2019, y2019, false,
         "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "BOARD_DESCRIPTION_MONACO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.id));
        const Boards::Board& board = Boards::boardData().at(c.id);
        EXPECT_EQ(board.boardModelName, c.model);
        EXPECT_EQ(board.unlockType, c.unlock);
        EXPECT_EQ(board.price, c.price);
        EXPECT_EQ(board.hasOnlineTimeLimit, c.limited);
        EXPECT_EQ(board.defaultStartDate, c.start);
        EXPECT_EQ(board.defaultExpirationTime, c.end);
        EXPECT_EQ(board.isNewInThisUpdate, c.isNew);
        EXPECT_EQ(board.description, c.description);
        EXPECT_EQ(board.limitedDescription, c.limitedDescription);
    }
    EXPECT_EQ(Boards::boardData().at(Id::chick).tokenSprite2dName, "icon_hunt_item_big");
    // An absent sprite name is a null option, not an empty text.
    EXPECT_EQ(Boards::boardData().at(Id::normal).tokenSprite2dName, std::nullopt);
    const Boards::Board& halloween = Boards::boardData().at(Id::halloweenBoard01);
    // The override is set per platform, so the two flags may differ for one board.
    EXPECT_TRUE(halloween.overrideDynamicIapIdiOS);
    EXPECT_FALSE(halloween.overrideDynamicIapIdAndroid);
    EXPECT_EQ(halloween.dynamicIapId, "com.tessal.orvaneboard.halloweenBoard01v2");
}

TEST_F(BoardsTest, TableWideRulesHold) {
    int32_t alwaysUnlocked = 0, limited = 0;
    for (const auto& [id, board] : Boards::boardData()) {
        SCOPED_TRACE(NameOf(id));
        // The comparison adds 1 when it holds and 0 when it does not.
        alwaysUnlocked += board.unlockType == UnlockType::AlwaysUnlocked;
        limited += board.hasOnlineTimeLimit;
        if (!board.hasOnlineTimeLimit) {
            EXPECT_EQ(board.defaultStartDate, DateTime::MinValue());
            EXPECT_EQ(board.defaultExpirationTime, DateTime::MinValue());
        }
        // Limited boards from id 28 on must have a model named exactly like the id. Earlier ones
        // are exempt, such as kitty, whose model is "Fortune".
        if (static_cast<int32_t>(id) >= 28 && board.hasOnlineTimeLimit) {
            EXPECT_EQ(board.boardModelName, NameOf(id));
        }
    }
    // The sample rows show that this single board is normal. With 86 of 104 limited, 18 are left
    // without a window.
    EXPECT_EQ(alwaysUnlocked, 1);
    EXPECT_EQ(limited, 86);
}

TEST_F(BoardsTest, AllBoardNamesAreListedInValueOrder) {
    const std::vector<std::string> names = Boards::GetAllBoardNames();
    ASSERT_EQ(names.size(), 104u);
    EXPECT_EQ(names.front(), "normal");
    // A name's position equals the value of its id, so index 17 is the board with value 17.
    EXPECT_EQ(names[17], "theOutback");
    EXPECT_EQ(names.back(), "rotoBoard");
}

TEST_F(BoardsTest, ANewThemeRecordHasEveryFlagOff) {
    // A const object without an initialiser compiles only because the record sets its own
    // defaults.
    const Info::BoardThemeData data;
    EXPECT_FALSE(data.isOwned || data.isActive || data.hasBeenSeen);
}

} // namespace
