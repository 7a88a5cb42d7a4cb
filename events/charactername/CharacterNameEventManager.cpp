/*
 * Runs an event in which the player collects the letters of one word per character, keeping the
 * state in a single record that is saved through EventsSave. Create calls Initialize, which loads
 * that record or builds a new one for a new event id. NotifyLetterCollected advances the collected
 * index and pays out at the last letter, while SkipCurrentCharacter moves on to the next character
 * after a finished word as well as a skipped one. The letter queries get their word through
 * WordView and a one-word cache, so a change of language or of the record shows at the next call.
 */
#include "events/charactername/CharacterNameEventManager.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/text/Utf8.h"
#include "events/OvEventsManagerController.h"
#include "events/hooks/EventTester.h"
#include "foundation/utilities/text/Utils.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "localization/Localized.h"
#include "localization/Strings.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/awards/AwardsData.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/StatTools.h"
#include "startup/config/AgeRestriction.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace {

using CharacterId = Characters::CharacterId;
using namespace UI::Screens::RewardManagement;

// Pads a row that has fewer than 39 slots; reading stops at the first one. It must differ from -1,
// which is a slot still to be filled.
constexpr int8_t kEnd = -2;
// Ties a character id to the text key of its word. Keys may repeat within a table, but ids do not:
// a word is looked up by id and the first match wins.
struct WordEntry {
    int8_t character;
    const char* key;
};

// Open slots (-1) are filled from the fillers when a list is built.
const int8_t kNormalLists[12][39] = {
    {0, -1, 36, 11, -1, -1, 2,  6,  -1, -1, 3,  8,  13, 1,  -1, -1, 7,    12,   -1,  -1,
     5, 4,  -1, -1, 14, 9,  -1, -1, 10, -1, -1, -1, -1, -1, -1, -1, kEnd, kEnd, kEnd},
    {8,  36, -1, 3, 6,  -1, 12, 2,  -1, 14, 1,  9,  11, -1, 4,  10, -1,   0,    -1,  7,
     -1, 13, -1, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, kEnd, kEnd, kEnd},
    {9,  -1, 36, 11, -1, 4,  13, -1, 2,  12, -1, -1, 14, 6,  -1, 1,  5,    -1,   3,   8,
     -1, -1, 0,  10, -1, -1, 7,  -1, -1, -1, -1, -1, -1, -1, -1, -1, kEnd, kEnd, kEnd},
    {10, -1, -1, 1,  36, -1, -1, 8,  3, -1, 14, 11, -1, 12, 2,  -1, 0,    6,    -1,  -1,
     13, 4,  -1, -1, 7,  5,  -1, -1, 9, -1, -1, -1, -1, -1, -1, -1, kEnd, kEnd, kEnd},
    {7, -1, 36, 6,  -1, -1, 3,  12, -1, -1, -1, 4,  14, -1, -1, 8,  5,  -1,   -1,  1,
     9, -1, 2,  10, -1, -1, 13, -1, -1, 0,  -1, 11, -1, -1, -1, -1, -1, kEnd, kEnd},
    {1,  14, -1, 36, 12, -1, -1, -1, 4,  0,  -1, 7,  11, -1, -1, -1, 6,  2,    -1,  -1,
     -1, 5,  8,  -1, -1, 3,  -1, -1, 10, -1, 9,  -1, 13, -1, -1, -1, -1, kEnd, kEnd},
    {11, 36, -1, -1, 4, 10, -1, -1, -1, 5,  1, -1, -1, 13, 6,  3,  12, -1,   -1,  -1,
     -1, 2,  8,  7,  9, -1, -1, 14, -1, -1, 0, -1, -1, -1, -1, -1, -1, kEnd, kEnd},
    {36, -1, 0,  12, -1, -1, 2,  9,  -1, -1, 3,  11, -1, -1, -1, -1, 14, 4,    -1,  -1,
     5,  10, -1, -1, 7,  1,  -1, -1, 13, 6,  -1, 8,  -1, -1, -1, -1, -1, kEnd, kEnd},
    {12, 15, 4, 36, -1, 9, 11, -1, 1,  14, -1, -1, 8,  10, -1, -1, 6,  3,  -1,  -1,
     -1, 2,  5, -1, -1, 7, -1, -1, 13, -1, -1, 0,  -1, -1, -1, -1, -1, -1, kEnd},
    {15, -1, -1, 12, 36, -1, -1, 4,  5,  -1, -1, 9,  2, -1, -1, 6,  0,  -1, -1,  1,
     14, -1, -1, 8,  7,  -1, -1, 11, 13, -1, -1, 10, 3, -1, -1, -1, -1, -1, kEnd},
    {16, 36, -1, -1, -1, 37, 6,  -1, -1, 3, 8,  -1, 4,  0,  -1, -1, -1, 14, 1, -1,
     -1, 13, 12, -1, -1, 2,  11, -1, -1, 9, -1, 5,  -1, -1, 10, -1, -1, 7,  -1},
    {0,  16, 37, -1, -1, 4, 36, -1, -1, 11, 2,  -1, -1, 12, 3,  -1, -1, 6,  7, -1,
     -1, 8,  14, -1, -1, 1, 5,  -1, -1, 13, 10, -1, 9,  -1, -1, -1, -1, -1, -1},
};
// None of these ids repeats or occurs among the fixed slots above, and a row always has fewer open
// slots than there are fillers, so a built list holds no character twice. Keep it so:
// IndexOfCurrent searches by id, and a duplicate would throw the event back to the earlier
// position.
const int8_t kFillers[45] = {40, 33, 18, 19, 20, 39, 31, 17, 35, 22, 34, 26, 29, 32, 30, 38, 21, 24, 23, 28, 25, 41, 43,
                             42, 45, 44, 47, 46, 49, 48, 51, 50, 52, 53, 54, 56, 57, 58, 59, 62, 63, 64, 66, 67, 69};
