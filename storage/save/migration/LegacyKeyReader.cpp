#include "storage/save/migration/LegacyKeyReader.h"

#include "foundation/extensions/StringExtensions.h"
#include "storage/Exceptions.h"

namespace Data::Migration {

namespace {

using Tessal::Common::Extensions::StringExtensions;

} // namespace

std::string LegacyKeyReader::LastKeyName() {
    const char* name = LegacyText::NameOf(_lastKeyRead);
    return name ? name : std::to_string(static_cast<int32_t>(_lastKeyRead));
}

const std::string* LegacyKeyReader::Lookup(const KeyTable& dict, Key key) {
    _lastKeyRead = key;
    const auto found = dict.find(key);
    return found == dict.end() ? nullptr : &found->second;
}

bool LegacyKeyReader::TryLoadString(const KeyTable& dict, Key key, std::string& stringToSet) {
    stringToSet.clear();
    const std::string* text = Lookup(dict, key);
    if (!text) return false;
    stringToSet = *text;
    return true;
}

bool LegacyKeyReader::TryLoadInt(const KeyTable& dict, Key key, int32_t& intToSet) {
    return TryLoadParsed(dict, key, intToSet, &LegacyText::ParseInt32);
}

bool LegacyKeyReader::TryLoadLong(const KeyTable& dict, Key key, int64_t& longToSet) {
    return TryLoadParsed(dict, key, longToSet, &LegacyText::ParseInt64);
}

bool LegacyKeyReader::TryLoadFloat(const KeyTable& dict, Key key, float& floatToSet) {
    return TryLoadParsed(dict, key, floatToSet, &LegacyText::ParseFloat);
}

bool LegacyKeyReader::TryLoadBool(const KeyTable& dict, Key key, bool& boolToSet) {
    return TryLoadParsed(dict, key, boolToSet, &LegacyText::ParseBool);
}

// The device's culture wrote most of these dates, so its reading wins when both read.
bool LegacyKeyReader::TryLoadDateTime(const KeyTable& dict, Key key, DateTime& valueToSet) {
    valueToSet = DateTime();
    const std::string* text = Lookup(dict, key);
    if (!text) return false;
    DateTime invariant;
    const bool readInvariant = LegacyText::TryParseInvariantDateTime(*text, invariant);
    DateTime device;
    if (LegacyText::TryParseDeviceDateTime(*text, device)) {
        valueToSet = device;
        return true;
    }
    valueToSet = readInvariant ? invariant : DateTime();
    return readInvariant;
}

std::vector<int32_t> LegacyKeyReader::LoadIntArray(const KeyTable& dict, Key key, std::vector<int32_t> defaultValue) {
    const std::string* text = Lookup(dict, key);
    if (!text || text->empty()) return defaultValue;
    std::vector<int32_t> values;
    for (std::string_view piece : StringExtensions::Split(*text, ',')) {
        std::optional<int32_t> value = LegacyText::ParseInt32(piece);
        if (!value)
            throw Tessal::Common::Utility::FormatException("The array piece '" + std::string(piece) +
                                                           "' is no integer.");
        values.push_back(*value);
    }
    return values;
}

std::vector<bool> LegacyKeyReader::LoadBoolArray(const KeyTable& dict, Key key, std::vector<bool> defaultValue) {
    const std::string* text = Lookup(dict, key);
    if (!text || text->empty()) return defaultValue;
    std::vector<bool> values;
    for (std::string_view piece : StringExtensions::Split(*text, ',')) {
        std::optional<bool> value = LegacyText::ParseBool(piece);
        if (!value)
            throw Tessal::Common::Utility::FormatException("The array piece '" + std::string(piece) + "' is no flag.");
        values.push_back(*value);
    }
    return values;
}

} // namespace Data::Migration
