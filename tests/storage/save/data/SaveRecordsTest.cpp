/*
 * Fixes the stored form of the save records. Records are turned into BSON by the project's
 * serializer and then inspected with libbson directly, so the layout is checked without relying on
 * the project's own reader. In the other direction, documents built by hand are read into records
 * to show what happens to missing, unknown and differently spelled elements. A last test goes both
 * ways and compares bytes. The expected totals and positions have to be updated together with the
 * records when a field is added, removed or moved.
 */
#include <gtest/gtest.h>

#include <bson/bson.h>

#include "storage/save/data/CloudData.h"
#include "storage/save/data/LocalData.h"
#include "storage/save/data/LocalDebugData.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

// The save records as a file format: defaults of a new record, the BSON layout
// (element names, order and types, enumerations and enumeration keys as names),
// and reading old or newer documents.
using namespace Data::Save::Internal;
using Tessal::Common::Serialization::TessalSerializer;
using Tessal::Common::Utility::BsonSerializerExtensions;

namespace {

// Owns the libbson document and frees it in the destructor. Copying is deleted because two owners
// would free the same document twice.
struct Bson {
    bson_t* doc = nullptr;
    // libbson copies the bytes, so a temporary vector, such as the result of ToBson, may be passed
    // in.
    explicit Bson(const std::vector<uint8_t>& bytes) : doc(bson_new_from_data(bytes.data(), bytes.size())) {}
    Bson() : doc(bson_new()) {}
    ~Bson() { bson_destroy(doc); }
    Bson(const Bson&) = delete;
    Bson& operator=(const Bson&) = delete;
    std::vector<uint8_t> Bytes() const { return {bson_get_data(doc), bson_get_data(doc) + doc->len}; }

    // Lists the top level only, in stored order; KeysOf does the same for one embedded document.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        bson_iter_t it;
        bson_iter_init(&it, doc);
        while (bson_iter_next(&it))
            keys.emplace_back(bson_iter_key(&it));
        return keys;
    }
    // Takes a path such as "powerups.hoverboard"; array elements are named by their index, as in
    // "unlockedCharacters.0". A missing element gives BSON_TYPE_EOD, which the tests use to show
    // that something was not written.
    bson_type_t TypeOf(const char* dottedKey) const {
        bson_iter_t it, found;
        bson_iter_init(&it, doc);
        return bson_iter_find_descendant(&it, dottedKey, &found) ? bson_iter_type(&found) : BSON_TYPE_EOD;
    }
    std::string Utf8(const char* dottedKey) const {
        bson_iter_t it, found;
        bson_iter_init(&it, doc);
        if (!bson_iter_find_descendant(&it, dottedKey, &found) || !BSON_ITER_HOLDS_UTF8(&found)) return "<none>";
        return bson_iter_utf8(&found, nullptr);
    }
    // A missing element gives INT32_MIN, so it cannot be taken for a stored 0.
    int32_t Int32(const char* dottedKey) const {
        bson_iter_t it, found;
        bson_iter_init(&it, doc);
        return bson_iter_find_descendant(&it, dottedKey, &found) ? bson_iter_int32(&found) : INT32_MIN;
    }
    // The element names of an embedded document, in order.
    std::vector<std::string> KeysOf(const char* key) const {
        bson_iter_t it, child;
        std::vector<std::string> keys;
        // An element that is missing or holds neither a document nor an array gives an empty list.
        if (bson_iter_init_find(&it, doc, key) && bson_iter_recurse(&it, &child))
            while (bson_iter_next(&child))
                keys.emplace_back(bson_iter_key(&child));
        return keys;
    }
};

// A new serializer for each call, so nothing carries over from one conversion to the next.
template <class T>
std::vector<uint8_t> ToBson(const T& record) {
    TessalSerializer serializer;
    return BsonSerializerExtensions::ToBson(serializer, record);
}

template <class T>
T FromBson(const Bson& doc) {
    TessalSerializer serializer;
    return BsonSerializerExtensions::FromBson<T>(serializer, doc.Bytes());
}

} // namespace