// The three word tables must each have exactly 19 entries. CategoryWords hands them out as bare
// pointers without a size, and the loops over them count to 19 themselves.
const WordEntry kMusicWords[19] = {
    {8, "WEEKEND_EVENT_WORD_MUSIC_PUNK"},     {38, "WEEKEND_EVENT_WORD_MUSIC_ROCK"},
    {11, "WEEKEND_EVENT_WORD_MUSIC_POP"},     {2, "WEEKEND_EVENT_WORD_MUSIC_HIPHOP"},
    {49, "WEEKEND_EVENT_WORD_MUSIC_INDIE"},   {46, "WEEKEND_EVENT_WORD_MUSIC_CLASSIC"},
    {12, "WEEKEND_EVENT_WORD_MUSIC_COUNTRY"}, {44, "WEEKEND_EVENT_WORD_MUSIC_POP"},
    {6, "WEEKEND_EVENT_WORD_MUSIC_REGGAE"},   {3, "WEEKEND_EVENT_WORD_MUSIC_PUNK"},
    {51, "WEEKEND_EVENT_WORD_MUSIC_LATIN"},   {17, "WEEKEND_EVENT_WORD_MUSIC_RAP"},
    {20, "WEEKEND_EVENT_WORD_MUSIC_INDIE"},   {10, "WEEKEND_EVENT_WORD_MUSIC_DANCE"},
    {45, "WEEKEND_EVENT_WORD_MUSIC_ROCK"},    {52, "WEEKEND_EVENT_WORD_MUSIC_RAP"},
    {54, "WEEKEND_EVENT_WORD_MUSIC_DANCE"},   {30, "WEEKEND_EVENT_WORD_MUSIC_LATIN"},
    {1, "WEEKEND_EVENT_WORD_MUSIC_HIPHOP"},
};
const WordEntry kMovieWords[19] = {
    {9, "WEEKEND_EVENT_WORD_MOVIE_ACTION"},   {12, "WEEKEND_EVENT_WORD_MOVIE_HORROR"},
    {32, "WEEKEND_EVENT_WORD_MOVIE_SPORTS"},  {29, "WEEKEND_EVENT_WORD_MOVIE_SCIFI"},
    {33, "WEEKEND_EVENT_WORD_MOVIE_ACTION"},  {40, "WEEKEND_EVENT_WORD_MOVIE_HISTORY"},
    {38, "WEEKEND_EVENT_WORD_MOVIE_ROMANCE"}, {36, "WEEKEND_EVENT_WORD_MOVIE_MONSTER"},
    {20, "WEEKEND_EVENT_WORD_MOVIE_SPORTS"},  {37, "WEEKEND_EVENT_WORD_MOVIE_FANTASY"},
    {30, "WEEKEND_EVENT_WORD_MOVIE_ACTION"},  {26, "WEEKEND_EVENT_WORD_MOVIE_HORROR"},
    {10, "WEEKEND_EVENT_WORD_MOVIE_SCIFI"},   {45, "WEEKEND_EVENT_WORD_MOVIE_HISTORY"},
    {48, "WEEKEND_EVENT_WORD_MOVIE_SPORTS"},  {54, "WEEKEND_EVENT_WORD_MOVIE_ROMANCE"},
    {5, "WEEKEND_EVENT_WORD_MOVIE_ACTION"},   {35, "WEEKEND_EVENT_WORD_MOVIE_SPORTS"},
    {44, "WEEKEND_EVENT_WORD_MOVIE_HORROR"},
};
const WordEntry kDanceWords[19] = {
    {38, "WEEKEND_EVENT_WORD_DANCE_SWING"}, {30, "WEEKEND_EVENT_WORD_DANCE_TANGO"},
    {39, "WEEKEND_EVENT_WORD_DANCE_HULA"},  {40, "WEEKEND_EVENT_WORD_DANCE_BELLY"},
    {26, "WEEKEND_EVENT_WORD_DANCE_WALTZ"}, {8, "WEEKEND_EVENT_WORD_DANCE_MOSH"},
    {44, "WEEKEND_EVENT_WORD_DANCE_DISCO"}, {23, "WEEKEND_EVENT_WORD_DANCE_BALLET"},
    {33, "WEEKEND_EVENT_WORD_DANCE_LINE"},  {51, "WEEKEND_EVENT_WORD_DANCE_SALSA"},
    {5, "WEEKEND_EVENT_WORD_DANCE_TAP"},    {1, "WEEKEND_EVENT_WORD_DANCE_BREAK"},
    {10, "WEEKEND_EVENT_WORD_DANCE_LOCK"},  {29, "WEEKEND_EVENT_WORD_DANCE_ZUMBA"},
    {17, "WEEKEND_EVENT_WORD_DANCE_BREAK"}, {54, "WEEKEND_EVENT_WORD_DANCE_WALTZ"},
    {6, "WEEKEND_EVENT_WORD_DANCE_RAGGAE"}, {2, "WEEKEND_EVENT_WORD_DANCE_BREAK"},
    {18, "WEEKEND_EVENT_WORD_DANCE_SAMBA"},
};

void LogError(std::string_view message) {
    engine::Debug::LogError(std::string(message));
}

using Localization::Localized;

// An id without character data gives an empty key instead of failing.
std::string NameKey(CharacterId id) {
    const auto& data = Characters::characterData();
    auto it = data.find(id);
    return it == data.end() ? std::string() : it->second.name;
}

