/*
 * Checks the comma-separated text form of a celebration reward in both directions, together with
 * the reset that reading relies on. Several tests write a fully set record, read that text or a
 * shortened copy of it into another record, and compare the fields. A read starts from a reset,
 * fills the fields in groups as far as the text reaches, and on a part it cannot convert logs an
 * error and resets again. A reset leaves some fields alone, so the tests choose what the target
 * holds beforehand to tell read, reset and kept values apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Debug.h"
#include "progression/records/CelebrationReward.h"

namespace {

using namespace UI::Screens::RewardManagement;
using Theme = HoverboardThemes::ThemeIdentifier;
using Characters_ = Characters;

// The 22 parts of a newly constructed record. The text ends in a comma, so its last part, the
// theme list, is empty, and a test can append themes directly to it.
constexpr const char* kFreshText = "Notset,_notset,0,slick,0,normal,diamond,_notset,0,None,,1,0,0,None,0,,None,-1,,,";
constexpr const char* kReadError = "The string could not be converted to a reward!";

// Not the same as a newly constructed record: the reset leaves week number 1 and an empty title,
// where construction gives 0 and no title.
CelebrationReward ResetRecord() {
    CelebrationReward reward;
    reward.ResetToDefaultValues();
    return reward;
}

// Everything set away from its defaults, with two themes.
CelebrationReward FullRecord() {
    CelebrationReward reward;
    reward.CelebrationRewardOrigin = CelebrationRewardOrigin::WeeklyChallengeSuperMysteryBox;
    reward.rewardType = CelebrationRewardType::boardBundle;
    reward.amount = -25;
    reward.characterId = Characters_::CharacterId::hangzhouCharacter01;
    reward.characterOutfitIndex = 2;
    reward.boardId = Info::Boards::BoardId::rotoBoard;
    reward.trophyType = Info::Trophies::Trophy::tapeBlack;
    reward.upgradeType = UpgradeType::characterLetter;
    // Needs more than 32 bits, as does varnokAnalyticsSourceId below, so a narrowing on the way
    // out or back in would show as a changed value.
    reward.Uid = 638000000000000123;
    reward.awardTierType = AwardTierType::Diamond;
    reward.awardTitle = "Jet setter";
    reward.rank = 3;
    reward.score = 123456;
    reward.weekNumber = 42;
    reward.boardPower = BoardAbility::Teleport;
    reward.characterEventCompleted = 7;
    reward.description = "ROBERTO";
    reward.bundledThemes = {Theme::julyBoardTheme01, Theme::beijingBoard02Theme02};
    reward.tessalAnalyticsSourceId = "store_bundle";
    reward.varnokAnalyticsSource = Info::ObtainableItemSource::PromotionCode;
    reward.varnokAnalyticsSourceId = -9000000000;
    reward.varnokAnalyticsSourceMetaOrNull = "meta";
    return reward;
}

// Leaves out unlockItemSource, which has no part in the text; tests that care about it check it
// themselves. EXPECT rather than ASSERT lets one run report all the differing fields.
void ExpectSameReadFields(const CelebrationReward& a, const CelebrationReward& b) {
    EXPECT_EQ(a.CelebrationRewardOrigin, b.CelebrationRewardOrigin);
    EXPECT_EQ(a.rewardType, b.rewardType);
    EXPECT_EQ(a.amount, b.amount);
    EXPECT_EQ(a.characterId, b.characterId);
    EXPECT_EQ(a.characterOutfitIndex, b.characterOutfitIndex);
    EXPECT_EQ(a.boardId, b.boardId);
    EXPECT_EQ(a.trophyType, b.trophyType);
    EXPECT_EQ(a.upgradeType, b.upgradeType);
    EXPECT_EQ(a.Uid, b.Uid);
    EXPECT_EQ(a.awardTierType, b.awardTierType);
    EXPECT_EQ(a.awardTitle, b.awardTitle);
    EXPECT_EQ(a.rank, b.rank);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.weekNumber, b.weekNumber);
    EXPECT_EQ(a.boardPower, b.boardPower);
    EXPECT_EQ(a.characterEventCompleted, b.characterEventCompleted);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.bundledThemes, b.bundledThemes);
    EXPECT_EQ(a.tessalAnalyticsSourceId, b.tessalAnalyticsSourceId);
    EXPECT_EQ(a.varnokAnalyticsSource, b.varnokAnalyticsSource);
    EXPECT_EQ(a.varnokAnalyticsSourceId, b.varnokAnalyticsSourceId);
    EXPECT_EQ(a.varnokAnalyticsSourceMetaOrNull, b.varnokAnalyticsSourceMetaOrNull);
}

// Cuts the text before its count-th comma: for "a,b,c" and 2, end moves to 2 and then 4, and the
// first 3 characters, "a,b", are returned. A text with fewer commas than count comes back whole,
// which is how 22 parts of a 22-part text work. count must be at least 1.
std::string FirstParts(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t i = 0; i < count; ++i) {
        end = text.find(',', end);
        if (end == std::string::npos) return text;
        ++end;
    }
    return text.substr(0, end - 1);
}

class CelebrationRewardTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the error counts below start without
    // entries from an earlier test.
    engine::ScopedLogCapture log;
};

TEST_F(CelebrationRewardTest, ANewRecordAndAResetOneDifferInWeekAndTitle) {
    CelebrationReward reward;
    EXPECT_EQ(reward.rank, 1);
    EXPECT_EQ(reward.weekNumber, 0);
    EXPECT_EQ(reward.awardTitle, std::nullopt);
    EXPECT_EQ(reward.varnokAnalyticsSourceId, -1);

    CelebrationReward full = FullRecord();
    // FullRecord does not set this field, so it is set here to make the effect of the reset
    // visible.
    full.unlockItemSource = UnlockItemSource::FillerSale;
    full.ResetToDefaultValues();
    EXPECT_EQ(full.weekNumber, 1);
    EXPECT_EQ(full.awardTitle, "");
    EXPECT_EQ(full.unlockItemSource, UnlockItemSource::NotSet);
    EXPECT_EQ(full.amount, 0);
    EXPECT_EQ(full.Uid, 0);
    EXPECT_EQ(full.boardPower, BoardAbility::None);
    // These survive a reset.
    EXPECT_EQ(full.characterEventCompleted, 7);
    EXPECT_EQ(full.description, "ROBERTO");
    EXPECT_EQ(full.bundledThemes.size(), 2u);
    EXPECT_EQ(full.tessalAnalyticsSourceId, "store_bundle");
    EXPECT_EQ(full.varnokAnalyticsSourceId, -9000000000);
}

TEST_F(CelebrationRewardTest, AFreshRecordWritesAndReadsBack) {
    CelebrationReward fresh;
    EXPECT_EQ(fresh.ToString(), kFreshText);

    // The target starts full so that a part which is not read, or a value left over from before,
    // cannot pass for a default.
    CelebrationReward read = FullRecord();
    read.PopulateFromString(kFreshText);
    CelebrationReward expected;
    // The round trip does not bring back a missing title: nullopt is written as an empty part, and
    // an empty part is read as an empty string.
    expected.awardTitle = "";
    expected.varnokAnalyticsSourceMetaOrNull = "";
    expected.tessalAnalyticsSourceId = "";
    ExpectSameReadFields(read, expected);
    // The reset before reading leaves 1 here, so 0 shows that the week came from the text.
    EXPECT_EQ(read.weekNumber, 0);
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(CelebrationRewardTest, AFullRecordRoundTripsExceptTheUnlockSource) {
    const CelebrationReward full = FullRecord();
    const std::string text = full.ToString();
    EXPECT_EQ(text, "WeeklyChallengeSuperMysteryBox,boardBundle,-25,hangzhouCharacter01,2,rotoBoard,tapeBlack,"
                    "characterLetter,638000000000000123,Diamond,Jet setter,3,123456,42,Teleport,7,ROBERTO,"
                    "PromotionCode,-9000000000,meta,store_bundle,julyBoardTheme01;beijingBoard02Theme02");
    CelebrationReward read;
    // The text has no part for this field. That it ends as NotSet shows that reading resets the
    // record first, even when the whole text is good.
    read.unlockItemSource = UnlockItemSource::GameOver;
    read.PopulateFromString(text);
    ExpectSameReadFields(read, full);
    EXPECT_EQ(read.unlockItemSource, UnlockItemSource::NotSet);
}

TEST_F(CelebrationRewardTest, AShortTextFillsTheGroupsItReaches) {
    const std::string full = FullRecord().ToString();
    // A group is read only when its last part is present. The groups end at part 9 (base, up to
    // Uid), 11 (tier and title), 14 (rank, score, week), 15 (power), 17 (event count and
    // description), 20 (analytics source, id and meta), 21 (source id) and 22 (themes). With 10
    // parts, for example, the tier is there but the title is not, so the title keeps its reset
    // value.
    struct Case {
        size_t parts;
        bool base;
        bool award;
        bool tournament;
        bool power;
        bool event;
        bool analytics;
        bool source;
        bool themes;
    };
    const Case cases[] = {
        {8, false, false, false, false, false, false, false, false},
        {9, true, false, false, false, false, false, false, false},
        {10, true, false, false, false, false, false, false, false},
        {11, true, true, false, false, false, false, false, false},
        {14, true, true, true, false, false, false, false, false},
        {15, true, true, true, true, false, false, false, false},
        {17, true, true, true, true, true, false, false, false},
        {20, true, true, true, true, true, true, false, false},
        {21, true, true, true, true, true, true, true, false},
        {22, true, true, true, true, true, true, true, true},
    };
    // Expected values for groups the text does not reach. They fit the fields a reset sets; the
    // description, the analytics ids and the themes survive a reset, so those are compared with a
    // new record's values instead.
    const CelebrationReward reset = ResetRecord();
    const CelebrationReward source = FullRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        CelebrationReward read; // a new record: the kept fields show what was read
        read.PopulateFromString(FirstParts(full, c.parts));
        const CelebrationReward& base = c.base ? source : reset;
        EXPECT_EQ(read.amount, base.amount);
        EXPECT_EQ(read.Uid, base.Uid);
        EXPECT_EQ(read.awardTitle, (c.award ? source : reset).awardTitle);
        EXPECT_EQ(read.weekNumber, (c.tournament ? source : reset).weekNumber);
        EXPECT_EQ(read.boardPower, (c.power ? source : reset).boardPower);
        EXPECT_EQ(read.description, c.event ? source.description : "");
        EXPECT_EQ(read.varnokAnalyticsSourceId, c.analytics ? source.varnokAnalyticsSourceId : -1);
        EXPECT_EQ(read.tessalAnalyticsSourceId, c.source ? source.tessalAnalyticsSourceId : std::nullopt);
        EXPECT_EQ(read.bundledThemes.size(), c.themes ? 2u : 0u);
    }
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(CelebrationRewardTest, TooFewPartsGiveAResetRecordWithoutAnError) {
    // The last text has eight parts, one short of the nine that the base group needs, so even its
    // readable "coins" and 5 are not applied.
    for (const char* text : {"", "coins", "MysteryBox,coins,5,slick,0,normal,diamond,_notset"}) {
        CelebrationReward read = FullRecord();
        read.PopulateFromString(text);
        // Made from a full record, not a new one, because the fields that survive a reset must
        // still hold their full values after the short read.
        CelebrationReward expected = FullRecord();
        expected.ResetToDefaultValues();
        ExpectSameReadFields(read, expected);
    }
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(CelebrationRewardTest, ThemePartsSplitAtSemicolons) {
    struct Case {
        const char* themes;
        std::vector<Theme> expected;
    };
    // Empty pieces between semicolons are skipped, and a theme may be given by number: ";13;"
    // yields the single theme miamiTheme1.
    const Case cases[] = {
        {"", {}},
        {"miamiTheme1", {Theme::miamiTheme1}},
        {"miamiTheme1;;rioBoard03Theme02", {Theme::miamiTheme1, Theme::rioBoard03Theme02}},
        {";13;", {Theme::miamiTheme1}},
    };
    for (const Case& c : cases) {
        CelebrationReward read;
        // A theme found in none of the cases, so the comparison shows that the list is replaced
        // and not extended. An empty themes part clears it.
        read.bundledThemes = {Theme::julyBoardTheme02};
        // The themes become part 22, and the two parts after it must have no effect.
        read.PopulateFromString(std::string(kFreshText) + c.themes + ",ignored,parts");
        EXPECT_EQ(read.bundledThemes, c.expected) << c.themes;
    }
    // 21 parts leave the list as it was.
    CelebrationReward read;
    // A missing part differs from an empty one: without part 22 the list is not touched, neither
    // by the read nor by the reset before it.
    read.bundledThemes = {Theme::julyBoardTheme02};
    read.PopulateFromString(FirstParts(kFreshText, 21));
    EXPECT_EQ(read.bundledThemes, std::vector<Theme>{Theme::julyBoardTheme02});
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(CelebrationRewardTest, NumbersAndEnumerationNamesAreReadStrictly) {
    struct Case {
        const char* text;
        bool reads;
    };
    // Completes the four parts of a case to nine, the fewest that are read. With one part less,
    // the bad values would be passed over without an error.
    const std::string tail = ",0,normal,diamond,_notset,0";
    const Case cases[] = {
        {"1,coins, 5 ,slick", true},     // a defined number for an enumeration, blanks around a number
        {"MysteryBox,coins,+5,8", true}, // a sign; lucy by number
        {"MysteryBox,coins,-5,slick", true},
        {"mysterybox,coins,5,slick", false}, // names are case-sensitive
        {"MysteryBox,coins,five,slick", false},
        {"MysteryBox,coins,,slick", false},
        {"MysteryBox,coins,2147483648,slick", false}, // past 32 bits
        {"MysteryBox,coins,5,85", false},             // no character has that number
        {"MysteryBox,coins,5,Slick", false},
        {"MysteryBox,coins,++5,slick", false},
        {"MysteryBox,coins,+-5,slick", false}, // one sign only
        {"MysteryBox,coins,- 5,slick", false},
    };
    for (const Case& c : cases) {
        // Without this, the error of an earlier case would still be found when a later case reads
        // well.
        log->Clear();
        CelebrationReward read;
        read.PopulateFromString(std::string(c.text) + tail);
        EXPECT_EQ(log->Contains(engine::LogType::Error, kReadError), !c.reads) << c.text;
        // "coins" is valid in each case, so _notset after a failure shows that one bad part
        // discards the whole record, including parts that are good in themselves.
        EXPECT_EQ(read.rewardType, c.reads ? CelebrationRewardType::coins : CelebrationRewardType::_notset) << c.text;
    }
    CelebrationReward byNumber;
    byNumber.PopulateFromString("1,coins,5,8" + tail);
    EXPECT_EQ(byNumber.CelebrationRewardOrigin, CelebrationRewardOrigin::MysteryBox);
    EXPECT_EQ(byNumber.characterId, Characters_::CharacterId::lucy);
    EXPECT_EQ(byNumber.amount, 5);
}

TEST_F(CelebrationRewardTest, AFailedReadResetsButKeepsWhatTheResetLeaves) {
    // The description is read before the unknown theme fails the whole read.
    CelebrationReward source = FullRecord();
    std::string text = source.ToString();
    // Replaces the second theme, leaving "julyBoardTheme01;noSuchTheme" as the last part, so the
    // failure comes after the other groups have been read.
    text.replace(text.rfind(';') + 1, std::string::npos, "noSuchTheme");
    CelebrationReward read;
    read.PopulateFromString(text);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, kReadError));
    EXPECT_EQ(read.amount, 0);
    EXPECT_EQ(read.weekNumber, 1);
    EXPECT_EQ(read.awardTitle, "");
    EXPECT_EQ(read.description, "ROBERTO");
    // The first theme was added before the second one failed, and the reset after the failure does
    // not clear the list.
    EXPECT_EQ(read.bundledThemes, std::vector<Theme>{Theme::julyBoardTheme01});

    // A comma inside a text shifts the later parts; here the read then fails.
    source.description = "A,B";
    log->Clear();
    read.PopulateFromString(source.ToString());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, kReadError));
}

TEST_F(CelebrationRewardTest, AValueWithoutANameIsWrittenAsItsNumber) {
    CelebrationReward reward;
    reward.rewardType = static_cast<CelebrationRewardType>(99);
    // The first 11 characters cover origin, type and amount, so the number stands in the place of
    // the type's name.
    EXPECT_EQ(reward.ToString().substr(0, 11), "Notset,99,0");
}

} // namespace