TEST(SaveRecords, ANewCloudRecordHoldsTheStartingValues) {
    CloudData cloud;
    EXPECT_EQ(cloud.coins, 0);
    EXPECT_EQ(cloud.keys, 5);
    EXPECT_EQ(cloud.powerups.at(UpgradeType::hoverboard), 3);
    EXPECT_EQ(cloud.unlockedCharacters, std::vector<Characters::CharacterId>{Characters::CharacterId::slick});
    EXPECT_TRUE(cloud.unlockedBoards.empty());
    EXPECT_EQ(cloud.currentMissionSet, -1);
    EXPECT_EQ(cloud.runsCompletedInCurrentMissionSet, -1);
    EXPECT_EQ(cloud.awardIsNew.size(), 28u);
    EXPECT_EQ(cloud.awardHasPayedOut.size(), 28u);
    // The lookup with at() throws for an award missing from the second map. As both maps have 28
    // entries, passing also shows that they hold the same awards.
    for (const auto& [award, isNew] : cloud.awardIsNew)
        EXPECT_TRUE(isNew && !cloud.awardHasPayedOut.at(award)) << static_cast<int>(award);
    EXPECT_EQ(cloud.statValues.size(), 38u);
    EXPECT_EQ(cloud.mysteryBoxesOpened.size(), 4u);
    EXPECT_EQ(cloud.unlockedTrophies.size(), 8u);
    EXPECT_EQ(cloud.collectCoinsDummyData.size(), 14u);
    EXPECT_EQ(cloud.collectCoinsDummyData[3].name, "DUMMY_FRIEND_NAME_1");
    EXPECT_EQ(cloud.hasLoggedWeeklyHuntPeriod, std::deque<bool>(4, true));
    EXPECT_EQ(cloud.weeklyHuntProgressData->tokenProgress, std::vector<int32_t>(4, 0));
    EXPECT_EQ(cloud.characterNameEventData->collectedLetterIndex, -1);
    EXPECT_EQ(cloud.characterNameEventData->eventCategory, OvEventCategory::Cat1);
    EXPECT_EQ(cloud.varnokAnalyticsSampleState, SampleState::Unsampled);
    EXPECT_EQ(cloud.localNotificationsEnabled, -1);
    EXPECT_TRUE(cloud.soundEffectsEnabled && cloud.musicEnabled && cloud.isFreshInstall);
    EXPECT_EQ(cloud.welcomePackStartTime.Kind(), DateTimeKind::Utc);
    // No exact value is expected here, only one from 0 to 1 with both ends allowed.
    EXPECT_GE(cloud.analyticsSamplingKey, 0.0f);
    EXPECT_LE(cloud.analyticsSamplingKey, 1.0f);
    EXPECT_FALSE(cloud.abTestPlayerSeed.empty());
    // Converting to a number and back gives the same text only for a plain decimal number within
    // 64 bits: "007" would come back as "7". The check above makes sure that the text is not
    // empty, for which stoull would throw.
    EXPECT_EQ(std::to_string(std::stoull(cloud.abTestPlayerSeed)), cloud.abTestPlayerSeed);
}

TEST(SaveRecords, NewLocalAndLocalDebugRecordsHoldTheStartingValues) {
    LocalData local;
    EXPECT_EQ(local.serverTimeWhenWentOffline, DateTime::MaxValue());
    EXPECT_EQ(local.varnokAnalyticsGpuScore, -1);
    EXPECT_EQ(local.lastWeekMedalWasShown, -1);
    EXPECT_EQ(local.varnokAnalyticsPerformanceLevel, PerformanceLevel::Low);
    LocalDebugData debug;
    EXPECT_EQ(debug.overridePerformanceLevel, -1);
    EXPECT_FALSE(debug.disableAdSystem || debug.useLocalTimeInsteadOfServerTime ||
                 debug.ignoreInterstitialGracePeriod || debug.ignoreInterstitialImpressionLimit ||
                 debug.ignoreInterstitialTimeLimit || debug.ignoreInterstitialInAppPurchases);
}