// Null means there is no word table: the event then uses the normal lists and the characters' own
// names.
const WordEntry* CategoryWords(OvEventCategory category) {
    switch (category) {
    case OvEventCategory::Cat1:
        return kMusicWords;
    case OvEventCategory::Cat2:
        return kMovieWords;
    case OvEventCategory::Cat3:
        return kDanceWords;
    default:
        return nullptr;
    }
}

// A number read from the settings can be cast to the enum without matching any enumerator, so the
// range is tested on the integer: 3 passes, 4 and -1 do not.
bool IsSupported(OvEventCategory category) {
    int32_t value = static_cast<int32_t>(category);
    return value >= 0 && value <= 3;
}

// UTF-8 to code points (the engine's decoder), upper case for the Latin letters;
// other letters stay as written.
std::u32string Letters(std::string_view word, bool keepSpaces) {
    std::u32string out;
    // The loop has no step of its own: Decode moves i past the bytes it has read, which may be
    // several for one letter.
    for (size_t i = 0; i < word.size();) {
        char32_t cp = engine::Utf8::Decode(word, i);
        // A space can't be collected as a letter, so it is dropped for the letter array and kept
        // only for display.
        if (cp == U' ' && !keepSpaces) continue;
        // Lower and upper case lie 32 apart in this range: 'r' is 114 and becomes 82, 'R'.
        if (cp >= U'a' && cp <= U'z') cp -= 32;
        out.push_back(cp);
    }
    return out;
}

std::string ToUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text)
        engine::Utf8::Append(out, cp);
    return out;
}

} // namespace

std::string CharacterNameEventManager::LetterCollectedEventArgs::ToString() const {
    return "[LetterCollectedEventArgs: l=" + ToUtf8(std::u32string(1, CharacterCollected));
}

const std::vector<std::vector<std::optional<CharacterId>>>& CharacterNameEventManager::NormalCharacters() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The first row gives 36 slots, since its last three entries are end marks; the last
    // two rows have no end mark and give all 39.
    static const std::vector<std::vector<std::optional<CharacterId>>> lists = [] {
        std::vector<std::vector<std::optional<CharacterId>>> all;
        for (const auto& row : kNormalLists) {
            std::vector<std::optional<CharacterId>> list;
            for (int8_t slot : row) {
                if (slot == kEnd) break;
                list.push_back(slot < 0 ? std::nullopt : std::optional(static_cast<CharacterId>(slot)));
            }
            all.push_back(std::move(list));
        }
        return all;
    }();
    return lists;
}

const std::array<CharacterId, CharacterNameEventManager::kFillerCount>& CharacterNameEventManager::LimitedCharacters() {
    static const std::array<CharacterId, kFillerCount> fillers = [] {
        std::array<CharacterId, kFillerCount> out{};
        for (size_t i = 0; i < kFillerCount; ++i)
            out[i] = static_cast<CharacterId>(kFillers[i]);
        return out;
    }();
    return fillers;
}

std::unique_ptr<CharacterNameEventManager> CharacterNameEventManager::Create(OvEventType eventType, int64_t eventID) {
    std::unique_ptr<CharacterNameEventManager> manager(new CharacterNameEventManager());
    manager->Initialize(eventType, eventID);
    return manager;
}

// An id of zero or less leaves the manager without a record, and the other methods treat that as
// no event. Otherwise the saved record is reused only if it carries the same event id. The steps
// are ordered: words are checked first, the index is then fitted to the resulting word, and only
// then can the test for a finished word be relied on.
void CharacterNameEventManager::Initialize(OvEventType eventType, int64_t eventID) {
    _eventType = eventType;
    _eventID = eventID;
    if (eventID <= 0) return;
    _eventProgressData = EventsSave::characterNameEventData();
    CheckSavedWords();
    if (!_eventProgressData || _eventProgressData->eventID != eventID) {
        _eventProgressData = BuildNewRecord();
        AwardsData::ResetWordyWeekendChallengeOneWeekend();
        EventsSave::SetCharacterNameEventData(_eventProgressData);
    }
    ClampCollectedIndex();
    // A word finished before the last shutdown is still the current one in the saved record, so
    // the event moves on here.
    if (HasCompletedCollectionForSelectedCharacter()) SkipCurrentCharacter();
    // The handler captures this, which works because Create puts the manager on the heap: moving
    // the unique_ptr leaves the object where it is. A new language can lack a key or give a word
    // another length, hence both checks again.
    _languageChanged = Strings::languageChanged.Subscribe([this] {
        CheckSavedWords();
        ClampCollectedIndex();
    });
}

// Empties each saved word key that the loaded texts no longer know. WordView reads an emptied
// entry as the character's own name. The entry is kept in place instead of erased, because words
// and characters are matched by position.
void CharacterNameEventManager::CheckSavedWords() {
    CharacterNameEventData* data = _eventProgressData.get();
    if (!data || !data->categoryWordsList || data->categoryWordsList->empty()) return;
    // Before the texts are loaded no key is mapped: every word would be dropped.
    if (Strings::languages.empty()) return;
    std::optional<size_t> current = IndexOfCurrent();
    std::vector<std::string>& words = *data->categoryWordsList;
    for (size_t i = 0; i < words.size(); ++i) {
        // An emptied entry already reads the name: it has not changed again.
        if (words[i].empty() || Strings::IsMapped(words[i])) continue;
        words[i].clear();
        // The index counted letters of the old word and means nothing in the name that replaces
        // it, so collecting starts over. Other characters have no progress stored and lose
        // nothing.
        if (current && *current == i) data->collectedLetterIndex = DEFAULT_VALUE_FOR_COLLECT;
    }
}

