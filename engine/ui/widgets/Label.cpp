/*
 * Turns a label's text into lines of positioned glyphs and answers hit tests against them. The
 * setters here store a value and run ProcessText, which parses the markup, has Layout break the
 * glyphs into lines, resizes the widget under the resizing rules and then rebuilds the processed
 * text, printed text and glyph positions. Lines are index ranges into the parsed glyphs, and those
 * carry byte offsets into m_text, so all three must come from the same run. Hit tests and link
 * lookups read the results of the last run and lay nothing out themselves.
 */
#include "engine/ui/widgets/Label.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/widgets/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

namespace {
// Absorbs rounding in summed float widths, both when testing a fit and before rounding a size up:
// a printed width of 100.0005 gives a widget 100 wide, not 101.
constexpr float kFitTolerance = 1e-3f;
// Room a label keeps for its layout from its first text on: a counter gaining a
// digit or a short message laid out later takes nothing from the heap.
constexpr size_t kLineRoom = 4;

// Takes the value; false when the field held it already (nothing to lay out again).
template <class T>
bool Changed(T& field, T value) {
    if (value == field) return false;
    field = value;
    return true;
}
} // namespace

void Label::SetText(std::string_view text) {
    SetText(text, {});
}

// Compared before assigned: a text or key set again keeps the label as it is and
// takes nothing from the heap.
void Label::SetText(std::string_view text, std::string_view key) {
    const bool changed = text != m_text;
    if (changed) m_text.assign(text);
    // A new key alone causes no layout, since no layout result depends on it.
    if (key != m_key) m_key.assign(key);
    if (changed) ProcessText();
}

std::shared_ptr<const Font> Label::font() const {
    return m_font ? m_font : Font::Default();
}

// A null font brings the default one back, because font() looks it up whenever m_font is empty.
// There is no comparison here, so setting the same font again still lays the text out.
void Label::SetFont(std::shared_ptr<const Font> font) {
    m_font = std::move(font);
    ProcessText();
}

void Label::SetFontSize(int32_t size) {
    // The size is clamped before it is compared, so asking for 0 on a label already at 1 does no
    // work.
    if (Changed(m_fontSize, std::max(size, 1))) ProcessText();
}

void Label::SetOverflowMethod(Overflow overflow) {
    if (Changed(m_overflow, overflow)) ProcessText();
}

void Label::SetAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    ProcessText();
}

TextAlignment Label::effectiveAlignment() const {
    if (m_alignment != TextAlignment::Automatic) return m_alignment;
    const float x = pivotOffset().x;
    // Pivots of exactly 0.25 and 0.75 count as centred.
    return x < 0.25f ? TextAlignment::Left : x > 0.75f ? TextAlignment::Right : TextAlignment::Center;
}

void Label::SetMaxLineCount(int32_t count) {
    m_maxLineCount = std::max(count, 0);
    ProcessText();
}

void Label::SetSpacing(int32_t x, int32_t y) {
    m_spacingX = x;
    m_spacingY = y;
    ProcessText();
}

void Label::SetSupportEncoding(bool markup) {
    if (Changed(m_supportEncoding, markup)) ProcessText();
}