TEST(SaveRecords, TheCloudDocumentHasOneElementPerFieldInTheRecordsOrder) {
    Bson doc(ToBson(CloudData{}));
    const std::vector<std::string> keys = doc.Keys();
    // Has to stop the test on a mismatch, because the positions below index this list up to its
    // last element.
    ASSERT_EQ(keys.size(), 162u);
    struct Spot {
        size_t position; // counted from 1
        const char* name;
        bson_type_t type;
    };
    // Samples spread over the document. A field inserted or removed shifts all those behind it, so
    // the first spot that fails shows roughly where the order changed, and the one at 162 pins the
    // end.
    const Spot spots[] = {
        {1, "coins", BSON_TYPE_INT32},
        {2, "keys", BSON_TYPE_INT32},
        {4, "powerups", BSON_TYPE_DOCUMENT},
        {6, "pendingRewards", BSON_TYPE_ARRAY},
        {13, "hasSkippedMissions", BSON_TYPE_ARRAY},
        {19, "currentSkipForVideoIndexSetAt", BSON_TYPE_DATE_TIME},
        {32, "currentCharacterId", BSON_TYPE_UTF8},
        {41, "weeklyHuntProgressData", BSON_TYPE_DOCUMENT},
        {48, "lastEventID", BSON_TYPE_INT64},
        {56, "varnokAnalyticsSampleState", BSON_TYPE_UTF8},
        {99, "collectCoinsDummyData", BSON_TYPE_ARRAY},
        {148, "soundEffectsEnabled", BSON_TYPE_BOOL},
        {155, "analyticsSamplingKey", BSON_TYPE_DOUBLE},
        {162, "hasLoggedFlurryDailyEventSocial", BSON_TYPE_DOCUMENT},
    };
    for (const Spot& s : spots) {
        EXPECT_EQ(keys[s.position - 1], s.name) << "#" << s.position;
        EXPECT_EQ(doc.TypeOf(s.name), s.type) << s.name;
    }
}

TEST(SaveRecords, EnumerationsAndEnumerationKeysAreWrittenAsNames) {
    CloudData cloud;
    cloud.currentBoardId = Info::Boards::BoardId::rotoBoard;
    // Enumeration keys on two levels, which should give the path
    // boardThemeData.starboard.starboardTheme02 checked below.
    cloud.boardThemeData[Info::Boards::BoardId::starboard][HoverboardThemes::ThemeIdentifier::starboardTheme02] =
        Info::BoardThemeData{true, false, true};
    cloud.earnCurrencyData[EarnCoinsData::Id::CustomLink] = "5.1";
    LocalData local;
    local.lastShowedCacheSlotIDs[AdType::Video] = "slot-2";
    local.varnokAnalyticsPerformanceLevel = PerformanceLevel::High;

    Bson cloudDoc(ToBson(cloud));
    // Compares the whole list, so the order of the keys counts as well as their names.
    EXPECT_EQ(cloudDoc.KeysOf("powerups"), (std::vector<std::string>{"hoverboard", "headstart2000", "scorebooster"}));
    EXPECT_EQ(cloudDoc.Int32("powerups.hoverboard"), 3);
    EXPECT_EQ(cloudDoc.KeysOf("awardIsNew").front(), "COLLECT_OLD_TROPHY_ITEMS_MB");
    EXPECT_EQ(cloudDoc.KeysOf("awardIsNew").back(), "WATCH_VIDEO_FOR_KEYS");
    EXPECT_EQ(cloudDoc.TypeOf("boardThemeData.starboard.starboardTheme02.hasBeenSeen"), BSON_TYPE_BOOL);
    EXPECT_EQ(cloudDoc.KeysOf("earnCurrencyData"), std::vector<std::string>{"CustomLink"});
    EXPECT_EQ(cloudDoc.Utf8("currentBoardId"), "rotoBoard");
    EXPECT_EQ(cloudDoc.Utf8("unlockedCharacters.0"), "slick");
    EXPECT_EQ(cloudDoc.Utf8("characterNameEventData.eventCategory"), "Cat1");
    EXPECT_EQ(cloudDoc.TypeOf("managerData.localPlayerPrivateKey"), BSON_TYPE_EOD)
        << "a member holding none is left out";
    EXPECT_EQ(cloudDoc.KeysOf("cooldowns"), std::vector<std::string>{"activeCooldowns"});

    Bson localDoc(ToBson(local));
    EXPECT_EQ(localDoc.Keys().size(), 42u);
    EXPECT_EQ(localDoc.Utf8("lastShowedCacheSlotIDs.Video"), "slot-2");
    EXPECT_EQ(localDoc.Utf8("varnokAnalyticsPerformanceLevel"), "High");
    EXPECT_EQ(localDoc.TypeOf("serverTimeWhenWentOffline"), BSON_TYPE_DATE_TIME);
    EXPECT_EQ(Bson(ToBson(LocalDebugData{})).Keys().size(), 7u);
}

