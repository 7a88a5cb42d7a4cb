/*
 * Moves legacy events, ads, tournament and friends data into EventsSave, AdsSave, ZurEraSave and
 * SocialSave. Rows of the key table are read and set one at a time, so a missing or unreadable row
 * leaves the saved value as it was. Side-file objects are first built into a whole record that is
 * handed over at the end, so an exception halfway leaves that record unset. The readers note the
 * name they are about to read in static variables, and the catch blocks report the latest one; the
 * order of reads therefore decides under which name a failure appears.
 */
#include "storage/save/migration/LegacyEventsMigrator.h"

#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "progression/records/DefinedEnum.h"
#include "storage/Exceptions.h"
#include "storage/json/text/TessalJson.h"
#include "storage/save/hooks/SaveTextKeys.h"
#include "storage/save/migration/LegacyKeyReader.h"
#include "storage/save/migration/MigrationFailureReport.h"
#include "storage/save/services/AdsSave.h"
#include "storage/save/services/EventsSave.h"
#include "storage/save/services/SocialSave.h"
#include "storage/save/services/ZurEraSave.h"

namespace Data::Migration {

namespace {

using Tessal::Common::JsonObject;
using Tessal::Common::Extensions::StringExtensions;
using Tessal::Common::Serialization::Parsing::TessalJson;
using Tessal::Common::Utility::ArgumentException;
using Keys = LegacyKeyReader;

// Bounds both the logged flags and the token counts below. A fifth number in the hunt text is
// ignored.
constexpr size_t kHuntPeriods = 4;

// A list entry written in place; a list loaded shorter than the periods grows with
// the fresh record's value.
template <class List, class T>
void SetEntry(List& list, size_t index, T value, T fill) {
    // With one entry loaded and index 3 to write, the list grows to four: entries 1 and 2 take the
    // fill and entry 3 takes the value. Entries already there are kept.
    if (list.size() <= index) list.resize(index + 1, fill);
    list[index] = value;
}

// Present and not null.
const storage::Value* Member(const storage::ValueDict& dict, std::string_view key) {
    // A JSON null counts as absent, so the caller's field keeps its default instead of going
    // through a conversion. The pointer leads into the dictionary and is good only while that
    // lives.
    const storage::Value* value = dict.Find(key);
    return value && !value->IsNull() ? value : nullptr;
}

} // namespace

// ---- Events

bool LegacyEventsMigrator::MigrateEventsSave(const KeyTable& d) {
    // The steps share the scratch variables below. Each read resets its variable first, and the
    // value is used only when the read returned true. An exception ends the lambda at that row:
    // rows set before it stay set, rows after it are not carried over.
    return MigrationFailureReport::Guarded([&] {
        bool flag = false;
        int32_t number = 0;
        int64_t big = 0;
        std::string text;
        DateTime time;
        // The position here is the index in the saved list, so the order must stay period 1 to
        // period 4.
        const Key periods[kHuntPeriods] = {Key::HasLoggedWeeklyHuntPeriod1, Key::HasLoggedWeeklyHuntPeriod2,
                                           Key::HasLoggedWeeklyHuntPeriod3, Key::HasLoggedWeeklyHuntPeriod4};
        // The fill is true, so a period that has no row but lies below one that has is marked as
        // logged when the list has to grow.
        for (size_t p = 0; p < kHuntPeriods; ++p)
            if (Keys::TryLoadBool(d, periods[p], flag))
                SetEntry(EventsSave::hasLoggedWeeklyHuntPeriod(), p, flag, true);
        if (Keys::TryLoadString(d, Key::WeeklyHuntProgressVersion, text))
            EventsSave::SetWeeklyHuntProgressVersion(text);
        if (Keys::TryLoadString(d, Key::SpecialChallengeData, text)) {
            // An existing record is kept and changed in place, so token counts that the text does
            // not supply stay as they are.
            if (!EventsSave::weeklyHuntProgressData())
                EventsSave::SetWeeklyHuntProgressData(std::make_shared<WeeklyHuntProgressData>());
            WeeklyHuntProgressData& hunt = *EventsSave::weeklyHuntProgressData();
            // The text is a start version followed by token counts. For "v7,3,x,5" the version is
            // "v7", entry 0 becomes 3, "x" is passed over and entry 2 becomes 5. Entry 1 keeps its
            // value, or becomes 0 if the list had to grow past it. The pieces are views into the
            // text, which must not change until the loop ends.
            const std::vector<std::string_view> pieces = StringExtensions::Split(text, ',');
            hunt.huntStartVersion = std::string(pieces[0]);
            for (size_t p = 1; p <= kHuntPeriods && p < pieces.size(); ++p)
                if (std::optional<int32_t> tokens = LegacyText::ParseInt32(pieces[p]))
                    SetEntry(hunt.tokenProgress, p - 1, *tokens, 0);
        }
        if (Keys::TryLoadString(d, Key::DailyWord, text)) EventsSave::SetWordHuntDailyWord(text);
        if (Keys::TryLoadBool(d, Key::DailyWordPayedOut, flag)) EventsSave::SetWordHuntPayedOut(flag);
        if (Keys::TryLoadInt(d, Key::DailyWordUnlockMask, number)) EventsSave::SetWordHuntUnlockedMask(IntMask(number));
        if (Keys::TryLoadDateTime(d, Key::DailyWordExpireTime, time)) EventsSave::SetWordHuntExpireTime(time);
        if (Keys::TryLoadInt(d, Key::DailyWordInRow, number)) EventsSave::SetWordHuntWordsInRow(number);
        if (Keys::TryLoadInt(d, Key::DailyWordLastPayoutDayOfYear, number))
            EventsSave::SetWordHuntLastPayoutDayOfYear(number);
        // The row holds a JSON text of its own. If the conversion raises, the character record is
        // not set and the event rows below are not reached.
        if (Keys::TryLoadString(d, Key::CharacterNameEventData, text))
            EventsSave::SetCharacterNameEventData(DeserializeCharacterEventDataFromJson(text));
        if (Keys::TryLoadLong(d, Key::LastEventID, big)) EventsSave::SetLastEventID(big);
        if (Keys::TryLoadLong(d, Key::LastTimeAnEventHasBeenTried, big))
            EventsSave::SetLastTimeAnEventHasBeenTried(big);
        if (Keys::TryLoadLong(d, Key::LastTimeAnEventWasStarted, big)) EventsSave::SetLastTimeAnEventWasStarted(big);
        if (Keys::TryLoadLong(d, Key::LastTimeEventPopupHasBeenForcedShown, big))
            EventsSave::SetLastTimeEventPopupWasForceShown(big);
        if (Keys::TryLoadString(d, Key::LastEventItemID, text)) EventsSave::SetLastEventItemID(text);
        if (Keys::TryLoadBool(d, Key::ShouldRestoreAfterEvent, flag)) EventsSave::SetShouldRestoreItemAfterEvent(flag);
    });
}

// Builds the record member by member, leaving the default where one is missing or null. The order
// matters: the characters and the current character give the position that the word check needs,
// and the word check decides whether the stored letter index may be used. Text that parses to
// something other than an object yields a fresh record whose current character is 0. A member that
// fails to convert raises to the caller.
std::shared_ptr<CharacterNameEventData>
LegacyEventsMigrator::DeserializeCharacterEventDataFromJson(std::string_view characterNameData) {
    auto data = std::make_shared<CharacterNameEventData>();
    data->currentCharacter = static_cast<Characters::CharacterId>(0);
    storage::Value parsed = TessalJson::Deserialize(characterNameData, false);
    if (!parsed.IsDict()) return data;
    // This refers into the parsed value, which therefore has to live until the last member is
    // read.
    const storage::ValueDict& json = *parsed.AsDict();

    // An empty list is treated like a missing one, so the record's own characters stay. The
    // position search below then runs over those.
    if (const storage::Value* list = Member(json, "charactersList");
        list && list->IsList() && !list->AsList()->empty()) {
        std::vector<Characters::CharacterId> characters;
        for (const storage::Value& element : *list->AsList())
            characters.push_back(static_cast<Characters::CharacterId>(JsonObject::ConvertValue<int32_t>(element)));
        if (!characters.empty()) data->charactersList = std::move(characters);
    }
    if (const storage::Value* current = Member(json, "currentCharacter"))
        data->currentCharacter = static_cast<Characters::CharacterId>(JsonObject::ConvertValue<int32_t>(*current));

    bool wordReplaced = false;
    std::vector<std::string> words;
    if (const storage::Value* list = Member(json, "categoryWordsList");
        list && list->IsList() && !list->AsList()->empty()) {
        const auto& characters = data->charactersList;
        const auto at = std::find(characters.begin(), characters.end(), data->currentCharacter);
        // Words and characters are matched by index. When the current character is not in the list
        // the position is -1, and the test below compares the word count with 0. That cannot hold
        // after a word was added, so the letter index is then left to the stored member.
        const int64_t position = at == characters.end() ? -1 : at - characters.begin();
        for (const storage::Value& element : *list->AsList()) {
            if (element.IsNull()) throw ArgumentException("A category word is null.");
            const std::string word = JsonObject::ConvertValue<std::string>(element);
            // Only words that are mapped text keys are kept.
            if (SaveTextKeys::IsMapped(word)) {
                words.push_back(word);
                continue;
            }
            SDebug::LogError("Invalid CharacterNameEvent progress StringID, using character name instead");
            // An empty word takes the place of the unmapped one, so that later words stay at the
            // index of their character.
            words.emplace_back();
            // The word just added has index size - 1. With characters 4, 9, 2 and current
            // character 9 the position is 1, so the flag is set when the second word is the one
            // replaced. Replacing another character's word does not touch the current progress.
            if (static_cast<int64_t>(words.size()) == position + 1) wordReplaced = true;
        }
    }
    // No words at all is stored as no list, not as an empty one.
    data->categoryWordsList = words.empty() ? std::nullopt : std::optional<std::vector<std::string>>(std::move(words));

    data->eventCategory = OvEventCategory::None;
    if (const storage::Value* category = Member(json, "eventCategory")) {
        // The cast accepts any number, so the value is checked afterwards; a number outside the
        // enum becomes None.
        const auto value = static_cast<OvEventCategory>(JsonObject::ConvertValue<int32_t>(*category));
        data->eventCategory = IsDefinedEnumValue(value) ? value : OvEventCategory::None;
    }
    // The stored index counted letters of a word that is now gone, so it is not read even when
    // present.
    if (wordReplaced)
        data->collectedLetterIndex = -1;
    else if (const storage::Value* index = Member(json, "collectedLetterIndex"))
        data->collectedLetterIndex = JsonObject::ConvertValue<int32_t>(*index);
    if (const storage::Value* v = Member(json, "completedCharacters"))
        data->completedCharacters = JsonObject::ConvertValue<int32_t>(*v);
    if (const storage::Value* v = Member(json, "skippedCharacters"))
        data->skippedCharacters = JsonObject::ConvertValue<int32_t>(*v);
    if (const storage::Value* v = Member(json, "wasLastCharacterCompleted"))
        data->wasLastCharacterCompleted = JsonObject::ConvertValue<bool>(*v);
    if (const storage::Value* v = Member(json, "eventID")) data->eventID = JsonObject::ConvertValue<int64_t>(*v);
    return data;
}

// ---- Ads

bool LegacyEventsMigrator::InterstitialStatsTryGetValueNotNull(const storage::ValueDict& dict, std::string_view key,
                                                               storage::Value& obj) {
    // The key is recorded before the lookup, because the conversion that may raise happens in the
    // caller after this has returned. The output is overwritten on a miss too, so no value of the
    // previous statistic remains in it.
    _lastInterstitialStatsKey = std::string(key);
    const storage::Value* value = dict.Find(key);
    obj = value ? *value : storage::Value();
    return value && !value->IsNull();
}

// Carries over two rows and then the statistics object, if there is one. Returns false only when
// an exception was caught; absent rows or an absent object still count as success. Rows set before
// the exception stay set.
bool LegacyEventsMigrator::MigrateAdsSave(const KeyTable& d, const JsonDict& adSystemData) {
    bool statsLookedUp = false;
    try {
        bool flag = false;
        DateTime time;
        if (Keys::TryLoadBool(d, Key::BehavioralAdsAllowed, flag)) AdsSave::SetBehavioralAdsAllowed(flag);
        if (Keys::TryLoadDateTime(d, Key::ScheduledFirstInterstitialShowTime, time))
            AdsSave::SetScheduledFirstInterstitialShowTime(time);
        if (adSystemData) {
            // Set before the call, so that an exception inside it is reported under the
            // statistic's name and not under the last key of the table, which was read
            // successfully.
            statsLookedUp = true;
            ReadInterstitialStats(*adSystemData);
        }
        return true;
    } catch (const std::exception& error) {
        MigrationFailureReport::Log(statsLookedUp ? _lastInterstitialStatsKey : Keys::LastKeyName(), error);
        return false;
    }
}

// Fills a fresh record and hands it over in the last line, replacing the saved statistics as a
// whole. Statistics missing from the object get the record's defaults, not the values saved
// before.
void LegacyEventsMigrator::ReadInterstitialStats(const storage::ValueDict& stats) {
    auto record = std::make_shared<InterstitialStats>();
    storage::Value value;
    if (InterstitialStatsTryGetValueNotNull(stats, "seenThisHour", value))
        record->seenThisHour = JsonObject::ConvertValue<int32_t>(value);
    if (InterstitialStatsTryGetValueNotNull(stats, "seenThisDay", value))
        record->seenThisDay = JsonObject::ConvertValue<int32_t>(value);
    if (InterstitialStatsTryGetValueNotNull(stats, "hasSeenFirstInterstitial", value))
        record->hasSeenFirstInterstitial = JsonObject::ConvertValue<bool>(value);
    if (InterstitialStatsTryGetValueNotNull(stats, "currentDay", value))
        record->currentDay = JsonObject::ConvertValue<int32_t>(value);
    if (InterstitialStatsTryGetValueNotNull(stats, "currentHour", value))
        record->currentHour = JsonObject::ConvertValue<int32_t>(value);
    if (InterstitialStatsTryGetValueNotNull(stats, "listVersionForID", value)) {
        OrderedMap<std::string, std::string> versions;
        // The pieces and parts below are views into this string, so it needs a name that outlives
        // the loop.
        const std::string flat = JsonObject::ConvertValue<std::string>(value);
        for (std::string_view piece : StringExtensions::Split(flat, ',')) {
            if (piece.empty()) continue;
            const std::vector<std::string_view> parts = StringExtensions::Split(piece, ':');
            // Only pieces of the form id:version count. From "7:3,,9:1:4,8:5" come 7 with version
            // 3 and 8 with version 5; the empty piece and the one with three parts are skipped.
            if (parts.size() != 2) continue;
            // A repeated id is not skipped like a malformed piece: "7:3,7:4" raises, the whole
            // statistics record is dropped and the failure is reported under listVersionForID.
            if (versions.contains(parts[0]))
                throw ArgumentException("An item with the same key has already been added. Key: " +
                                        std::string(parts[0]));
            versions[std::string(parts[0])] = std::string(parts[1]);
        }
        record->listVersionForID = std::move(versions);
    }
    AdsSave::SetInterstitialStats(std::move(record));
}

// ---- Tournament

std::optional<std::string> LegacyEventsMigrator::JsonObjectWrapper::GetText(std::string_view key) const {
    // The name is static and shared by all wrappers, so after a nested object has been read it
    // holds the inner member's name.
    lastLoadedKey = std::string(key);
    const storage::Value value = _jsonObject[key];
    if (value.IsNull()) return std::nullopt;
    try {
        // A value without a text form is treated as missing, so one bad text does not end the
        // reading of the whole object.
        return JsonObject::ConvertValue<std::string>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Returns none for anything but a list; an empty list stays an empty list. Null elements become
// empty texts so that the others keep their index. Unlike in GetText, an element that fails to
// convert raises.
std::optional<std::vector<std::string>>
LegacyEventsMigrator::JsonObjectWrapper::GetTextList(std::string_view key) const {
    lastLoadedKey = std::string(key);
    const storage::Value value = _jsonObject[key];
    if (!value.IsList()) return std::nullopt;
    std::vector<std::string> texts;
    for (const storage::Value& element : *value.AsList())
        texts.push_back(element.IsNull() ? std::string() : JsonObject::ConvertValue<std::string>(element));
    return texts;
}

// The default of 0 also goes through the conversion, so a missing time becomes the converted zero
// and not a default DateTime.
DateTime LegacyEventsMigrator::JsonObjectWrapper::GetUnixTime(std::string_view key) const {
    return Tessal::Common::Utility::TimeUtility::FromUnixTime(Get<int64_t>(key, 0));
}

// A null result covers both a missing member and one of another type; callers test it before they
// wrap it.
LegacyEventsMigrator::JsonDict LegacyEventsMigrator::JsonObjectWrapper::GetObject(std::string_view key) const {
    lastLoadedKey = std::string(key);
    const storage::Value value = _jsonObject[key];
    return value.IsDict() ? value.AsDict() : nullptr;
}

namespace {

// Missing numbers get -1 where 0 could be a real value, as for the rank and the sequence id, and 0
// for scores.
std::shared_ptr<TournamentData> ReadTournament(const LegacyEventsMigrator::JsonDict& json, bool full) {
    const LegacyEventsMigrator::JsonObjectWrapper w(json);
    auto t = std::make_shared<TournamentData>();
    t->id = w.GetText("id").value_or(std::string());
    t->sequenceId = w.Get<int32_t>("sequenceId", -1);
    t->country = w.GetText("country").value_or(std::string());
    t->submittedScore = w.Get<int32_t>("submittedScore", 0);
    t->rank = w.Get<int32_t>("rank", -1);
    // The previous tournament is read in this short form; its remaining fields keep the record's
    // defaults.
    if (!full) return t;
    t->unsubmittedScore = w.Get<int32_t>("unsubmittedScore", 0);
    t->closed = w.Get<bool>("closed", false);
    t->participants = w.GetTextList("participants");
    t->scoreMatchedParticipants = w.GetTextList("scoreMatchedParticipants");
    t->participantsTimeStamp = w.GetUnixTime("participantsTimeStamp");
    t->scoreMatchedParticipantsTimeStamp = w.GetUnixTime("scoreMatchedParticipantsTimeStamp");
    t->startTime = w.GetUnixTime("startTime");
    t->endTime = w.GetUnixTime("endTime");
    t->nextStartTime = w.GetUnixTime("nextStartTime");
    return t;
}

} // namespace

// The rows come first and each is set independently. The three side-file objects follow under one
// try, in the order manager, player ids, ranks: an exception in one skips those after it, while
// records already handed over stay.
void LegacyEventsMigrator::MigrateZurEraSave(const KeyTable& d, const JsonDict& manager, const JsonDict& playerIds,
                                             const JsonDict& ranks) {
    std::string text;
    int32_t number = 0;
    if (Keys::TryLoadString(d, Key::LastZurEraResultsAwardedID, text)) ZurEraSave::SetLastZurEraResultAwardedID(text);
    if (Keys::TryLoadString(d, Key::PendingZurEraResultsID, text)) ZurEraSave::SetPendingZurEraResultID(text);
    if (Keys::TryLoadInt(d, Key::PendingZurEraResultScore, number)) ZurEraSave::SetPendingZurEraResultsScore(number);
    if (Keys::TryLoadInt(d, Key::PendingZurEraResultRank, number)) ZurEraSave::SetPendingZurEraResultsRank(number);
    if (Keys::TryLoadInt(d, Key::PendingZurEraResultWeek, number)) ZurEraSave::SetPendingZurEraResultsWeek(number);
    if (Keys::TryLoadInt(d, Key::LastWeekMedalWasShown, number)) ZurEraSave::SetLastWeekMedalWasShown(number);
    try {
        if (manager) ReadManagerData(manager);
        if (playerIds) ReadPlayerIds(playerIds);
        if (ranks) ReadRanks(ranks);
    } catch (const std::exception& error) {
        // The name is optional because an exception can come before any member was read; the
        // report then carries an empty name.
        MigrationFailureReport::Log(JsonObjectWrapper::lastLoadedKey.value_or(std::string()), error);
    }
}

void LegacyEventsMigrator::ReadManagerData(const JsonDict& manager) {
    const JsonObjectWrapper w(manager);
    auto data = std::make_shared<ManagerData>();
    // The country becomes an empty text when missing, while the optional texts below keep the
    // difference between missing and empty.
    data->country = w.GetText("country").value_or(std::string());
    data->localPlayerFacebookId = w.GetText("localPlayerFacebookId");
    data->localPlayerPrivateKey = w.GetText("localPlayerPrivateKey");
    data->localPlayerPublicKey = w.GetText("localPlayerPublicKey");
    data->lastSubmittedScoreCountry = w.GetText("lastSubmittedScoreCountry");
    data->unsubmittedScoreNoTournament = w.Get<int32_t>("unsubmittedScoreNoTournament", 0);
    data->nextTournamentTime = w.GetUnixTime("nextTournamentTime");
    data->lastSubmittedScoreStartTime = w.GetUnixTime("lastSubmittedScoreStartTime");
    data->lastSubmittedScoreEndTime = w.GetUnixTime("lastSubmittedScoreEndTime");
    data->unsubmittedScoreNoTournamentTime = w.GetUnixTime("unsubmittedScoreNoTournamentTime");
    if (JsonDict current = w.GetObject("currentTournament")) data->currentTournament = ReadTournament(current, true);
    if (JsonDict previous = w.GetObject("previousTournament"))
        data->previousTournament = ReadTournament(previous, false);
    ZurEraSave::SetManagerData(std::move(data));
}

void LegacyEventsMigrator::ReadPlayerIds(const JsonDict& playerIds) {
    auto data = std::make_shared<PlayerIdsData>();
    for (const auto& [id, value] : *playerIds) {
        // An entry that is no object is left out entirely, so its id does not appear in the
        // record. ReadRanks treats such entries differently.
        if (!value.IsDict()) continue;
        const JsonObjectWrapper w(value.AsDict());
        PlayerIdsData::PlayerIdData player;
        player.name = w.GetText("name");
        player.publicKey = w.GetText("publicKey");
        const int64_t expiry = w.Get<int64_t>("expiry", 0);
        // The number goes straight into DateTime, not through the Unix conversion used for the
        // tournament times. Zero, negative or missing leaves the field at its default.
        if (expiry > 0) player.expiry = DateTime(expiry, DateTimeKind::Unspecified);
        data->players[id] = std::move(player);
    }
    ZurEraSave::SetPlayerIdsData(std::move(data));
}

// Keeps each key of the inner object, even when its value is no object; such a key is stored with
// a null rank. For example, a key with country "SE" and rank 3 gets a Rank of those two, and a key
// holding JSON null gets a null pointer. Code that walks the ranks has to expect that.
void LegacyEventsMigrator::ReadRanks(const JsonDict& ranks) {
    const JsonObjectWrapper w(ranks);
    auto data = std::make_shared<RanksData>();
    data->tournamentId = w.GetText("tournamentId");
    if (JsonDict entries = w.GetObject("ranks")) {
        for (const auto& [key, value] : *entries) {
            std::shared_ptr<Rank> rank;
            if (value.IsDict()) {
                const JsonObjectWrapper r(value.AsDict());
                rank = std::make_shared<Rank>(r.GetText("country").value_or(std::string()), r.Get<int32_t>("rank", -1));
            }
            data->ranks[key] = std::move(rank);
        }
    }
    ZurEraSave::SetRanksData(std::move(data));
}

// ---- Friends

void LegacyEventsMigrator::MigrateSocialSave(const std::optional<FriendMap>& socialData) {
    // No map means nothing to carry over. A map that is present but empty still goes to the save.
    if (!socialData) return;
    try {
        SocialSave::SetFriendStatus(*socialData);
    } catch (const std::exception& error) {
        // No key or member is read in this step, so the name is fixed.
        MigrationFailureReport::Log("friendStatus", error);
    }
}

} // namespace Data::Migration
