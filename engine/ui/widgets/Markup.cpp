#include "engine/ui/widgets/Markup.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <optional>

namespace engine::ui {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHexColor(std::string_view body) {
    if (body.size() != 6 && body.size() != 8) return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (size_t c = 0; c < body.size() / 2; ++c) {
        const int hi = HexDigit(body[2 * c]), lo = HexDigit(body[2 * c + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

struct StyleTag {
    std::string_view name;
    uint8_t flag;
};
constexpr StyleTag kStyles[] = {{"b", kBold},        {"i", kItalic},        {"u", kUnderline},  {"s", kStrike},
                                {"sub", kSubscript}, {"sup", kSuperscript}, {"c", kIgnoreColor}};

struct Tags {
    std::vector<Color> colors;
    std::vector<int32_t> urls;
    uint8_t style = 0;
};

// Applies the tag in `body` (the text between the brackets); false when it is no tag.
bool ApplyTag(std::string_view body, Tags& tags, ParsedMarkup& out) {
    if (body == "-") {
        if (!tags.colors.empty()) tags.colors.pop_back();
        return true;
    }
    if (auto color = ParseHexColor(body)) {
        tags.colors.push_back(*color);
        return true;
    }
    const bool closing = !body.empty() && body.front() == '/';
    const std::string_view name = closing ? body.substr(1) : body;
    for (const StyleTag& style : kStyles) {
        if (name == style.name) {
            if (closing)
                tags.style &= static_cast<uint8_t>(~style.flag);
            else
                tags.style |= style.flag;
            return true;
        }
    }
    if (closing && name == "url") {
        if (!tags.urls.empty()) tags.urls.pop_back();
        return true;
    }
    if (!closing && body.size() > 4 && body.substr(0, 4) == "url=") {
        tags.urls.push_back(static_cast<int32_t>(out.urls.size()));
        out.urls.emplace_back(body.substr(4));
        return true;
    }
    return false;
}

} // namespace

void ParseMarkup(std::string_view text, bool markup, ParsedMarkup& out) {
    out.clear();
    // A glyph takes a byte at least: a longer text than before grows the list once,
    // by half again at least, so texts growing a little at a time rarely grow it.
    if (out.glyphs.capacity() < text.size()) out.glyphs.reserve(std::max(text.size(), out.glyphs.capacity() * 3 / 2));
    // The tag stacks are the thread's, kept between texts (a parse starts no other),
    // with room for the nesting texts use: a coloured word takes nothing from the heap.
    thread_local Tags tags = [] {
        Tags made;
        made.colors.reserve(8);
        made.urls.reserve(4);
        return made;
    }();
    tags.colors.clear();
    tags.urls.clear();
    tags.style = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == '[') {
            const size_t close = text.find(']', i + 1);
            if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), tags, out)) {
                i = close + 1;
                continue;
            }
        }
        MarkupGlyph glyph;
        glyph.begin = static_cast<uint32_t>(i);
        glyph.character = Utf8::Decode(text, i);
        glyph.end = static_cast<uint32_t>(i);
        if (!tags.colors.empty()) {
            glyph.hasColor = true;
            glyph.color = tags.colors.back();
        }
        glyph.style = tags.style;
        glyph.url = tags.urls.empty() ? -1 : tags.urls.back();
        out.glyphs.push_back(glyph);
    }
}

std::string StripMarkup(std::string_view text) {
    ParsedMarkup parsed;
    ParseMarkup(text, true, parsed);
    std::string out;
    for (const MarkupGlyph& glyph : parsed.glyphs)
        AppendUtf8(out, glyph.character);
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    Utf8::Append(out, c);
}

} // namespace engine::ui