void CharacterNameEventManager::ClampCollectedIndex() {
    CharacterNameEventData* data = _eventProgressData.get();
    if (!data) return;
    // The index points at the last collected letter, so for a word of 5 letters the highest value
    // is 4, and a saved 6 becomes 4. The cast comes before the subtraction, so that an empty word
    // gives -1 and not a huge unsigned number.
    int32_t last = static_cast<int32_t>(GetCharacterNameArray(data->currentCharacter).size()) - 1;
    // An index past a word that became shorter counts as the whole word.
    if (data->collectedLetterIndex > last) data->collectedLetterIndex = last;
    if (data->collectedLetterIndex < DEFAULT_VALUE_FOR_COLLECT) data->collectedLetterIndex = DEFAULT_VALUE_FOR_COLLECT;
}

// The setting may hold either a number or the name of an enumerator. A missing setting, an
// unmatched name or a number out of range ends as None.
OvEventCategory CharacterNameEventManager::GetEventCategoryFromOnlineSetting() {
    OvEventCategory category = OvEventCategory::None;
    if (Globals::DEBUG_USE_EVENT_TESTER) {
        category = EventTester::GetEventCategory();
    } else {
        std::string text;
        if (!OnlineSettingsLookup::TryGetValue(OvEventsManagerController::ONLINE_SETTING_EVENT_CATEGORY, text))
            return OvEventCategory::None;
        if (const std::optional<int32_t> number = ParseWholeNumber<int32_t>(text)) {
            category = static_cast<OvEventCategory>(*number);
        } else {
            // Walks the enumerators known to Boost.Describe and compares names exactly, including
            // case. If none matches, the category stays None.
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<OvEventCategory>>([&](auto d) {
                if (text == d.name) category = d.value;
            });
        }
    }
    return IsSupported(category) ? category : OvEventCategory::None;
}

// Reads the event value as "list;filler start", so "3;7" picks list 3 and starts the fillers at 7.
// Either part may be left out and is then 0. An index out of range is logged and replaced by 0,
// which keeps the later array accesses within bounds. False means that no list can be built.
bool CharacterNameEventManager::TryGetListNumberAndIndexInExtrasList(OvEventCategory category, int32_t& listNumber,
                                                                     int32_t& indexInExtrasList) const {
    listNumber = 0;
    indexInExtrasList = 0;
    bool found = false;
    std::vector<int32_t> items = GetIntArrayEventValue(found);
    // Without an event value a category can still run, as its characters come from a word table. A
    // normal event can't, because nothing names its list.
    if (!found) return category != OvEventCategory::None;
    // A category has a single list, so 0 is the only list number it accepts.
    int32_t lists = category == OvEventCategory::None ? static_cast<int32_t>(NormalCharacters().size()) : 1;
    if (!items.empty()) {
        listNumber = items[0];
        if (listNumber < 0 || listNumber >= lists) {
            listNumber = 0;
            LogError("CharacterEventManager - Specified list was negative or does not exist! Reverting to default.");
        }
    }
    if (items.size() > 1) {
        indexInExtrasList = items[1];
        if (indexInExtrasList < 0 || indexInExtrasList >= static_cast<int32_t>(kFillerCount)) {
            indexInExtrasList = 0;
            LogError("CharacterEventManager - LimitedCharacters list index number was negative or does not exist! "
                     "Reverting to start.");
        }
    }
    return true;
}

// Returns the characters in playing order. The result is empty when no list can be chosen, and
// IsEventActive then reports the event as inactive.
std::vector<CharacterId> CharacterNameEventManager::CreateNewCharacterList(OvEventCategory category) const {
    int32_t listNumber = 0;
    int32_t filler = 0;
    std::vector<CharacterId> list;
    if (!TryGetListNumberAndIndexInExtrasList(category, listNumber, filler)) return list;
    auto add = [&](CharacterId id) {
        // The social-network reward character is left out for a restricted player who lacks it.
        if (id == CharacterId::facebookRewardCharacter01 && Info::AgeRestriction::isRestricted() &&
            !CharacterManager::IsCharacterOwned(id))
            return;
        list.push_back(id);
    };
    if (const WordEntry* words = CategoryWords(category)) {
        for (size_t i = 0; i < 19; ++i)
            add(static_cast<CharacterId>(words[i].character));
        return list;
    }
    for (const std::optional<CharacterId>& slot : NormalCharacters()[static_cast<size_t>(listNumber)]) {
        if (slot) {
            add(*slot);
            continue;
        }
        // Fillers are taken in turn and wrap at the end. With the value "0;44" the list begins 0,
        // 69, 36, 11, 40, 33: the first open slot takes the last filler, and the next ones start
        // again from the front.
        list.push_back(LimitedCharacters()[static_cast<size_t>(filler)]);
        filler = (filler + 1) % static_cast<int32_t>(kFillerCount);
    }
    return list;
}

// Makes a record for the current event id with nothing collected. The category is read once and
// used for list, words and record alike, so the three can't disagree.
std::shared_ptr<CharacterNameEventData> CharacterNameEventManager::BuildNewRecord() const {
    auto record = std::make_shared<CharacterNameEventData>();
    OvEventCategory category = GetEventCategoryFromOnlineSetting();
    record->charactersList = CreateNewCharacterList(category);
    if (const WordEntry* words = CategoryWords(category)) {
        std::vector<std::string> keys;
        // Words are matched by id and not by position, because the list may have left a character
        // out and shifted those after it. The keys then stand in the order of charactersList, on
        // which WordView and CheckSavedWords rely.
        for (CharacterId id : record->charactersList) {
            std::string key = NameKey(id);
            for (size_t i = 0; i < 19; ++i)
                if (static_cast<CharacterId>(words[i].character) == id) {
                    key = words[i].key;
                    break;
                }
            keys.push_back(std::move(key));
        }
        record->categoryWordsList = std::move(keys);
    } else {
        // No word list at all makes WordView use the characters' names throughout.
        record->categoryWordsList = std::nullopt;
    }
    record->eventCategory = category;
    // An empty list is an inactive event; its current character is never asked for.
    record->currentCharacter = record->charactersList.empty() ? CharacterId::slick : record->charactersList.front();
    record->collectedLetterIndex = DEFAULT_VALUE_FOR_COLLECT;
    record->completedCharacters = 0;
    record->skippedCharacters = 0;
    record->wasLastCharacterCompleted = false;
    record->eventID = _eventID;
    return record;
}

