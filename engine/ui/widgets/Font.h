#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A font as data: the advance of each glyph and the line height at the font's own
// pixel size, so that labels measure text exactly. A glyph the font lacks takes the
// default advance (or the advance of a range, for whole scripts). Fonts are
// JSON resources:
//   {"name": "Default", "size": 32, "lineHeight": 40, "defaultAdvance": 18,
//    "ranges": [{"first": 32, "advances": [9, 9, 11, ...]}],
//    "wide": [{"first": 11904, "last": 40959, "advance": 32}]}
namespace engine::ui {

class Font {
public:
    static constexpr std::string_view kDefaultPath = "UI/Fonts/Default";

    // A size below 1 becomes 1; line heights and advances below 0 become 0.
    Font(std::string name, int32_t size, float lineHeight, float defaultAdvance);

    const std::string& name() const { return m_name; }
    int32_t size() const { return m_size; }
    float lineHeight() const { return m_lineHeight; }
    float defaultAdvance() const { return m_defaultAdvance; }

    void SetAdvance(char32_t glyph, float advance);
    // One advance for every glyph from first to last (inclusive) without its own.
    void SetRangeAdvance(char32_t first, char32_t last, float advance);
    // At the font's size.
    float Advance(char32_t glyph) const;
    bool HasGlyph(char32_t glyph) const;

    // The font described by the JSON text; none, with the reason, when it is not one.
    static std::shared_ptr<const Font> FromJson(std::string_view json, std::string* error = nullptr);
    // The font resource at the path; none, with an error logged, when absent or damaged.
    static std::shared_ptr<const Font> Load(std::string_view resourcePath);
    // The shipped default font, loaded once; a plain font of default advances with
    // an error logged when the resource is missing.
    static std::shared_ptr<const Font> Default();
    // Replaces the default font (none: the shipped one again).
    static void SetDefault(std::shared_ptr<const Font> font);

private:
    struct Range {
        char32_t first;
        char32_t last;
        float advance;
    };
    std::string m_name;
    int32_t m_size;
    float m_lineHeight;
    float m_defaultAdvance;
    std::unordered_map<char32_t, float> m_advances;
    std::vector<Range> m_ranges;
};

} // namespace engine::ui
