#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Markup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A widget that shows text in a font, measured exactly from the font's advances.
//
// Text is laid out in lines at the font size scaled from the font's own size: a line
// is the glyphs' advances plus the character spacing between them; lines stack at
// the scaled line height plus the line spacing. Lines break at "\n" and, except when
// the label resizes freely, wrap at the widget's width: after the last space that
// fits (the space is dropped), else between characters. The overflow rule decides
// what happens to text that does not fit:
//   ShrinkContent  the font size steps down by 1 until the text fits the rectangle
//                  (the size reached is finalFontSize; at size 1 the rest is cut off)
//   ClampContent   lines that do not fit the height (or the line limit) are cut off
//   ResizeFreely   no wrapping; the widget takes the printed size (rounded up)
//   ResizeHeight   wraps at the width; the widget's height takes the printed height
// A line limit (maxLineCount, 0 for none) holds for every rule. With markup on,
// colour, style and link tags (engine/ui/widgets/Markup.h) take no room.
//
// Results: processedText is the text as laid out (line breaks put in, cut text left
// out, tags kept); printedText is what a reader sees (no tags); printedSize is the
// width of the widest line and the height of the lines. The label remembers the
// localization key its text came from, for finding it by key.
namespace engine::ui {

class Font;

enum class Overflow : int32_t { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class TextAlignment : int32_t { Automatic, Left, Center, Right };
enum class LabelEffect : int32_t { None, Shadow, Outline };

struct PrintedGlyph {
    char32_t character = 0;
    Color color;         // the tag colour, else the label's
    bool tagged = false; // the colour came from a tag, not from the label
    int32_t line = 0;    // from the top, from 0
    float x = 0.0f;      // left edge in the label's space
    float width = 0.0f;
    uint8_t style = 0;
    int32_t url = -1;
};

class Label : public Widget {
public:
    Label() = default;
    Label(const Label&) = default;

    const std::string& text() const { return m_text; }
    // Plain text: the label shows no key. The same text again changes nothing.
    void SetText(std::string_view text);
    // Text looked up under a localization key.
    void SetText(std::string_view text, std::string_view key);
    const std::string& key() const { return m_key; }
    // The room a label keeps from its first text on.
    static constexpr size_t kTextRoom = 48;
    // Room for the layout of a text of `length` characters (and a key), so that later
    // texts up to that length take nothing from the heap; made by the first text, or
    // ahead by an owner that shows longer ones mid-run.
    void ReserveRoom(size_t length = kTextRoom);

    // The default font (engine/ui/widgets/Font.h) until one is set.
    std::shared_ptr<const Font> font() const;
    void SetFont(std::shared_ptr<const Font> font);
    int32_t fontSize() const { return m_fontSize; }
    // Sizes below 1 become 1.
    void SetFontSize(int32_t size);
    Overflow overflowMethod() const { return m_overflow; }
    void SetOverflowMethod(Overflow overflow);
    TextAlignment alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment);
    // The alignment in use: Automatic follows the pivot (left, centre or right).
    TextAlignment effectiveAlignment() const;
    int32_t maxLineCount() const { return m_maxLineCount; }
    void SetMaxLineCount(int32_t count);
    int32_t spacingX() const { return m_spacingX; }
    int32_t spacingY() const { return m_spacingY; }
    void SetSpacing(int32_t x, int32_t y);
    bool supportEncoding() const { return m_supportEncoding; }
    void SetSupportEncoding(bool markup);

    LabelEffect effectStyle() const { return m_effectStyle; }
    void SetEffectStyle(LabelEffect style) { m_effectStyle = style; }
    Color effectColor() const { return m_effectColor; }
    void SetEffectColor(Color color) { m_effectColor = color; }
    Vector2 effectDistance() const { return m_effectDistance; }
    void SetEffectDistance(Vector2 distance) { m_effectDistance = distance; }

    const std::string& processedText() const { return m_processed; }
    const std::string& printedText() const { return m_printed; }
    Vector2 printedSize() const { return m_printedSize; }
    int32_t finalFontSize() const { return m_finalFontSize; }
    int32_t lineCount() const { return m_lineCount; }
    // Whether text was cut off (it did not fit even at the final size).
    bool isClamped() const { return m_clamped; }
    const std::vector<PrintedGlyph>& printedGlyphs() const { return m_glyphs; }
    const std::vector<std::string>& urls() const { return m_parsed.urls; }

    // The printed glyph under a world point, or -1.
    int32_t GetCharacterIndexAtPosition(Vector3 worldPoint) const;
    // The link under a world point, or empty.
    std::string GetUrlAtPosition(Vector3 worldPoint) const;

    // Lays the text out again now (setters do it already).
    void ProcessText();

    void MakePixelPerfect() override;
    const char* kind() const override { return "Label"; }
    // Its font, while it has text to show.
    DrawMaterial drawMaterial() const override;

protected:
    void OnResize() override;
    void DescribeDetails(std::string& out) const override;

private:
    struct Line {
        uint32_t first; // glyph range [first, last)
        uint32_t last;
        float width;
    };
    // Lines at the size within the limits; false when not every glyph was placed.
    bool Layout(float scale, float maxWidth, float maxHeight, std::vector<Line>& lines) const;

    std::string m_text;
    std::string m_key;
    std::shared_ptr<const Font> m_font;
    int32_t m_fontSize = 16;
    Overflow m_overflow = Overflow::ShrinkContent;
    TextAlignment m_alignment = TextAlignment::Automatic;
    int32_t m_maxLineCount = 0;
    int32_t m_spacingX = 0;
    int32_t m_spacingY = 0;
    bool m_supportEncoding = true;
    LabelEffect m_effectStyle = LabelEffect::None;
    Color m_effectColor = Color::black();
    Vector2 m_effectDistance{1.0f, 1.0f};

    ParsedMarkup m_parsed;
    std::vector<Line> m_lines;
    std::string m_processed;
    std::string m_printed;
    std::vector<PrintedGlyph> m_glyphs;
    Vector2 m_printedSize;
    int32_t m_finalFontSize = 16;
    int32_t m_lineCount = 0;
    float m_textTop = 0.0f;  // top of the first line in the label's space
    float m_lineStep = 0.0f; // line height plus line spacing
    float m_lineHeight = 0.0f;
    bool m_clamped = false;
    bool m_processing = false;
};

} // namespace engine::ui