// Nothing is returned when there is no record or when the current character isn't in its list. A
// result therefore also proves that the record exists, which IsLastCharacterSelected uses.
std::optional<size_t> CharacterNameEventManager::IndexOfCurrent() const {
    if (!_eventProgressData) return std::nullopt;
    const auto& list = _eventProgressData->charactersList;
    auto it = std::find(list.begin(), list.end(), _eventProgressData->currentCharacter);
    if (it == list.end()) return std::nullopt;
    return static_cast<size_t>(it - list.begin());
}

// The event ends for the player once the last character's word is complete, even if the scheduler
// still runs it.
bool CharacterNameEventManager::IsEventActive() const {
    if (_eventID <= 0 || !_eventProgressData || _eventProgressData->charactersList.empty()) return false;
    return !HasLastCharacterBeenCompleted();
}

// The value of this event is a list of integers, so callers asking for a character or a board get
// found as false and must ignore the returned default.
Characters::CharacterId CharacterNameEventManager::GetCharacterEventValue(bool& found) const {
    found = false;
    return {};
}

Info::Boards::BoardId CharacterNameEventManager::GetBoardEventValue(bool& found) const {
    found = false;
    return {};
}

// Splits the text at semicolons, so "3;7" gives 3 and 7. One part that isn't a whole number
// rejects the entire value: the list comes back empty and found stays false. A missing value does
// the same, but without a log entry.
std::vector<int32_t> CharacterNameEventManager::GetIntArrayEventValue(bool& found) const {
    found = false;
    std::string text = Globals::DEBUG_USE_EVENT_TESTER
                           ? EventTester::GetEventValue()
                           : OnlineSettingsLookup::GetValue(OvEventsManagerController::ONLINE_SETTING_EVENT_VALUE, "");
    if (text.empty()) return {};
    std::vector<int32_t> items;
    size_t begin = 0;
    // The loop also runs when begin equals the size, so the empty part after a closing semicolon
    // is parsed like the others. At the last part end is the text size, and begin then passes it
    // and ends the loop.
    while (begin <= text.size()) {
        size_t end = std::min(text.find(';', begin), text.size());
        std::string_view part(text.data() + begin, end - begin);
        const std::optional<int32_t> value = ParseWholeNumber<int32_t>(part);
        if (!value) {
            LogError("The current event does not contain a value of the specified type: Int32[], stack trace: " +
                     Utils::stackTrace());
            return {};
        }
        items.push_back(*value);
        begin = end + 1;
    }
    found = true;
    return items;
}

// Picks a local text by category first and then offers it as the fallback for the online text.
void CharacterNameEventManager::GetPopupTitle(std::string& firstLine, std::string& secondLine) const {
    const char* key = "EVENTS_POPUP_WEEKEND_EVENT_TITLE_LINE_1";
    switch (GetEventCategory()) {
    case OvEventCategory::Cat1:
        key = "WEEKEND_EVENT_CATEGORY_MUSIC";
        break;
    case OvEventCategory::Cat2:
        key = "WEEKEND_EVENT_CATEGORY_MOVIE";
        break;
    case OvEventCategory::Cat3:
        key = "WEEKEND_EVENT_CATEGORY_DANCE";
        break;
    default:
        break;
    }
    firstLine = Localized(key);
    secondLine = Localized("EVENTS_POPUP_WEEKEND_EVENT_TITLE_LINE_2");
    // With the event tester on, the online texts are skipped so that the title fits the category
    // chosen in the tester.
    if (Globals::DEBUG_USE_EVENT_TESTER) return;
    firstLine = Strings::GetLocalizedOnlineSettings(OvEventsManagerController::ONLINE_SETTING_TITLE_FIRST, firstLine);
    secondLine =
        Strings::GetLocalizedOnlineSettings(OvEventsManagerController::ONLINE_SETTING_TITLE_SECOND, secondLine);
}

std::string CharacterNameEventManager::GetDescriptionTitleForCharacterNotOwned() const {
    const char* key = "EVENTS_POPUP_DESCRIPTION_TITLE_UNLOCK_CHARACTER_NAME";
    // The cast gives null both when no event is active and when the active one is of another kind;
    // the general title is used in either case.
    if (auto* manager = dynamic_cast<CharacterNameEventManager*>(
            OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None))) {
        switch (manager->GetEventCategory()) {
        case OvEventCategory::Cat1:
            key = "EVENTS_POPUP_DESCRIPTION_TITLE_UNLOCK_CHARACTER_NAME_CATEGORY1";
            break;
        case OvEventCategory::Cat2:
            key = "EVENTS_POPUP_DESCRIPTION_TITLE_UNLOCK_CHARACTER_NAME_CATEGORY2";
            break;
        case OvEventCategory::Cat3:
            key = "EVENTS_POPUP_DESCRIPTION_TITLE_UNLOCK_CHARACTER_NAME_CATEGORY3";
            break;
        default:
            break;
        }
    }
    return Localized(key);
}