// Fills lines greedily in one pass over the glyphs. It stops at the first line the limit refuses
// and returns false, leaving the lines placed so far in the output for the caller to show as cut
// text.
bool Label::Layout(float scale, float maxWidth, float maxHeight, std::vector<Line>& lines) const {
    lines.clear();
    const std::shared_ptr<const Font> f = font();
    const float lineHeight = f->lineHeight() * scale;
    const float sx = static_cast<float>(m_spacingX), sy = static_cast<float>(m_spacingY);
    size_t maxLines = m_maxLineCount > 0 ? static_cast<size_t>(m_maxLineCount) : std::numeric_limits<size_t>::max();
    if (std::isfinite(maxHeight)) {
        size_t byHeight = 0;
        // The first line needs no spacing, so it is tested alone. After that n lines take n
        // heights and n - 1 spacings, hence the spacing added to both sides of the division:
        // height 70 with lines of 20 and spacing 4 gives 74 / 24, so 3 lines, which take 68.
        if (lineHeight <= maxHeight + kFitTolerance)
            byHeight = static_cast<size_t>(std::floor((maxHeight + sy + kFitTolerance) / (lineHeight + sy)));
        maxLines = std::min(maxLines, byHeight);
    }
    const auto& glyphs = m_parsed.glyphs;
    const uint32_t count = static_cast<uint32_t>(glyphs.size());
    // Empty text fits even a box of no height, so it does not shrink the font or count as clamped.
    if (count == 0) return true;
    const bool wrap = std::isfinite(maxWidth);
    auto advance = [&](uint32_t j) { return f->Advance(glyphs[j].character) * scale; };
    auto widthOf = [&](uint32_t first, uint32_t last) {
        float width = 0.0f;
        for (uint32_t j = first; j < last; ++j)
            width += (j > first ? sx : 0.0f) + advance(j);
        return width;
    };
    auto emit = [&](uint32_t first, uint32_t last, float width) {
        if (lines.size() >= maxLines) return false;
        lines.push_back({first, last, width});
        return true;
    };
    uint32_t start = 0;
    float width = 0.0f;
    // Index of the latest space in the current line, -1 for none; signed and wider than the glyph
    // index so that -1 stays distinct.
    int64_t lastSpace = -1;
    for (uint32_t j = 0; j < count; ++j) {
        const char32_t c = glyphs[j].character;
        // The newline glyph belongs to neither line. A text ending in one still gets an empty last
        // line from the final emit.
        if (c == '\n') {
            if (!emit(start, j, width)) return false;
            start = j + 1;
            width = 0.0f;
            lastSpace = -1;
            continue;
        }
        const float glyphAdvance = advance(j);
        bool skip = false;
        // Requiring j > start gives each wrapped line at least one glyph, so a glyph wider than
        // the box is placed anyway and the loop ends. It is a loop because one break may not be
        // enough: at width 6, with "W" 5 wide and the rest 1, "a bcdW" first breaks at the space,
        // but "bcd" plus "W" is still 8, so it breaks again into "a", "bcd" and "W".
        while (wrap && j > start && width + sx + glyphAdvance > maxWidth + kFitTolerance) {
            if (c == ' ') {
                // The space that overflows ends the line and is dropped.
                if (!emit(start, j, width)) return false;
                start = j + 1;
                width = 0.0f;
                lastSpace = -1;
                skip = true;
                break;
            }
            if (lastSpace >= static_cast<int64_t>(start)) {
                const auto space = static_cast<uint32_t>(lastSpace);
                if (!emit(start, space, widthOf(start, space))) return false;
                start = space + 1;
                // The glyphs after the space move down to the new line, so its width is measured
                // afresh. None of them is a space, as the break was at the latest one.
                width = widthOf(start, j);
                lastSpace = -1;
            } else {
                if (!emit(start, j, width)) return false;
                start = j;
                width = 0.0f;
            }
        }
        // The dropped space must not add to the new line's width or be remembered as a place to
        // break.
        if (skip) continue;
        width += (j > start ? sx : 0.0f) + glyphAdvance;
        if (c == ' ') lastSpace = j;
    }
    return emit(start, count, width);
}