// Both stored values differ from the defaults of 0 coins and music on, so they can come only from
// the document; the other checks show that the rest was left as constructed.
TEST(SaveRecords, AFieldMissingFromAStoredDocumentKeepsItsDefault) {
    Bson doc;
    BSON_APPEND_INT32(doc.doc, "coins", 250);
    BSON_APPEND_BOOL(doc.doc, "musicEnabled", false);
    CloudData cloud = FromBson<CloudData>(doc);
    EXPECT_EQ(cloud.coins, 250);
    EXPECT_FALSE(cloud.musicEnabled);
    EXPECT_EQ(cloud.keys, 5) << "no element keys";
    EXPECT_TRUE(cloud.soundEffectsEnabled) << "no element soundEffectsEnabled";
    EXPECT_EQ(cloud.powerups.at(UpgradeType::hoverboard), 3);
}

TEST(SaveRecords, UnknownElementsAreIgnoredAndNamesMatchWithoutCase) {
    Bson doc;
    // Differs from the field name only in case. The default is 5, so 9 shows that the element was
    // matched.
    BSON_APPEND_INT32(doc.doc, "KEYS", 9);
    BSON_APPEND_UTF8(doc.doc, "aFieldOfALaterVersion", "x");
    bson_t nested;
    // The nested document is written into its parent's buffer, so the parent must not be appended
    // to until the matching end call.
    BSON_APPEND_DOCUMENT_BEGIN(doc.doc, "anotherNewRecord", &nested);
    BSON_APPEND_INT32(&nested, "n", 1);
    bson_append_document_end(doc.doc, &nested);
    // Placed behind the unknown elements on purpose: it is read correctly only when the reader
    // skips the nested document as a whole.
    BSON_APPEND_UTF8(doc.doc, "currentCharacterId", "tag");
    CloudData cloud = FromBson<CloudData>(doc);
    EXPECT_EQ(cloud.keys, 9);
    EXPECT_EQ(cloud.currentCharacterId, Characters::CharacterId::tag);
    Bson rewritten(ToBson(cloud));
    EXPECT_EQ(rewritten.TypeOf("aFieldOfALaterVersion"), BSON_TYPE_EOD) << "dropped at the next write";
}

// Fills the members a default record leaves empty, such as shared pointers, lists and nested maps.
// Comparing the bytes of both writes covers all stored elements without an equality operator for
// the records.
TEST(SaveRecords, ARecordReadBackWritesTheSameBytes) {
    CloudData cloud;
    cloud.coins = 1234;
    cloud.characterOutfitsSeen[Characters::CharacterId::dusk] = {2, 1};
    auto reward = std::make_shared<UI::Screens::RewardManagement::CelebrationReward>();
    reward->bundledThemes = {HoverboardThemes::ThemeIdentifier::julyBoardTheme01};
    // Empty but set, which has to stay distinct from an optional that holds nothing; the last
    // checks look at one of each.
    reward->awardTitle = "";
    cloud.pendingRewards.push_back(reward);
    cloud.cooldowns->activeCooldowns["coins"] = std::make_shared<Cooldown>(Cooldown{"coins", 2, 1, 28800, {}});
    cloud.managerData->currentTournament = std::make_shared<TournamentData>();
    cloud.friendStatus["f1"].gamesCashedIn = 3;
    const std::vector<uint8_t> bytes = ToBson(cloud);
    CloudData back = FromBson<CloudData>(Bson(bytes));
    EXPECT_EQ(ToBson(back), bytes);
    EXPECT_EQ(back.pendingRewards.at(0)->awardTitle, std::optional<std::string>(""));
    EXPECT_FALSE(back.pendingRewards.at(0)->tessalAnalyticsSourceId.has_value());
    // The default of a new tournament record, so the nested object came back with its contents and
    // not just as a pointer.
    EXPECT_EQ(back.managerData->currentTournament->sequenceId, -1);
}
