/*
 * Resolves a sprite name against an atlas and derives the size, the description and the draw
 * material from the entry found. The entry is looked up on each use and not cached here. Both
 * setters end in Check, which only logs, so a name that does not resolve stays stored.
 */
#include "engine/ui/widgets/Sprite.h"

#include "engine/loop/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/widgets/Atlas.h"

namespace engine::ui {

namespace {
// Longer than the atlases' longest names.
constexpr size_t kNameRoom = 48;
} // namespace

void Sprite::SetAtlas(std::shared_ptr<const Atlas> atlas) {
    m_atlas = std::move(atlas);
    Check();
}

void Sprite::SetSpriteName(std::string_view name) {
    // An unchanged name is skipped only while it is empty or resolves; setting a failed name again
    // repeats the search, if there is still no atlas, and the error.
    if (name == m_spriteName && (name.empty() || isValid())) return;
    m_spriteName.assign(name);
    // An atlas that is already set stays, even if it lacks the new name.
    if (!m_atlas && !m_spriteName.empty()) m_atlas = Atlas::FindAtlasWithSprite(m_spriteName);
    Check();
}

void Sprite::ReserveNameRoom() {
    m_spriteName.reserve(kNameRoom);
}

void Sprite::Check() {
    if (m_spriteName.empty()) return;
    if (!m_atlas) {
        Debug::LogError("[UI] no atlas has the sprite '" + m_spriteName + "'", this);
        return;
    }
    if (!m_atlas->HasSprite(m_spriteName))
        Debug::LogError("[UI] atlas '" + m_atlas->name() + "' has no sprite '" + m_spriteName + "'", this);
}

const AtlasSprite* Sprite::atlasSprite() const {
    return m_atlas && !m_spriteName.empty() ? m_atlas->GetSprite(m_spriteName) : nullptr;
}

float Sprite::pixelSize() const {
    return m_atlas ? m_atlas->pixelSize() : 1.0f;
}

void Sprite::SetFillAmount(float amount) {
    m_fillAmount = Mathf::Clamp01(amount);
}

void Sprite::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    const AtlasSprite* sprite = atlasSprite();
    if (!sprite || m_type == SpriteType::Sliced || m_type == SpriteType::Tiled) return;
    const float size = pixelSize();
    // The padding is added before scaling, so rounding happens once: width 30 with paddings 1 and
    // 1 at pixel size 0.5 gives 16.
    SetDimensions(
        Mathf::RoundToInt(static_cast<float>(sprite->width + sprite->paddingLeft + sprite->paddingRight) * size),
        Mathf::RoundToInt(static_cast<float>(sprite->height + sprite->paddingBottom + sprite->paddingTop) * size));
}

void Sprite::DescribeDetails(std::string& out) const {
    dump::Quoted(out, m_spriteName);
    if (!m_spriteName.empty() && !isValid()) out += " missing";
    if (m_type == SpriteType::Filled) {
        out += " fill=";
        dump::Number(out, m_fillAmount);
    }
}

Widget::DrawMaterial Sprite::drawMaterial() const {
    if (!isValid() || !m_atlas) return {};
    return {m_atlas.get(), m_atlas->name()};
}

} // namespace engine::ui