void Label::ProcessText() {
    // The resizing below can come back here through OnResize; without this guard that call would
    // rebuild m_lines and the parsed glyphs in the middle of their use.
    if (m_processing) return;
    m_processing = true;
    if (!m_text.empty() && m_glyphs.capacity() < kTextRoom) ReserveRoom();
    ParseMarkup(m_text, m_supportEncoding, m_parsed);
    const std::shared_ptr<const Font> f = font();
    const float nativeSize = static_cast<float>(f->size());
    const float inf = std::numeric_limits<float>::infinity();
    const float boxWidth = static_cast<float>(width()), boxHeight = static_cast<float>(height());
    int32_t size = m_fontSize;
    bool fits = true;
    switch (m_overflow) {
    case Overflow::ResizeFreely:
        fits = Layout(static_cast<float>(size) / nativeSize, inf, inf, m_lines);
        break;
    case Overflow::ResizeHeight:
        fits = Layout(static_cast<float>(size) / nativeSize, boxWidth, inf, m_lines);
        break;
    case Overflow::ClampContent:
        fits = Layout(static_cast<float>(size) / nativeSize, boxWidth, boxHeight, m_lines);
        break;
    case Overflow::ShrinkContent:
        // Each step is a complete layout, so a label asked for 40 that ends at 12 is laid out 29
        // times. m_fontSize keeps the size asked for, and the next run starts from it again, so
        // text can grow back.
        for (;; --size) {
            fits = Layout(static_cast<float>(size) / nativeSize, boxWidth, boxHeight, m_lines);
            if (fits || size <= 1) break;
        }
        break;
    }
    const float scale = static_cast<float>(size) / nativeSize;
    m_finalFontSize = size;
    m_clamped = !fits;
    m_lineCount = static_cast<int32_t>(m_lines.size());
    m_lineHeight = f->lineHeight() * scale;
    m_lineStep = m_lineHeight + static_cast<float>(m_spacingY);
    float printedWidth = 0.0f;
    for (const Line& line : m_lines)
        printedWidth = std::max(printedWidth, line.width);
    // The empty case is separate because size() - 1 is unsigned and would wrap round to a huge
    // number.
    const float printedHeight = m_lines.empty()
                                    ? 0.0f
                                    : static_cast<float>(m_lines.size()) * m_lineHeight +
                                          static_cast<float>(m_lines.size() - 1) * static_cast<float>(m_spacingY);
    m_printedSize = {printedWidth, printedHeight};
    if (m_overflow == Overflow::ResizeFreely)
        SetDimensions(Mathf::CeilToInt(printedWidth - kFitTolerance), Mathf::CeilToInt(printedHeight - kFitTolerance));
    else if (m_overflow == Overflow::ResizeHeight)
        SetHeight(Mathf::CeilToInt(printedHeight - kFitTolerance));

    // The laid-out text: breaks put in, what was cut left out, tags kept.
    const auto& glyphs = m_parsed.glyphs;
    m_processed.clear();
    size_t cursor = 0;
    for (size_t k = 1; k < m_lines.size(); ++k) {
        const Line& previous = m_lines[k - 1];
        const Line& line = m_lines[k];
        // A gap between the two ranges means a newline or space was dropped there, and the
        // inserted break replaces it; otherwise the break goes in just before the next glyph. "ab
        // cd" and "abcd" can both become "ab\ncd". With a gap the dropped glyph is used for the
        // offset, since line.first may lie one past the last glyph when the text ends there.
        const size_t cut = previous.last < line.first ? glyphs[previous.last].begin : glyphs[line.first].begin;
        m_processed.append(m_text, cursor, cut - cursor);
        m_processed += '\n';
        cursor = previous.last < line.first ? glyphs[previous.last].end : cut;
    }
    // A failed layout means a further line was refused, so the last line's end index names an
    // existing glyph and can be looked up below.
    if (fits) {
        m_processed.append(m_text, cursor, std::string::npos);
    } else if (!m_lines.empty()) {
        // Up to the first glyph left out, so closing tags right after the text stay.
        const size_t end = glyphs[m_lines.back().last].begin;
        if (end > cursor) m_processed.append(m_text, cursor, end - cursor);
    }

    // What a reader sees, glyph by glyph.
    m_printed.clear();
    m_glyphs.clear();
    const Vector2 pivot = pivotOffset();
    // Read again here because the resizing above may have changed the size.
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    const float left = -pivot.x * w;
    const float top = -pivot.y * h + h;
    // The pivot also places the text block vertically. In a box 100 high with pivot 0.5, top is
    // 50, and text 60 high starts at 50 - 40 * 0.5 = 30. Pivot 1 puts the text against the top
    // edge, pivot 0 against the bottom.
    m_textTop = top - (h - printedHeight) * (1.0f - pivot.y);
    const TextAlignment align = effectiveAlignment();
    const Color own = color();
    for (size_t k = 0; k < m_lines.size(); ++k) {
        const Line& line = m_lines[k];
        // Breaks get no entry in m_glyphs, so a glyph index is not an offset into the printed
        // text.
        if (k > 0) m_printed += '\n';
        float x = align == TextAlignment::Left     ? left
                  : align == TextAlignment::Center ? left + (w - line.width) * 0.5f
                                                   : left + w - line.width;
        for (uint32_t j = line.first; j < line.last; ++j) {
            const MarkupGlyph& glyph = glyphs[j];
            PrintedGlyph printed;
            printed.character = glyph.character;
            // A tag replaces the label's colour but its alpha is multiplied by the label's, so
            // tagged words fade along with the label.
            printed.color =
                glyph.hasColor ? Color{glyph.color.r, glyph.color.g, glyph.color.b, glyph.color.a * own.a} : own;
            printed.tagged = glyph.hasColor;
            printed.line = static_cast<int32_t>(k);
            printed.x = x;
            printed.width = f->Advance(glyph.character) * scale;
            printed.style = glyph.style;
            printed.url = glyph.url;
            m_glyphs.push_back(printed);
            AppendUtf8(m_printed, glyph.character);
            x += printed.width + static_cast<float>(m_spacingX);
        }
    }
    m_processing = false;
}