// Shows one of two texts: collect the letters if the player already plays the event's character,
// or else get or select that character first. The keys for the online texts are switched along
// with the local ones, so that both describe the same situation.
void CharacterNameEventManager::GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const {
    const char* firstKey = ONLINE_SETTING_DESCRIPTION_FIRST_UNLOCK_CHARATER_NAME;
    const char* secondKey = ONLINE_SETTING_DESCRIPTION_SECOND_UNLOCK_CHARACTER_NAME;
    if (SelectedCharacterMatchesFocusedCharacter()) {
        firstTitle = Localized("EVENTS_POPUP_DESCRIPTION_TITLE_SELECT_CHARACTER_NAME");
        // The test above is true only with a record, so it can be read here without a check of its
        // own. The other branch has to check.
        secondTitle = GetCharacterDisplayName(_eventProgressData->currentCharacter);
        firstKey = ONLINE_SETTING_DESCRIPTION_FIRST_SELECT_CHARACTER_NAME;
        secondKey = ONLINE_SETTING_DESCRIPTION_SECOND_SELECT_CHARACTER_NAME;
    } else {
        firstTitle = GetDescriptionTitleForCharacterNotOwned();
        std::string name = _eventProgressData ? Localized(NameKey(_eventProgressData->currentCharacter)) : "";
        secondTitle =
            LocalizedFormat::Format(Localized("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_UNLOCK_CHARACTER_NAME"), name);
    }
    if (Globals::DEBUG_USE_EVENT_TESTER) return;
    firstTitle = Strings::GetLocalizedOnlineSettings(firstKey, firstTitle);
    secondTitle = Strings::GetLocalizedOnlineSettings(secondKey, secondTitle);
}

void CharacterNameEventManager::GetRibbonDescription(std::string& firstLine, std::string& secondLine,
                                                     std::string& thirdLine) const {
    // The lines are emptied so that a caller reusing its strings doesn't show text from another
    // event.
    firstLine.clear();
    secondLine.clear();
    thirdLine.clear();
    LogError("The Character Name Event does not contain information for a ribbon description");
}

void CharacterNameEventManager::SaveProgress() {
    if (_eventProgressData) EventsSave::SetCharacterNameEventData(_eventProgressData);
}

std::vector<CharacterId> CharacterNameEventManager::GetCharacterList() const {
    return _eventProgressData ? _eventProgressData->charactersList : std::vector<CharacterId>{};
}

// Letters appear only while the player runs as the event's current character and its word is still
// incomplete.
bool CharacterNameEventManager::ShouldSpawnLetters() const {
    return _eventProgressData && _eventProgressData->currentCharacter == PlayerSave::currentCharacterId() &&
           !HasCompletedCollectionForSelectedCharacter();
}

// Gives the letter after the last collected one. With ROCK and index 0, the R is collected and the
// result is O; at index 3 the word is complete and there is none.
std::optional<char32_t> CharacterNameEventManager::NextLetterToSpawn() const {
    if (!_eventProgressData) return std::nullopt;
    const std::u32string& letters = GetCharacterNameArray(_eventProgressData->currentCharacter);
    int32_t next = _eventProgressData->collectedLetterIndex + 1;
    if (letters.empty() || next < 0 || next >= static_cast<int32_t>(letters.size())) return std::nullopt;
    return letters[static_cast<size_t>(next)];
}

// Takes a letter only if it is the very next one of the word. With ROCK at index 0, an O moves the
// index to 1, while a K or a second R changes nothing. A complete word fails the first test on the
// index, so further letters can't pay it out twice. The event at the end is raised for refused
// letters too.
void CharacterNameEventManager::NotifyLetterCollected(char32_t collectedLetter) {
    if (CharacterNameEventData* data = _eventProgressData.get()) {
        // A copy: the slide-in and the reward below may ask for other words.
        const std::u32string letters = GetCharacterNameArray(data->currentCharacter);
        int32_t i = data->collectedLetterIndex;
        int32_t count = static_cast<int32_t>(letters.size());
        if (i < count - 1) {
            size_t from = static_cast<size_t>(i + 1);
            size_t match = letters.find(collectedLetter, from);
            // A match further along the word doesn't count, since letters are collected in order
            // and accepting it would skip those between.
            if (match == from) {
                data->collectedLetterIndex = static_cast<int32_t>(match);
                std::string displayName = GetCharacterDisplayName(data->currentCharacter);
                if (UIScreenController* screens = UIScreenController::Instance()) {
                    SlideIn slideIn;
                    slideIn.type = SlideInType::CharacterEventWord;
                    slideIn.stringValue = displayName;
                    // This index counts letters without spaces, whereas the display name keeps its
                    // inner spaces. For "AB CD" an index of 2 means the C, which is the fourth
                    // character shown.
                    slideIn.value = data->collectedLetterIndex;
                    screens->QueueSlideIn(slideIn);
                }
                if (data->collectedLetterIndex == count - 1) PayOutCompletedWord(letters);
                // Saved after the payout and before the event is raised, so subscribers find the
                // new index already stored.
                SaveProgress();
            }
        }
    }
    // Pickups answer this by asking whether the word is complete, so it must come after the index
    // has moved.
    if (OnLetterCollected.HasSubscribers()) OnLetterCollected.Invoke(*this, LetterCollectedEventArgs{collectedLetter});
}

