/*
 * Checks how compact text values from old player data are decoded and put into the current save.
 * LegacyText functions return maps, while many MigrationSave functions write straight into the
 * static InventorySave fields. Tests therefore seed those fields first, to show whether a
 * migration adds to them, replaces them or leaves them alone. The tables also pin down what
 * happens to bad pieces, and this differs between formats: some skip one piece, some reject the
 * whole text and some throw.
 */
#include <string>
#include <vector>

#include "MigrationTestSupport.h"

#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/migration/LegacyText.h"
#include "storage/save/migration/MigrationSave.h"

namespace {

using Data::Migration::LegacyText;
using Data::Migration::MigrationSave;
using Info::Boards;
using Theme = HoverboardThemes::ThemeIdentifier;
using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardType;

class MigrationSaveTest : public MigrationTest {
protected:
    void SetUp() override {
        MigrationTest::SetUp();
        SaveManager::Init();
    }
};

// The text is a flat list of name,flag pairs. Old names are mapped to current ones, here fortune
// to kitty and miaminewboard to flamingo, and the result is appended to the boards already
// unlocked.
TEST_F(MigrationSaveTest, BoardsTakeTheRenamedBoardsAndOnlyTrueFlags) {
    struct Case {
        const char* text;
        std::vector<Boards::BoardId> added;
    };
    // Once renamed, two pairs can mean the same board, and the later flag wins:
    // "fortune,True,kitty,False" unlocks nothing, while "miami,False,miami,True" unlocks miami.
    // Case is ignored in names and flags, a last name without a flag is dropped, and "yes" does
    // not count as true.
    const Case cases[] = {
        {"", {}},
        {"fortune,True,kitty,False", {}},
        {"fortune,True", {Boards::BoardId::kitty}},
        {"miaminewboard,True,miami,True", {Boards::BoardId::flamingo, Boards::BoardId::miami}},
        {"miaminewboard,True,flamingo,False", {}},
        {"miami,False,miami,True,starboard,tRUE,Miami,True,starboard",
         {Boards::BoardId::miami, Boards::BoardId::starboard}},
        {"miami,yes", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from one owned board shows that the migration adds to the list. It also stops
        // boards from the previous case carrying over.
        InventorySave::unlockedBoards() = {Boards::BoardId::normal};
        MigrationSave::MigrateBoards(c.text);
        std::vector<Boards::BoardId> expected{Boards::BoardId::normal};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        // Compares whole vectors, so the order matters and a board unlocked twice would fail.
        EXPECT_EQ(InventorySave::unlockedBoards(), expected);
    }
}

// Boards are separated by semicolons, themes by commas, and each theme carries three flags after
// the hash: owned, active and seen.
TEST_F(MigrationSaveTest, BoardThemeCustomisationTable) {
    using ThemeFlags = std::tuple<Theme, bool, bool, bool>;
    struct Case {
        const char* text;
        std::vector<std::pair<Boards::BoardId, std::vector<ThemeFlags>>> boards;
        const char* logged; // nullptr: nothing logged
    };
    // Board names and flags ignore case, but theme names do not: STARBOARD is accepted and
    // miamitheme1 is not. A theme with two flags is left out while its board stays with an empty
    // map, whereas an unreadable flag such as "maybe" drops the board. If a board appears twice,
    // the first entry stands, and a bad board does not stop the others from loading.
    const Case cases[] = {
        {"", {}, nullptr},
        {"starboard=starboardTheme01#True:True:True,starboardTheme02#True:False:True;miami=miamiTheme1#False:False:"
         "True",
         {{Boards::BoardId::starboard,
           {{Theme::starboardTheme01, true, true, true}, {Theme::starboardTheme02, true, false, true}}},
          {Boards::BoardId::miami, {{Theme::miamiTheme1, false, false, true}}}},
         nullptr},
        {"STARBOARD=starboardTheme01#true:false:false",
         {{Boards::BoardId::starboard, {{Theme::starboardTheme01, true, false, false}}}},
         nullptr},
        {"starboard=starboardTheme01#True:True",
         {{Boards::BoardId::starboard, {}}},
         "Incorrect number of values for a specific theme."},
        {"starboard=starboardTheme01#True:True:True,starboardTheme02#True:True:True,starboardTheme01#True:True:True",
         {},
         "Incorrect number of themes for a specific board."},
        {"nosuchboard=starboardTheme01#True:True:True;miami=miamiTheme1#True:True:True",
         {{Boards::BoardId::miami, {{Theme::miamiTheme1, true, true, true}}}},
         "HoverboardCustomizationData parse failed for item ERROR = "},
        {"miami=miamiTheme1#True:maybe:True", {}, "HoverboardCustomizationData parse failed for item ERROR = "},
        {"miami=miamiTheme1", {}, "HoverboardCustomizationData parse failed for item ERROR = "},
        {"miami=miamitheme1#True:True:True", {}, "HoverboardCustomizationData parse failed for item ERROR = "},
        {"miami=miamiTheme1#True:True:True;miami=miamiTheme1#False:False:False",
         {{Boards::BoardId::miami, {{Theme::miamiTheme1, true, true, true}}}},
         "HoverboardCustomizationData parse failed for item ERROR = "},
        {"miami", {}, "HoverboardCustomizationData parse failed for item ERROR = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log->Clear();
        // This entry is in none of the expected results, so the size check below proves that the
        // old map is replaced. That holds for an empty text as well.
        InventorySave::boardThemeData()[Boards::BoardId::normal] = {};
        MigrationSave::MigrateBoardThemeData(c.text);
        const auto& saved = InventorySave::boardThemeData();
        ASSERT_EQ(saved.size(), c.boards.size());
        for (const auto& [board, themes] : c.boards) {
            ASSERT_TRUE(saved.contains(board));
            const auto& map = saved.at(board);
            ASSERT_EQ(map.size(), themes.size());
            for (const auto& [theme, owned, active, seen] : themes) {
                ASSERT_TRUE(map.contains(theme));
                EXPECT_EQ(map.at(theme).isOwned, owned);
                EXPECT_EQ(map.at(theme).isActive, active);
                EXPECT_EQ(map.at(theme).hasBeenSeen, seen);
            }
        }
        if (c.logged)
            EXPECT_TRUE(log->Contains(c.logged));
        else
            EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    }
}

// Each entry is name:collected:progress. The names in the text are ignored, and a single entry
// with the wrong number of fields rejects the whole list.
TEST_F(MigrationSaveTest, PlaceholderFriendsTable) {
    struct Case {
        std::string text;
        bool accepted;
        std::vector<std::pair<bool, int32_t>> dummies;
    };
    std::string thirteen, fourteen;
    // Builds lists of 13 and 14 entries, "N:False:0;N:False:1" and so on. The last entry goes into
    // the longer list alone, so the two differ just in length.
    for (int i = 0; i < 14; ++i) {
        const std::string entry = "N:False:" + std::to_string(i);
        if (i < 13) thirteen += (i ? ";" : "") + entry;
        fourteen += (i ? ";" : "") + entry;
    }
    // Progress above 25 comes back lowered by 25: 30 becomes 5 and 26 becomes 1, while 25 and 24
    // are unchanged. The trailing semicolon in "A:True:30;" makes an empty second entry, which
    // rejects the text.
    const Case cases[] = {
        {"", false, {}},
        {"DUMMY_FRIEND_NAME_1:False:24", true, {{false, 24}}},
        {"A:True:30;B:false:25;C:FALSE:26", true, {{true, 5}, {false, 25}, {false, 1}}},
        {"A:True:30;", false, {}},
        {"A:True", false, {}},
        {"A:True:1:2", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = MigrationSave::ParseDummyData(c.text);
        ASSERT_EQ(parsed.has_value(), c.accepted);
        if (!parsed) continue;
        ASSERT_EQ(parsed->size(), c.dummies.size());
        for (size_t i = 0; i < c.dummies.size(); ++i) {
            EXPECT_EQ((*parsed)[i].hasBeenCollected, c.dummies[i].first);
            EXPECT_EQ((*parsed)[i].fakeProgress, c.dummies[i].second);
            EXPECT_EQ((*parsed)[i].name, "");
        }
    }
    // A wrong field count gives an empty result, but a flag or number that cannot be read throws.
    // Callers have to be ready for both.
    EXPECT_THROW(MigrationSave::ParseDummyData("A:maybe:3"), std::exception);
    EXPECT_THROW(MigrationSave::ParseDummyData("A:True:x"), std::exception);

    // Thirteen keep no names; a full crew of fourteen takes the default names in order.
    auto partial = MigrationSave::ParseDummyData(thirteen);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->size(), 13u);
    EXPECT_EQ(partial->front().name, "");
    auto full = MigrationSave::ParseDummyData(fourteen);
    ASSERT_TRUE(full);
    // The text calls each entry N, so matching names here can only have come from the default
    // list, taken by position.
    const auto defaults = CollectCoinsDummyData::GetDefaultDummyList();
    for (size_t i = 0; i < defaults.size(); ++i)
        EXPECT_EQ((*full)[i].name, defaults[i].name);
}

// Values are kept as plain text, so "abc" is accepted. A repeated id takes the last value, while
// unknown ids, ids in the wrong case and pieces without an equals sign are skipped.
TEST_F(MigrationSaveTest, EarnCurrencyPairs) {
    struct Case {
        const char* text;
        std::vector<std::pair<EarnCoinsData::Id, std::string>> offers;
    };
    const Case cases[] = {
        {"", {}},
        {"Review=1.52.0;FacebookLogin=1.52.0",
         {{EarnCoinsData::Id::Review, "1.52.0"}, {EarnCoinsData::Id::FacebookLogin, "1.52.0"}}},
        {"Review=abc;Unknown=1", {{EarnCoinsData::Id::Review, "abc"}}},
        {"Review=1;Review=2", {{EarnCoinsData::Id::Review, "2"}}},
        {"review=1;Review", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto offers = MigrationSave::MigrateEarnCurrencyData(c.text);
        // The size is compared first, because the loop looks up expected ids and would not notice
        // an extra one.
        ASSERT_EQ(offers.size(), c.offers.size());
        for (const auto& [id, value] : c.offers)
            EXPECT_EQ(offers.at(id), value);
    }
}

TEST_F(MigrationSaveTest, AwardProgressFieldsTable) {
    {
        // Here the sixth field is a plain number and becomes the offset. The migrated flag then
        // stays false although the seventh field says True, and the empty fifth field gives the
        // minimum date.
        auto r = MigrationSave::ParseAwardProgress("Gold,Finished,Gold,Finished,,5,True");
        EXPECT_EQ(r->activeTierType, AwardTierType::Gold);
        EXPECT_EQ(r->currentProgressAwardState, AwardState::Finished);
        EXPECT_EQ(r->offset, 5);
        EXPECT_EQ(r->lastActiveStateChangeDateTime, DateTime::MinValue());
        EXPECT_FALSE(r->hasMigratedToUseStatOffset);
        EXPECT_TRUE(r->statOffset.empty());
    }
    {
        // Here the sixth field holds stat#value pairs joined by percent signs. They fill the stat
        // map, the plain offset stays at -1, and this time the seventh field is honoured. Names
        // are matched without regard to case.
        auto r = MigrationSave::ParseAwardProgress(
            "bronze,inprogress,SILVER,Collectible,2016-03-01 10:00:00,KeysCollected#12%mysteryboxesopened#3,True");
        EXPECT_EQ(r->activeTierType, AwardTierType::Bronze);
        EXPECT_EQ(r->currentActiveAwardState, AwardState::InProgress);
        EXPECT_EQ(r->progressTierType, AwardTierType::Silver);
        EXPECT_EQ(r->lastActiveStateChangeDateTime, DateTime(2016, 3, 1, 10, 0, 0));
        EXPECT_EQ(r->offset, -1);
        ASSERT_EQ(r->statOffset.size(), 2u);
        EXPECT_EQ(r->statOffset.at(Stat::KeysCollected), 12);
        EXPECT_EQ(r->statOffset.at(Stat::MysteryBoxesOpened), 3);
        EXPECT_TRUE(r->hasMigratedToUseStatOffset);
    }
    // Exactly five fields keep offset -1; anything bad gives the default record.
    const char* defaults[] = {"Gold,Finished,Gold", "Platinum,Finished,Gold,Finished,",
                              "Gold,Finished,Gold,Finished,,KeysCollected12", "Gold,Finished,Gold,Finished,,NoStat#1",
                              "Gold,Finished,Gold,Finished,,KeysCollected#1,maybe"};
    for (const char* text : defaults) {
        SCOPED_TRACE(text);
        auto r = MigrationSave::ParseAwardProgress(text);
        // Most of these texts begin with a valid Gold, so None shows that a later error discards
        // the fields already read and no half-filled record is returned.
        EXPECT_EQ(r->activeTierType, AwardTierType::None);
        EXPECT_EQ(r->offset, -1);
        EXPECT_TRUE(r->statOffset.empty());
    }
    // The closing comma counts: it makes an empty fifth field, the date, and brings the text up to
    // the five fields needed.
    auto five = MigrationSave::ParseAwardProgress("Gold,Finished,Silver,InProgress,");
    EXPECT_EQ(five->progressTierType, AwardTierType::Silver);
    EXPECT_EQ(five->offset, -1);

    // The award id matches in either case, and the first entry for an id wins: the offset of 5
    // survives the later Bronze entry. This is the reverse of the earn currency pairs, where the
    // last one wins. The unknown id and the piece without an equals sign are skipped.
    const auto awards = MigrationSave::MigrateAwardProgress(
        "collect_old_trophy_items_mb=Gold,Finished,Gold,Finished,,5;NoAward=Gold,Finished,Gold,Finished,;"
        "COLLECT_OLD_TROPHY_ITEMS_MB=Bronze,Finished,Gold,Finished,;broken");
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards.at(AwardId::COLLECT_OLD_TROPHY_ITEMS_MB)->offset, 5);
}

TEST_F(MigrationSaveTest, CharactersTakeTokensAndUnlockAtTheirPrice) {
    // Find a token character and its price in the catalogue.
    Characters::CharacterId tokenCharacter{};
    int32_t price = 0;
    // Searching the catalogue keeps the test valid when characters or prices change. The price
    // must be above zero so that one token less is still a sensible count.
    for (const auto& [id, model] : Characters::characterData())
        if (model.unlockType == PurchaseData::UnlockType::Tokens && model.Price > 0) {
            tokenCharacter = id;
            price = model.Price;
            break;
        }
    ASSERT_GT(price, 0);
    // The token list is addressed by the numeric value of the character id, so this is the
    // character's position in it.
    const auto index = static_cast<size_t>(tokenCharacter);

    // An empty list still gives the token character an entry with count 0, and slick is the one
    // character unlocked.
    MigrationSave::MigrateCharacters({});
    EXPECT_EQ(InventorySave::collectedCharacterTokens().at(tokenCharacter), 0);
    EXPECT_EQ(InventorySave::unlockedCharacters(),
              std::vector<Characters::CharacterId>{Characters::CharacterId::slick});
    for (const auto& [id, count] : InventorySave::collectedCharacterTokens())
        EXPECT_EQ(Characters::characterData().at(id).unlockType, PurchaseData::UnlockType::Tokens);

    // The list is just long enough to reach the chosen character; the slots before it hold -1.
    std::vector<int32_t> tokens(index + 1, -1);
    // One token short of the price: the count is stored, but the character must remain locked.
    tokens[index] = price - 1;
    MigrationSave::MigrateCharacters(tokens);
    EXPECT_EQ(InventorySave::collectedCharacterTokens().at(tokenCharacter), price - 1);
    EXPECT_EQ(std::count(InventorySave::unlockedCharacters().begin(), InventorySave::unlockedCharacters().end(),
                         tokenCharacter),
              0);
    tokens[index] = price;
    // Exactly the price is enough to unlock. The second call has the same input and must not add
    // the character again, so the count below stays at 1.
    MigrationSave::MigrateCharacters(tokens);
    MigrationSave::MigrateCharacters(tokens);
    EXPECT_EQ(std::count(InventorySave::unlockedCharacters().begin(), InventorySave::unlockedCharacters().end(),
                         tokenCharacter),
              1);
}

// Rewards are written with their own ToString and joined by semicolons, so the test follows the
// current record format without spelling it out.
TEST_F(MigrationSaveTest, PendingRewardsKeepTheirThemesAndSkipWhatReadsAsNoReward) {
    CelebrationReward coins;
    coins.rewardType = CelebrationRewardType::coins;
    coins.amount = 500;
    coins.Uid = 11;
    CelebrationReward board;
    board.rewardType = CelebrationRewardType::specialBoard;
    board.Uid = 12;
    board.bundledThemes = {Theme::starboardTheme01, Theme::starboardTheme02};
    // A piece without a field separator continues the themes of the record before it.
    const std::string text = "garbage;" + coins.ToString() + ";;" + board.ToString() + ";1,2,3";
    // This blank reward has to disappear: the migration replaces the pending list, leaving the two
    // decoded rewards.
    InventorySave::pendingRewards().push_back(std::make_shared<CelebrationReward>());

    MigrationSave::MigratePendingRewards(text);
    const auto& pending = InventorySave::pendingRewards();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]->Uid, 11);
    EXPECT_EQ(pending[0]->amount, 500);
    EXPECT_EQ(pending[1]->Uid, 12);
    EXPECT_EQ(pending[1]->bundledThemes, board.bundledThemes);

    // An empty text leaves the list untouched, unlike the board themes, where it clears the map.
    MigrationSave::MigratePendingRewards("");
    EXPECT_EQ(InventorySave::pendingRewards().size(), 2u);
}

TEST_F(MigrationSaveTest, UnlockedOutfitsReplaceTheField) {
    // The entry for dusk is absent from the text, so a final size of 2 shows that the old outfits
    // were discarded and not merged.
    InventorySave::unlockedOutfits()[Characters::CharacterId::dusk] = {1};
    MigrationSave::MigrateUnlockedOutfits(
        LegacyText::convertStringToEnumIntArrayDictionary<Characters::CharacterId>("slick-0,2;rivet-1"));
    const auto& outfits = InventorySave::unlockedOutfits();
    ASSERT_EQ(outfits.size(), 2u);
    EXPECT_EQ(outfits.at(Characters::CharacterId::slick), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(outfits.at(Characters::CharacterId::rivet), (std::vector<int32_t>{1}));
}

// Covers the decoders shared by several migrations. In these lists a later entry for the same key
// replaces the earlier one, and a last key without a value is dropped.
TEST_F(MigrationSaveTest, CompactListDecodersTable) {
    using C = Characters::CharacterId;
    // Rivet and rivet are the same key, so 3 replaces 1. The pair with x is dropped and logged,
    // and the final dusk has no value to read.
    const auto ints = LegacyText::convertStringToEnumIntDictionary<C>("slick,2,Rivet,1,dusk,x,rivet,3,dusk");
    EXPECT_EQ(ints.size(), 2u);
    EXPECT_EQ(ints.at(C::slick), 2);
    EXPECT_EQ(ints.at(C::rivet), 3);
    EXPECT_TRUE(log->Contains("GlobalDebug: Source string could not parse int"));

    // "1" is not accepted as a flag, so dusk is left out and a message is logged.
    const auto flags = LegacyText::convertStringToEnumBoolDictionary<C>("slick,True,dusk,1,rivet,false");
    EXPECT_EQ(flags.size(), 2u);
    EXPECT_TRUE(flags.at(C::slick));
    EXPECT_FALSE(flags.at(C::rivet));
    EXPECT_TRUE(log->Contains("GlobalDebug: Source string could not parse bool"));

    // The second slick entry replaces the whole array, giving {5} and not a joined list. Entries
    // without exactly one dash, and unknown names, are skipped.
    const auto arrays =
        LegacyText::convertStringToEnumIntArrayDictionary<C>(";slick-0,x,2;dusk;rivet-1-2;nobody-1;slick-5");
    EXPECT_EQ(arrays.size(), 1u);
    EXPECT_EQ(arrays.at(C::slick), (std::vector<int32_t>{5}));
    // Inside an array an unreadable number becomes 0 and keeps its place, giving {0, 0, 2}.
    // Dropping it would shift the later positions.
    const auto withBad = LegacyText::convertStringToEnumIntArrayDictionary<C>("slick-0,x,2");
    EXPECT_EQ(withBad.at(C::slick), (std::vector<int32_t>{0, 0, 2}));

    const auto texts = LegacyText::convertStringToStringStringDictionary("a,1,b,2,a,3,c");
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.at("a"), "3");
}

// Both setters take the complete map, and a type missing from it reads as 0 afterwards instead of
// keeping an earlier or default amount.
TEST_F(MigrationSaveTest, PowerupAndUpgradeMapsAreReplacedWhole) {
    MigrationSave::SetPowerups({{UpgradeType::headstart2000, 5}, {UpgradeType::mysterybox, 1}});
    EXPECT_EQ(MigrationSave::cloud().powerups,
              (OrderedMap<UpgradeType, int32_t>{{UpgradeType::headstart2000, 5}, {UpgradeType::mysterybox, 1}}));
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), 0);

    MigrationSave::SetUpgrades({{UpgradeType::jetpack, 4}});
    EXPECT_EQ(InventorySave::upgrades(), (OrderedMap<UpgradeType, int32_t>{{UpgradeType::jetpack, 4}}));
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::coinmagnet), 0);
    // A later grant of a type that dropped out applies.
    InventorySave::IncreaseTier(UpgradeType::coinmagnet);
    EXPECT_EQ(InventorySave::GetTier(UpgradeType::coinmagnet), 1);
}

} // namespace