void Label::ReserveRoom(size_t length) {
    m_text.reserve(length);
    m_key.reserve(kTextRoom);
    m_parsed.glyphs.reserve(length);
    m_glyphs.reserve(length);
    m_lines.reserve(kLineRoom);
    m_processed.reserve(length);
    m_printed.reserve(length);
}

int32_t Label::GetCharacterIndexAtPosition(Vector3 worldPoint) const {
    const Transform* t = transform();
    // The line step is 0 until the first layout; this also keeps the division below from a zero or
    // negative step.
    if (!t || m_lineStep <= 0.0f) return -1;
    const Vector3 local = WorldToLocal(*t, worldPoint);
    const float below = m_textTop - local.y;
    if (below < 0.0f) return -1;
    const auto line = static_cast<int32_t>(std::floor(below / m_lineStep));
    if (line >= m_lineCount || below - static_cast<float>(line) * m_lineStep > m_lineHeight) return -1;
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        const PrintedGlyph& glyph = m_glyphs[i];
        if (glyph.line == line && local.x >= glyph.x && local.x < glyph.x + glyph.width) return static_cast<int32_t>(i);
    }
    return -1;
}

std::string Label::GetUrlAtPosition(Vector3 worldPoint) const {
    const int32_t index = GetCharacterIndexAtPosition(worldPoint);
    if (index < 0) return {};
    const int32_t url = m_glyphs[static_cast<size_t>(index)].url;
    return url >= 0 && static_cast<size_t>(url) < m_parsed.urls.size() ? m_parsed.urls[static_cast<size_t>(url)]
                                                                       : std::string();
}

void Label::MakePixelPerfect() {
    // The base class goes first so that the text is laid out for the size it leaves.
    Widget::MakePixelPerfect();
    ProcessText();
}

void Label::OnResize() {
    ProcessText();
}

void Label::DescribeDetails(std::string& out) const {
    dump::Quoted(out, m_printed);
    if (!m_key.empty()) {
        out += " key=";
        out += m_key;
    }
    out += " font=";
    out += std::to_string(m_finalFontSize);
    // A shrunk label shows both sizes, the one reached and the one asked for, such as font=12/16.
    if (m_finalFontSize != m_fontSize) {
        out += '/';
        out += std::to_string(m_fontSize);
    }
}

Widget::DrawMaterial Label::drawMaterial() const {
    const Font* f = font().get();
    // The test is on the source text, so a label holding nothing but tags, or whose lines were all
    // cut off, still reports its font.
    if (!f || m_text.empty()) return {};
    return {f, f->name()};
}

} // namespace engine::ui