// Expects a record and the letters of the word just finished. The slide-in and the statistics
// follow even if the roll gives no reward.
void CharacterNameEventManager::PayOutCompletedWord(const std::u32string& letters) {
    CharacterNameEventData& data = *_eventProgressData;
    std::shared_ptr<CelebrationReward> reward = PlayerMysteryBox::Roll(MysteryBox::Type::Super);
    if (reward) {
        reward->CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterEventSuperMysteryBox;
        // The finished word isn't in completedCharacters yet, as SkipCurrentCharacter counts it
        // later; hence the 1. After one skipped and two completed characters this is the fourth.
        reward->characterEventCompleted = data.skippedCharacters + data.completedCharacters + 1;
        reward->description = ToUtf8(letters);
        reward->varnokAnalyticsSource = Info::ObtainableItemSource::CharacterLetters;
        reward->varnokAnalyticsSourceId = -1;
        RewardManager::AddRewardToUnlock(reward);
    }
    if (UIScreenController* screens = UIScreenController::Instance()) {
        SlideIn slideIn;
        slideIn.type = SlideInType::CharacterEventWordReward;
        slideIn.stringValue = GetCharacterDisplayName(data.currentCharacter);
        screens->QueueSlideIn(slideIn);
    }
    StatTools::IncrementValue(Stat::WordyWeekendChallengesCompleted);
    StatTools::IncrementValue(Stat::WordyWeekendChallengesCompletedOneWeekend);
}

// A word is complete when its length equals the index plus one. The test for an empty word is
// needed because with an index of -1 it would read 0 == 0 and pass for finished.
bool CharacterNameEventManager::HasCompletedCollectionForSelectedCharacter() const {
    if (!_eventProgressData) return false;
    const std::u32string& letters = GetCharacterNameArray(_eventProgressData->currentCharacter);
    return !letters.empty() && static_cast<int32_t>(letters.size()) == _eventProgressData->collectedLetterIndex + 1;
}

int32_t CharacterNameEventManager::GetAmountOfCollectedLetters() const {
    return _eventProgressData ? _eventProgressData->collectedLetterIndex + 1 : 0;
}

void CharacterNameEventManager::ResetCollectProgress() {
    // Changes the record without calling SaveProgress, which is left to the caller.
    if (_eventProgressData) _eventProgressData->collectedLetterIndex = DEFAULT_VALUE_FOR_COLLECT;
}

// Outside the tester the category comes from the record, not from the online setting. A setting
// that changes during the event therefore can't part the titles from the words already chosen.
OvEventCategory CharacterNameEventManager::GetEventCategory() const {
    OvEventCategory category = Globals::DEBUG_USE_EVENT_TESTER ? EventTester::GetEventCategory()
                               : _eventProgressData            ? _eventProgressData->eventCategory
                                                               : OvEventCategory::None;
    return IsSupported(category) ? category : OvEventCategory::None;
}

// Chooses the word for a character: the category word if there is one with a known text, otherwise
// the character's name, and nothing for an unknown id. A view owns no characters, so anyone
// keeping the word must copy it, as GetWordForCharacter does.
std::string_view CharacterNameEventManager::WordView(CharacterId character) const {
    if (_eventProgressData && _eventProgressData->categoryWordsList) {
        const std::vector<std::string>& words = *_eventProgressData->categoryWordsList;
        const auto& list = _eventProgressData->charactersList;
        auto it = std::find(list.begin(), list.end(), character);
        // For a character outside the list this equals the list size, so the test against the end
        // below must stay.
        size_t index = static_cast<size_t>(it - list.begin());
        // A key the texts lack reads the name, as the check on load would make it.
        if (it != list.end() && index < words.size() && !words[index].empty() && Strings::IsMapped(words[index]))
            return Localization::LocalizedView(words[index]);
    }
    const auto& data = Characters::characterData();
    auto it = data.find(character);
    if (it == data.end()) return {};
    return Localization::LocalizedView(it->second.name);
}

std::string CharacterNameEventManager::GetWordForCharacter(CharacterId character) const {
    return std::string(WordView(character));
}

// Holds the letters of one word only. The returned reference points at that cache, and the next
// call for another character or text overwrites it; code that calls further methods while using
// the letters needs a copy.
const std::u32string& CharacterNameEventManager::GetCharacterNameArray(CharacterId character) const {
    std::string_view word = WordView(character);
    // Comparing the text as well as the character renews the letters when the language changes or
    // a saved word is emptied, without anyone having to clear the cache.
    if (!m_hasCache || m_cachedCharacter != character || m_cachedWord != word) {
        m_cachedLetters = Letters(word, false);
        m_cachedWord.assign(word);
        m_cachedCharacter = character;
        m_hasCache = true;
    }
    return m_cachedLetters;
}

// Trims the ends but keeps the spaces between words, unlike the array of letters to collect. A
// word of nothing but blanks gives an empty name.
std::string CharacterNameEventManager::GetCharacterDisplayName(CharacterId character) const {
    std::string word = GetWordForCharacter(character);
    size_t first = word.find_first_not_of(" \t\r\n");
    size_t last = word.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return ToUtf8(Letters(std::string_view(word).substr(first, last - first + 1), true));
}

