#pragma once
#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The markup labels understand, written in brackets inside the text:
//   [RRGGBB] [RRGGBBAA]  a colour (hex) until [-] goes back to the one before
//   [b] [i] [u] [s] [sub] [sup] [c]   styles until their closing tag ([/b] ...)
//   [url=address] ... [/url]          a link over the text between
// Tags take no room. A bracket that opens no known tag is shown as it is; with
// markup off every character is shown. Text is UTF-8; a byte that is not valid
// UTF-8 shows as U+FFFD.
namespace engine::ui {

enum GlyphStyle : uint8_t {
    kBold = 1,
    kItalic = 2,
    kUnderline = 4,
    kStrike = 8,
    kSubscript = 16,
    kSuperscript = 32,
    kIgnoreColor = 64,
};

struct MarkupGlyph {
    char32_t character = 0;
    uint32_t begin = 0; // its bytes in the source text
    uint32_t end = 0;
    bool hasColor = false;
    Color color;
    uint8_t style = 0;
    int32_t url = -1; // index into the urls, -1 outside links
};

struct ParsedMarkup {
    std::vector<MarkupGlyph> glyphs;
    std::vector<std::string> urls;
    void clear() {
        glyphs.clear();
        urls.clear();
    }
};

void ParseMarkup(std::string_view text, bool markup, ParsedMarkup& out);
// The text without its tags.
std::string StripMarkup(std::string_view text);
void AppendUtf8(std::string& out, char32_t character);

} // namespace engine::ui
