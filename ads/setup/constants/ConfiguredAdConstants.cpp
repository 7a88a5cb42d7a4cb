/*
 * Turns the build's ad network text into checked values for the tables. UsableEntries splits the
 * text and keeps the entries that Keys knows, that their table uses and that pass HasForm; the
 * rest are logged and left out. The constructor copies its table's values from that result, while
 * ConfiguredPlacement looks there on each call. The result is held in a static shared by all
 * tables and rebuilt when the text changes. A value that is missing or rejected reads as an empty
 * string.
 */
#include "ads/setup/constants/ConfiguredAdConstants.h"

#include "ads/core/AdSystemLog.h"
#include "foundation/extensions/StringExtensions.h"
#include "startup/records/BuildConfiguration.h"

#include <unordered_map>

namespace AdHandling::AdConstants::Internal {

namespace {

using Tessal::Common::Ads::AdSystemLog;
using Tessal::Common::Extensions::StringExtensions;

// Each form needs its own case in HasForm; a form without one would reject every value.
enum class Form {
    AdColonyAppId,     // three letters, then lower-case hex digits: 21 characters
    AdColonyAppIdLong, // the same, 25 characters
    Uuid,              // 8-4-4-4-12 lower-case hex digits
    SdkKey,            // 60 letters, digits, '-' and '_'
    Hex8,
    Hex24,
    Hex32,
    Hex40,
    Digits5,
    Digits6,
    Digits13,
    AdMobAppId,        // an 11-character prefix, 16 digits, '~', 10 digits
    FacebookPlacement, // 15 digits, '_', 16 digits
    AdColonyZone,      // two letters, then 18 lower-case hex digits
};

// The position in this array is the value's index everywhere: in the marks of TableLayout::used,
// in the forms of FormOfValue and in the _values that the getters read. A change of order has to
// be made in all of them.
constexpr const char* kValueNames[11] = {
    "AdColonyAppId",          "TapJoyAppId",       "TapJoyAppKey", "ChartboostAppId",
    "ChartboostAppSignature", "InmobiAccountId",   "VungleAppId",  "SupersonicAppId",
    "MobVistaAppId",          "MobVistaAppSdkKey", "AdMobAppId"};

struct TableLayout {
    const char* name;
    bool isRestricted;
    const char* used; // one mark per value of kValueNames: 'x' when the table uses it
};

// Read the marks by position: "x..xx.xx..." has them at 0, 3, 4, 6 and 7, so android_restricted
// uses AdColonyAppId, ChartboostAppId, ChartboostAppSignature, VungleAppId and SupersonicAppId.
// Each string needs 11 marks.
constexpr TableLayout kTables[] = {
    {"android", false, "xxxxxxxxxx."},
    {"android_restricted", true, "x..xx.xx..."},
    {"android_test", false, "xxxxxxxxxxx"},
    {"kindle", false, "x..xxxx...."},
    {"kindle_restricted", true, "x..xxxx...."},
    {"kindle_test", false, "...xx......"},
    {"ios", false, "xxxxxxxxxx."},
    {"ios_restricted", true, "x..xxxxxxx."},
    {"ios_test", false, "xxxxxxxxxx."},
    {"editor", false, "..........."},
    {"editor_restricted", true, "..........."},
};

struct Placement {
    const char* key;
    Form form;
};

// A key is the table name, the map name and the slot's ID joined by dots, just as
// ConfiguredPlacement builds it. A placement without a row here is rejected as unknown, even if a
// test table asks for it.
constexpr Placement kPlacements[] = {
    {"android_test.InmobiCacheIDs.home_interstitials", Form::Digits13},
    {"android_test.FacebookCacheIDs.home_interstitials", Form::FacebookPlacement},
    {"ios_test.AdColonyCacheIDs.pool1_videos", Form::AdColonyZone},
    {"ios_test.AdColonyCacheIDs.pool2_videos", Form::AdColonyZone},
    {"ios_test.InmobiCacheIDs.pool1_videos", Form::Digits13},
    {"ios_test.InmobiCacheIDs.pool2_videos", Form::Digits13},
    {"ios_test.InmobiCacheIDs.home_interstitials", Form::Digits13},
    {"ios_test.MobVistaCacheIDs.pool1_videos", Form::Digits5},
    {"ios_test.MobVistaCacheIDs.pool2_videos", Form::Digits5},
};

bool IsTestTable(std::string_view table) {
    // The size test comes first because size() - 5 is unsigned and would wrap for a shorter name.
    return table.size() > 5 && table.substr(table.size() - 5) == "_test";
}

// The form follows from the index, with two exceptions: ios_test has the 25-character AdColony app
// ID, and test tables have a MobVista app ID of 5 digits instead of 6.
Form FormOfValue(std::string_view table, size_t value) {
    static constexpr Form forms[11] = {Form::AdColonyAppId, Form::Uuid,  Form::SdkKey,    Form::Hex24,
                                       Form::Hex40,         Form::Hex32, Form::Hex24,     Form::Hex8,
                                       Form::Digits6,       Form::Hex32, Form::AdMobAppId};
    if (value == 0 && table == "ios_test") return Form::AdColonyAppIdLong;
    if (value == 8 && IsTestTable(table)) return Form::Digits5;
    return forms[value];
}

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// True for empty text, so callers check the length first.
template <class Pred>
bool All(std::string_view text, Pred pred) {
    for (char c : text)
        if (!pred(c)) return false;
    return true;
}
// With length 21 and 3 letters, the remaining 18 characters must be lower-case hex. The letters
// may be of either case.
bool Prefixed(std::string_view text, size_t length, size_t letters) {
    return text.size() == length && All(text.substr(0, letters), IsLetter) && All(text.substr(letters), IsLowerHex);
}

bool HasForm(std::string_view v, Form form) {
    switch (form) {
    case Form::AdColonyAppId:
        return Prefixed(v, 21, 3);
    case Form::AdColonyAppIdLong:
        return Prefixed(v, 25, 3);
    case Form::AdColonyZone:
        return Prefixed(v, 20, 2);
    case Form::Uuid:
        if (v.size() != 36) return false;
        // The dashes stand at 8, 13, 18 and 23; every other position must be a hex digit.
        for (size_t i = 0; i < v.size(); ++i)
            if ((i == 8 || i == 13 || i == 18 || i == 23) ? v[i] != '-' : !IsLowerHex(v[i])) return false;
        return true;
    case Form::SdkKey:
        return v.size() == 60 && All(v, [](char c) { return IsLetter(c) || IsDigit(c) || c == '-' || c == '_'; });
    case Form::Hex8:
        return v.size() == 8 && All(v, IsLowerHex);
    case Form::Hex24:
        return v.size() == 24 && All(v, IsLowerHex);
    case Form::Hex32:
        return v.size() == 32 && All(v, IsLowerHex);
    case Form::Hex40:
        return v.size() == 40 && All(v, IsLowerHex);
    case Form::Digits5:
        return v.size() == 5 && All(v, IsDigit);
    case Form::Digits6:
        return v.size() == 6 && All(v, IsDigit);
    case Form::Digits13:
        return v.size() == 13 && All(v, IsDigit);
    case Form::AdMobAppId:
        // The parts add up to 11 + 16 + 1 + 10 = 38, which puts the '~' at index 27 and the last
        // digits from 28 on. The prefix may be any printable ASCII except a space.
        return v.size() == 38 && All(v.substr(0, 11), [](char c) { return c > ' ' && c <= '~'; }) &&
               All(v.substr(11, 16), IsDigit) && v[27] == '~' && All(v.substr(28), IsDigit);
    case Form::FacebookPlacement:
        return v.size() == 32 && All(v.substr(0, 15), IsDigit) && v[15] == '_' && All(v.substr(16), IsDigit);
    }
    return false;
}

struct KeyInfo {
    Form form;
    bool usedByTable;
};

// Built once, on first use. It also holds the values a table does not use, so that UsableEntries
// can tell an unused value from an unknown key: 11 tables of 11 values and 9 placements make 130
// keys.
const std::unordered_map<std::string, KeyInfo>& Keys() {
    static const std::unordered_map<std::string, KeyInfo> keys = [] {
        std::unordered_map<std::string, KeyInfo> map;
        for (const TableLayout& table : kTables)
            for (size_t i = 0; i < 11; ++i)
                map[std::string(table.name) + "." + kValueNames[i]] = {FormOfValue(table.name, i),
                                                                       table.used[i] == 'x'};
        for (const Placement& placement : kPlacements)
            map[placement.key] = {placement.form, true};
        return map;
    }();
    return keys;
}

void Report(const std::string& message) {
    AdSystemLog::LogError("Ad network constants: " + message);
}

// The usable entries of the build's configuration, parsed again when the
// configuration in force is another text; its faults are reported once per text.
std::unordered_map<std::string, std::string> UsableEntries() {
    struct Parsed {
        std::string text;
        bool parsed = false;
        std::unordered_map<std::string, std::string> entries;
    };
    static Parsed cache;
    const std::string& text = BuildConfiguration::Get().adNetworkConstants;
    if (cache.parsed && cache.text == text) return cache.entries;
    // The text is stored before its entries are checked, so a faulty configuration still counts as
    // parsed and later calls do not report it again.
    cache = Parsed{text, true, {}};
    for (std::string_view entry : StringExtensions::Split(text, ';', StringSplitOptions::RemoveEmptyEntries)) {
        entry = StringExtensions::Trim(entry);
        // RemoveEmptyEntries does not catch a piece made only of blanks, such as one after a final
        // ';', so it is dropped here after trimming.
        if (entry.empty()) continue;
        // Only the first '=' separates; any later one stays in the value. Blanks around key and
        // value are trimmed.
        size_t equals = entry.find('=');
        if (equals == std::string_view::npos) {
            Report("an entry without '=' is left out");
            continue;
        }
        std::string key(StringExtensions::Trim(entry.substr(0, equals)));
        std::string_view value = StringExtensions::Trim(entry.substr(equals + 1));
        auto known = Keys().find(key);
        if (known == Keys().end()) {
            Report("'" + key + "' is no value of any table; it is left out");
        } else if (!known->second.usedByTable) {
            Report(key + " is not used by its table; it is left out");
        } else if (!HasForm(value, known->second.form)) {
            // The message names the key alone, which keeps configured values out of the log.
            Report(key + " does not have the network's form; it is left out");
        } else if (!cache.entries.emplace(key, std::string(value)).second) {
            // emplace leaves an existing entry as it is. A malformed entry was never stored, so a
            // well-formed one after it is still accepted and is not called a duplicate.
            Report(key + " is given twice; the first value is used");
        }
    }
    return cache.entries;
}

} // namespace

// Lists only the keys UsableEntries can accept: the values marked as used and the placements.
std::vector<std::string> ConfiguredAdConstants::KnownKeysForTests() {
    std::vector<std::string> keys;
    for (const TableLayout& table : kTables)
        for (size_t i = 0; i < 11; ++i)
            if (table.used[i] == 'x') keys.push_back(std::string(table.name) + "." + kValueNames[i]);
    for (const Placement& placement : kPlacements)
        keys.push_back(placement.key);
    return keys;
}

// Values are copied here, so an existing object keeps them when the configuration changes later. A
// name that is not in kTables leaves every value empty and the table unrestricted.
ConfiguredAdConstants::ConfiguredAdConstants(std::string_view tableName) : _tableName(tableName) {
    std::unordered_map<std::string, std::string> entries = UsableEntries();
    for (const TableLayout& table : kTables) {
        if (table.name != tableName) continue;
        _isRestricted = table.isRestricted;
        for (size_t i = 0; i < 11; ++i) {
            auto it = entries.find(_tableName + "." + kValueNames[i]);
            if (table.used[i] == 'x' && it != entries.end()) _values[i] = it->second;
        }
    }
}

// Reads the configuration in force at the time of the call. The slot must not be null.
std::string ConfiguredAdConstants::ConfiguredPlacement(std::string_view mapName, const AdCacheSlotInfo* slot) const {
    std::unordered_map<std::string, std::string> entries = UsableEntries();
    auto it = entries.find(_tableName + "." + std::string(mapName) + "." + slot->id);
    return it == entries.end() ? std::string() : it->second;
}

// The maps are keyed by the slot's address, not its ID, so a lookup needs the same slot object. An
// entry the slot already has is overwritten.
void ConfiguredTestAdConstants::NameBySlotId(CacheIDs& map, std::initializer_list<const AdCacheSlotInfo*> slots) {
    for (const AdCacheSlotInfo* slot : slots)
        map[slot] = slot->id;
}

void ConfiguredTestAdConstants::Configured(CacheIDs& map, std::string_view mapName,
                                           std::initializer_list<const AdCacheSlotInfo*> slots) const {
    for (const AdCacheSlotInfo* slot : slots)
        if (std::string id = ConfiguredPlacement(mapName, slot); !id.empty()) map[slot] = std::move(id);
}

} // namespace AdHandling::AdConstants::Internal