std::string CharacterNameEventManager::FilterCharacterName(std::string_view text) {
    std::string out;
    // Going byte by byte is enough for UTF-8, where a space byte never occurs inside a longer
    // sequence.
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

// Returns the current character with its neighbours, in list order. In a list of 19, index 5 gives
// 4, 5 and 6, index 0 gives 0 and 1, and index 18 gives 17 and 18.
std::vector<CharacterId> CharacterNameEventManager::GetCharactersToDisplay() const {
    if (!_eventProgressData || _eventProgressData->charactersList.empty()) return {};
    const auto& list = _eventProgressData->charactersList;
    std::optional<size_t> current = IndexOfCurrent();
    if (!current) return {list.front()};
    size_t from = *current == 0 ? 0 : *current - 1;
    size_t to = std::min(*current + 1, list.size() - 1);
    // Both bounds are inclusive, while the vector constructor takes an end one past the last
    // element, hence the added 1.
    return std::vector<CharacterId>(list.begin() + static_cast<std::ptrdiff_t>(from),
                                    list.begin() + static_cast<std::ptrdiff_t>(to) + 1);
}

std::optional<CharacterId> CharacterNameEventManager::GetNextCharacterToDisplay() const {
    if (!_eventProgressData || _eventProgressData->charactersList.empty() || IsLastCharacterSelected())
        return std::nullopt;
    std::optional<size_t> current = IndexOfCurrent();
    // The last position was ruled out above, so adding one stays inside the list. If the current
    // character isn't in the list, the event goes on from the first.
    return _eventProgressData->charactersList[current ? *current + 1 : 0];
}

bool CharacterNameEventManager::IsFirstCharacterSelected() const {
    std::optional<size_t> current = IndexOfCurrent();
    return current && *current == 0;
}

// The record is read only after a position was found, which can't happen without a record.
bool CharacterNameEventManager::IsLastCharacterSelected() const {
    std::optional<size_t> current = IndexOfCurrent();
    return current && *current + 1 == _eventProgressData->charactersList.size();
}

bool CharacterNameEventManager::HasLastCharacterBeenCompleted() const {
    return IsLastCharacterSelected() && HasCompletedCollectionForSelectedCharacter();
}

bool CharacterNameEventManager::ShouldShowTheCompletedSign() const {
    return _eventProgressData && _eventProgressData->wasLastCharacterCompleted;
}

bool CharacterNameEventManager::SelectedCharacterMatchesFocusedCharacter() const {
    return _eventProgressData && _eventProgressData->currentCharacter == PlayerSave::currentCharacterId();
}

// Leaves the current character, counting it as completed or skipped, and saves. It takes no keys
// and checks no permission; IsAbleToSkip and UseKeysToSkip are there for that.
void CharacterNameEventManager::SkipCurrentCharacter() {
    CharacterNameEventData* data = _eventProgressData.get();
    if (!data) return;
    // Asked before anything changes, because the answer depends on the character and index that
    // are replaced below.
    bool completed = HasCompletedCollectionForSelectedCharacter();
    data->wasLastCharacterCompleted = completed;
    if (completed)
        ++data->completedCharacters;
    else
        ++data->skippedCharacters;
    // After the last character there is no next one. Character and index then stay as they are,
    // which is how HasLastCharacterBeenCompleted can still recognise a finished event.
    if (std::optional<CharacterId> next = GetNextCharacterToDisplay()) {
        data->currentCharacter = *next;
        data->collectedLetterIndex = DEFAULT_VALUE_FOR_COLLECT;
    }
    SaveProgress();
}

bool CharacterNameEventManager::IsCurrentCharacterOwned() const {
    if (!_eventProgressData) return false;
    CharacterId current = _eventProgressData->currentCharacter;
    if (!CharacterManager::IsCharacterOwned(current)) return false;
    const auto& data = Characters::characterData();
    auto it = data.find(current);
    // A character unlocked through Facebook counts as owned only while the player is logged in
    // there.
    if (it != data.end() && it->second.unlockType == PurchaseData::UnlockType::Facebook)
        return SocialNetwork::facebookIsLoggedIn();
    return true;
}

// Skipping is meant for characters the player can't use, or for the tester. The last character
// can't be skipped, as nothing follows it.
bool CharacterNameEventManager::IsAbleToSkip() const {
    return (!IsCurrentCharacterOwned() || Globals::DEBUG_USE_EVENT_TESTER) && !IsLastCharacterSelected();
}

int32_t CharacterNameEventManager::GetNumberOfKeysToSkip() const {
    // The price rises by one key with each character skipped: 3 for the first, 4 for the second, 5
    // for the third. Completed words don't raise it.
    return _eventProgressData ? _eventProgressData->skippedCharacters + 3 : 2;
}

bool CharacterNameEventManager::CanAffordToSkip() const {
    return InventorySave::keys() - GetNumberOfKeysToSkip() >= 0;
}

// Reads the record without a check, so both callers test for it first. The values are joined by
// semicolons in the same order as the parameter names.
void CharacterNameEventManager::LogSkip(int32_t price, bool watchedAd) const {
    const char* name = boost::describe::enum_to_string(_eventProgressData->currentCharacter, "");
    Flurry::LogEventWithSeveralParameters("Skipped character for Veded Avivora", "Character;Price;Watched ad",
                                          std::string(name) + ";" + std::to_string(price) +
                                              (watchedAd ? ";yes" : ";no"));
}

// Pays for a skip but doesn't move to the next character itself. False means too few keys, and
// then nothing has been taken, logged to analytics or announced.
bool CharacterNameEventManager::UseKeysToSkip() {
    // The price is fetched once and passed on, so that the log, the mission, the payment and the
    // event name the same amount even if a subscriber changes the record.
    int32_t price = GetNumberOfKeysToSkip();
    if (!CanAffordToSkip()) {
        LogError("[CharacterNameEventManager] Not enough keys to skip the character: " + std::to_string(price) +
                 " needed");
        return false;
    }
    if (_eventProgressData) LogSkip(price, false);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendKeys, price, -1);
    InventorySave::DecreaseKeys(price, "WordyWeekendSkip", "N/A");
    if (_eventProgressData) OnCharacterSkippedWithKeys.Invoke(_eventProgressData->currentCharacter, price);
    return true;
}

void CharacterNameEventManager::LogWatchedAdToSkip() {
    if (!_eventProgressData) return;
    // Logs what the skip would have cost in keys, by the same formula as GetNumberOfKeysToSkip; no
    // keys are taken here.
    LogSkip(_eventProgressData->skippedCharacters + 3, true);
    OnCharacterSkippedWithVideo.Invoke(_eventProgressData->currentCharacter);
}
