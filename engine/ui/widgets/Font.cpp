/*
 * Holds glyph advances and line metrics for measuring text, read from JSON or set by code.
 * FromJson checks the metrics, builds the font and then fills it from two arrays: runs of single
 * advances and ranges that share one. Load adds the resource read and the logging, and Default
 * keeps one shared font, with a built-in fallback if loading fails. Lookups go from single glyphs
 * to ranges to the default advance.
 */
#include "engine/ui/widgets/Font.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace engine::ui {

namespace {

struct DefaultFontState {
    std::shared_ptr<const Font> font;
    // True once Default has settled on a font or SetDefault was given one; false makes the next
    // Default call load again.
    bool loaded = false;
};

DefaultFontState& DefaultState() {
    static DefaultFontState state;
    return state;
}

// An absent key counts as success and leaves `out` alone, so callers put the default there
// beforehand.
bool ReadNumber(const JsonObject& object, std::string_view name, double& out, std::string* error) {
    const JsonValue* value = object.Find(name);
    if (!value) return true;
    if (auto number = value->GetDouble()) {
        out = *number;
        return true;
    }
    if (error) *error = "'" + std::string(name) + "' is not a number";
    return false;
}

// Returns false so that a reader can report and leave in one statement; a null `error` drops the
// text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool ReadCodePoint(const JsonObject& object, std::string_view name, char32_t& out, std::string* error) {
    const JsonValue* value = object.Find(name);
    auto number = value ? value->GetInt64() : std::nullopt;
    // Unlike ReadNumber, this treats an absent key as an error. 0x10FFFF is the highest Unicode
    // code point, so 1114112 (0x110000) is refused.
    if (!number || *number < 0 || *number > 0x10FFFF)
        return Fail(error, "'" + std::string(name) + "' is no code point");
    out = static_cast<char32_t>(*number);
    return true;
}

// Reads each entry of the array under the key, a missing key as an empty one; false
// (with the error) once the key holds no array or an entry does not read.
template <class Read>
bool ForEachEntry(const JsonObject& object, std::string_view key, std::string* error, Read&& read) {
    const JsonValue* value = object.Find(key);
    if (!value) return true;
    const JsonValue::Array* list = value->GetArray();
    if (!list) return Fail(error, "'" + std::string(key) + "' is not an array");
    for (const JsonValue& entry : *list)
        if (!read(entry)) return false;
    return true;
}

// {"first": code point, "advances": [number, ...]}: the advances of the glyphs from first on.
bool ReadAdvanceRun(const JsonValue& entry, Font& font, std::string* error) {
    const JsonObject* range = entry.GetObject();
    char32_t first = 0;
    const JsonValue* advances = range ? range->Find("advances") : nullptr;
    if (!range || !ReadCodePoint(*range, "first", first, error) || !advances || !advances->GetArray()) {
        // ReadCodePoint may already have given a more exact reason, so the general text fills only
        // an empty string. This relies on the caller passing `error` in empty.
        if (error && error->empty()) *error = "a range needs 'first' and 'advances'";
        return false;
    }
    char32_t glyph = first;
    for (const JsonValue& advance : *advances->GetArray()) {
        auto value = advance.GetDouble();
        if (!value) return Fail(error, "an advance is not a number");
        // Code points follow from the position in the array: first 65 with advances [10, 11] sets
        // 65 to 10 and 66 to 11.
        font.SetAdvance(glyph++, static_cast<float>(*value));
    }
    return true;
}

// {"first", "last": code points, "advance": number}: one advance for the whole range.
bool ReadWideRange(const JsonValue& entry, Font& font, std::string* error) {
    const JsonObject* range = entry.GetObject();
    char32_t first = 0, last = 0;
    double advance = 0;
    if (!range || !ReadCodePoint(*range, "first", first, error) || !ReadCodePoint(*range, "last", last, error) ||
        !ReadNumber(*range, "advance", advance, error))
        return false;
    // Kept as one range entry, so a block of thousands of glyphs costs no more than a small one.
    font.SetRangeAdvance(first, last, static_cast<float>(advance));
    return true;
}

} // namespace

// Keeps the size at 1 or more and the metrics from going negative, also for fonts built in code
// without FromJson's checks.
Font::Font(std::string name, int32_t size, float lineHeight, float defaultAdvance)
    : m_name(std::move(name)), m_size(std::max(size, 1)), m_lineHeight(std::max(lineHeight, 0.0f)),
      m_defaultAdvance(std::max(defaultAdvance, 0.0f)) {}

