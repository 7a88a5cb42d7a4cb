#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/save/migration/LegacyText.h"
#include "storage/save/migration/PlayerInfoData.h"

namespace Data::Migration {

// Typed reads of the legacy player data's key table. Each read first records its key
// as the last one read, so that a failing step is reported under it. Part of
// PlayerInfoMigrator.
class LegacyKeyReader {
public:
    using KeyTable = OrderedMap<Key, std::string>;

    static bool TryLoadString(const KeyTable& dict, Key key, std::string& stringToSet);
    static bool TryLoadInt(const KeyTable& dict, Key key, int32_t& intToSet);
    static bool TryLoadLong(const KeyTable& dict, Key key, int64_t& longToSet);
    static bool TryLoadFloat(const KeyTable& dict, Key key, float& floatToSet);
    static bool TryLoadBool(const KeyTable& dict, Key key, bool& boolToSet);
    static bool TryLoadDateTime(const KeyTable& dict, Key key, DateTime& valueToSet);
    // A member name in its exact case, or a decimal number of any value.
    template <class E>
    static bool TryLoadEnum(const KeyTable& dict, Key key, E& enumToSet);
    // The default for a missing key or empty text; a bad piece raises.
    static std::vector<int32_t> LoadIntArray(const KeyTable& dict, Key key, std::vector<int32_t> defaultValue);
    static std::vector<bool> LoadBoolArray(const KeyTable& dict, Key key, std::vector<bool> defaultValue);

    static Key LastKey() { return _lastKeyRead; }
    // The last key's name, or its number when it has none.
    static std::string LastKeyName();
    static void Reset() { _lastKeyRead = Key::AmountOfCoins; }

private:
    static const std::string* Lookup(const KeyTable& dict, Key key);
    // The key's text as `parse` reads it; T{} and false for a missing key or a text
    // it does not read.
    template <class T, class Parse>
    static bool TryLoadParsed(const KeyTable& dict, Key key, T& toSet, Parse parse);

    static inline Key _lastKeyRead = Key::AmountOfCoins;
};

template <class T, class Parse>
bool LegacyKeyReader::TryLoadParsed(const KeyTable& dict, Key key, T& toSet, Parse parse) {
    toSet = T{};
    const std::string* text = Lookup(dict, key);
    std::optional<T> value = text ? parse(*text) : std::nullopt;
    if (value) toSet = *value;
    return value.has_value();
}

template <class E>
bool LegacyKeyReader::TryLoadEnum(const KeyTable& dict, Key key, E& enumToSet) {
    return TryLoadParsed(dict, key, enumToSet,
                         [](std::string_view text) { return LegacyText::ParseEnum<E>(text, false, true, true); });
}

} // namespace Data::Migration
