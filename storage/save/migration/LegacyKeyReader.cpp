/*
 * Turns the texts of the legacy key table into typed values for the migration steps. The reads go
 * through one lookup that notes the key, and a report made after a failure asks for that key's
 * name. The single-value reads answer a missing or unreadable text with false and a default
 * output, so a step can go on to the next row, while the array reads raise on a bad piece and so
 * end the step.
 */
#include "storage/save/migration/LegacyKeyReader.h"

#include "foundation/extensions/StringExtensions.h"
#include "storage/Exceptions.h"

#include <utility>

namespace Data::Migration {

namespace {

using Tessal::Common::Extensions::StringExtensions;

// The comma-separated pieces of the text as `parse` reads them; the default for no
// or empty text. A piece it does not read raises, naming what it should have been.
template <class T, class Parse>
std::vector<T> ParsedPieces(const std::string* text, std::vector<T> defaultValue, Parse parse, const char* what) {
    // The pointer is null when the key is missing. The default is returned whole; it does not fill
    // up an array that is too short.
    if (!text || text->empty()) return defaultValue;
    std::vector<T> values;
    for (std::string_view piece : StringExtensions::Split(*text, ',')) {
        std::optional<T> value = parse(piece);
        // One bad piece costs the whole array: for "1,x,3" read as integers the 1 already
        // collected is lost with the exception.
        if (!value)
            throw Tessal::Common::Utility::FormatException("The array piece '" + std::string(piece) + "' is no " +
                                                           what + ".");
        values.push_back(*value);
    }
    return values;
}

} // namespace

std::string LegacyKeyReader::LastKeyName() {
    const char* name = LegacyText::NameOf(_lastKeyRead);
    return name ? name : std::to_string(static_cast<int32_t>(_lastKeyRead));
}

// The key is recorded even when the table does not hold it. The result points into the table,
// without a copy, and must not be kept beyond a change to it.
const std::string* LegacyKeyReader::Lookup(const KeyTable& dict, Key key) {
    _lastKeyRead = key;
    const auto found = dict.find(key);
    return found == dict.end() ? nullptr : &found->second;
}

// A key with empty text counts as found and returns true; only a missing key returns false.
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
    // The output is reset when both readings fail, so nothing a failed parse may have left behind
    // reaches the caller.
    valueToSet = readInvariant ? invariant : DateTime();
    return readInvariant;
}

std::vector<int32_t> LegacyKeyReader::LoadIntArray(const KeyTable& dict, Key key, std::vector<int32_t> defaultValue) {
    return ParsedPieces(Lookup(dict, key), std::move(defaultValue), &LegacyText::ParseInt32, "integer");
}

std::vector<bool> LegacyKeyReader::LoadBoolArray(const KeyTable& dict, Key key, std::vector<bool> defaultValue) {
    return ParsedPieces(Lookup(dict, key), std::move(defaultValue), &LegacyText::ParseBool, "flag");
}

} // namespace Data::Migration