void Font::SetAdvance(char32_t glyph, float advance) {
    m_advances[glyph] = std::max(advance, 0.0f);
}

void Font::SetRangeAdvance(char32_t first, char32_t last, float advance) {
    // Advance and HasGlyph test first <= glyph <= last, so a reversed range would match nothing
    // without the swap.
    if (last < first) std::swap(first, last);
    m_ranges.push_back({first, last, std::max(advance, 0.0f)});
}

// A glyph's own advance beats any range, and among overlapping ranges the one added first wins:
// with 100–200 at 20 and then 150–160 at 30, glyph 155 gives 20.
float Font::Advance(char32_t glyph) const {
    if (auto it = m_advances.find(glyph); it != m_advances.end()) return it->second;
    for (const Range& range : m_ranges)
        if (glyph >= range.first && glyph <= range.last) return range.advance;
    return m_defaultAdvance;
}

// Must search the same two places as Advance. A glyph that only gets the default advance counts as
// absent.
bool Font::HasGlyph(char32_t glyph) const {
    if (m_advances.count(glyph)) return true;
    for (const Range& range : m_ranges)
        if (glyph >= range.first && glyph <= range.last) return true;
    return false;
}

std::shared_ptr<const Font> Font::FromJson(std::string_view json, std::string* error) {
    JsonError parseError;
    std::optional<JsonValue> root = Json::Parse(json, &parseError);
    if (!root) {
        Fail(error, parseError.ToString());
        return nullptr;
    }
    const JsonObject* object = root->GetObject();
    if (!object) {
        Fail(error, "a font is a JSON object");
        return nullptr;
    }
    std::string name = "Font";
    if (const JsonValue* value = object->Find("name"); value && value->GetString()) name = *value->GetString();
    double size = 32, lineHeight = 0, defaultAdvance = 0;
    if (!ReadNumber(*object, "size", size, error) || !ReadNumber(*object, "lineHeight", lineHeight, error) ||
        !ReadNumber(*object, "defaultAdvance", defaultAdvance, error))
        return nullptr;
    // Tested before the conversion to an integer, which drops the fraction: 0.5 is refused, while
    // 32.9 becomes 32.
    if (size < 1) {
        Fail(error, "a font's size must be at least 1");
        return nullptr;
    }
    // Missing or non-positive metrics are derived from the size: size 20 alone gives a line height
    // of 20 and a default advance of 10.
    if (lineHeight <= 0) lineHeight = size;
    if (defaultAdvance <= 0) defaultAdvance = size * 0.5;
    auto font = std::make_shared<Font>(name, static_cast<int32_t>(size), static_cast<float>(lineHeight),
                                       static_cast<float>(defaultAdvance));
    // Both readers write straight into the new font, so a failure midway leaves it half filled; it
    // is then dropped and null returned. "wide" is not read once "ranges" has failed.
    const bool read = ForEachEntry(*object, "ranges", error,
                                   [&](const JsonValue& entry) { return ReadAdvanceRun(entry, *font, error); }) &&
                      ForEachEntry(*object, "wide", error,
                                   [&](const JsonValue& entry) { return ReadWideRange(entry, *font, error); });
    if (!read) return nullptr;
    return font;
}

// Does no caching, so each call reads and parses again. A missing resource and a damaged one are
// logged differently, and both give null.
std::shared_ptr<const Font> Font::Load(std::string_view resourcePath) {
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Debug::LogError("[UI] font '" + std::string(resourcePath) + "' is missing");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const Font> font = FromJson(*text, &error);
    if (!font) Debug::LogError("[UI] font '" + std::string(resourcePath) + "' is damaged: " + error);
    return font;
}

std::shared_ptr<const Font> Font::Default() {
    DefaultFontState& s = DefaultState();
    if (!s.loaded) {
        // Set before the attempt, so a font that fails to load is tried and logged once, not at
        // every call.
        s.loaded = true;
        if (!s.font) s.font = Load(kDefaultPath);
        // With no glyphs or ranges, this font answers 16 for every advance, so text can still be
        // laid out and callers get a font rather than null.
        if (!s.font) s.font = std::make_shared<Font>("Fallback", 32, 40.0f, 16.0f);
    }
    return s.font;
}

void Font::SetDefault(std::shared_ptr<const Font> font) {
    DefaultFontState& s = DefaultState();
    s.font = std::move(font);
    // Looks at s.font because the parameter has been moved from. Passing null clears the flag too,
    // so the next Default call loads the standard font again.
    s.loaded = s.font != nullptr;
}

} // namespace engine::ui
