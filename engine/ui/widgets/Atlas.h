#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A sprite atlas as data: named rectangles of one texture with their borders (for
// sliced sprites) and padding (transparent margins trimmed off), and the size of
// one atlas pixel in UI units. Atlases are JSON resources "UI/Atlases/<name>":
//   {"name": "Main", "pixelSize": 1,
//    "sprites": [{"name": "btn_close", "x": 0, "y": 0, "width": 64, "height": 64,
//                 "border": [l, b, r, t], "padding": [l, b, r, t]}]}
// and "UI/Atlases/Index" lists the shipped ones ({"atlases": ["Main", ...]}).
namespace engine::ui {

struct AtlasSprite {
    std::string name;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    int32_t paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;
    bool hasBorder() const { return borderLeft | borderBottom | borderRight | borderTop; }
    bool hasPadding() const { return paddingLeft | paddingBottom | paddingRight | paddingTop; }
};

class Atlas {
public:
    static constexpr std::string_view kFolder = "UI/Atlases/";

    explicit Atlas(std::string name, float pixelSize = 1.0f);

    const std::string& name() const { return m_name; }
    float pixelSize() const { return m_pixelSize; }
    // A sprite of a name already there replaces it.
    void AddSprite(AtlasSprite sprite);
    const AtlasSprite* GetSprite(std::string_view name) const;
    bool HasSprite(std::string_view name) const { return GetSprite(name) != nullptr; }
    const std::vector<AtlasSprite>& sprites() const { return m_sprites; }

    static std::shared_ptr<const Atlas> FromJson(std::string_view json, std::string* error = nullptr);

    // The atlas of the name: one registered, else the resource loaded once; none,
    // with an error logged, when there is neither.
    static std::shared_ptr<const Atlas> Find(std::string_view name);
    // The first atlas holding the sprite: the registered ones in registration order,
    // then the shipped ones in their index's order.
    static std::shared_ptr<const Atlas> FindAtlasWithSprite(std::string_view spriteName);
    // Reads every shipped atlas not read yet (at start-up), so that no sprite set later
    // pays for a parse in its frame.
    static void LoadShipped();
    // Makes an atlas findable by its name (replacing one of the same name).
    static void Register(std::shared_ptr<const Atlas> atlas);
    // Forgets registered and loaded atlases (the shipped ones load again on use).
    static void ResetForTests();

private:
    std::string m_name;
    float m_pixelSize;
    std::vector<AtlasSprite> m_sprites;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> m_index;
};

} // namespace engine::ui
