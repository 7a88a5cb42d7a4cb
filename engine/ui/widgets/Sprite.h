#pragma once
#include "engine/math/Color.h"
#include "engine/ui/core/Widget.h"

#include <memory>
#include <string>
#include <string_view>

// A widget that shows a sprite of an atlas by name. Setting a name the atlas lacks
// logs an error and shows nothing (the name is kept); a sprite without an atlas
// takes the first atlas that holds the name (engine/ui/widgets/Atlas.h). Filled
// sprites show a part (fill amount 0..1) in a direction, inverted or not.
namespace engine::ui {

class Atlas;
struct AtlasSprite;

enum class SpriteType : int32_t { Simple, Sliced, Tiled, Filled, Advanced };
enum class FillDirection : int32_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class SpriteFlip : int32_t { Nothing, Horizontally, Vertically, Both };

class Sprite : public Widget {
public:
    Sprite() = default;
    Sprite(const Sprite&) = default;

    const std::shared_ptr<const Atlas>& atlas() const { return m_atlas; }
    // Checks the sprite name against the new atlas.
    void SetAtlas(std::shared_ptr<const Atlas> atlas);
    const std::string& spriteName() const { return m_spriteName; }
    void SetSpriteName(std::string_view name);
    // Room for a name of any atlas's length, so that switching names later takes
    // nothing from the heap.
    void ReserveNameRoom();
    // The atlas entry shown; none for an unknown name.
    const AtlasSprite* atlasSprite() const;
    bool isValid() const { return atlasSprite() != nullptr; }
    // UI units per atlas pixel (1 without an atlas).
    float pixelSize() const;

    SpriteType type() const { return m_type; }
    void SetType(SpriteType type) { m_type = type; }
    FillDirection fillDirection() const { return m_fillDirection; }
    void SetFillDirection(FillDirection direction) { m_fillDirection = direction; }
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool invert() const { return m_invert; }
    void SetInvert(bool invert) { m_invert = invert; }
    SpriteFlip flip() const { return m_flip; }
    void SetFlip(SpriteFlip flip) { m_flip = flip; }

    bool applyGradient() const { return m_applyGradient; }
    void SetApplyGradient(bool apply) { m_applyGradient = apply; }
    Color gradientTop() const { return m_gradientTop; }
    void SetGradientTop(Color color) { m_gradientTop = color; }
    Color gradientBottom() const { return m_gradientBottom; }
    void SetGradientBottom(Color color) { m_gradientBottom = color; }

    // Simple, filled and advanced sprites take the atlas sprite's size with its
    // padding, times the pixel size, rounded; sliced and tiled ones keep their size.
    // The position is rounded to whole units either way.
    void MakePixelPerfect() override;
    const char* kind() const override { return "Sprite"; }
    // Its atlas, while it shows a sprite of it.
    DrawMaterial drawMaterial() const override;

protected:
    void DescribeDetails(std::string& out) const override;

private:
    void Check();

    std::shared_ptr<const Atlas> m_atlas;
    std::string m_spriteName;
    SpriteType m_type = SpriteType::Simple;
    FillDirection m_fillDirection = FillDirection::Radial360;
    float m_fillAmount = 1.0f;
    bool m_invert = false;
    SpriteFlip m_flip = SpriteFlip::Nothing;
    bool m_applyGradient = false;
    Color m_gradientTop = Color::white();
    Color m_gradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
};

} // namespace engine::ui
