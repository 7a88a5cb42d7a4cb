/*
 * Derives the size, the description and the draw material of a widget from the texture it holds,
 * each with its own answer when there is none.
 */
#include "engine/ui/widgets/TextureWidget.h"

#include "engine/math/Mathf.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/core/DumpFormat.h"

namespace engine::ui {

void TextureWidget::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    if (!m_texture) return;
    // A texture 256 pixels wide with a uvRect width of 0.5 gives a widget 128 wide.
    SetDimensions(Mathf::RoundToInt(static_cast<float>(m_texture->width()) * m_uvRect.width),
                  Mathf::RoundToInt(static_cast<float>(m_texture->height()) * m_uvRect.height));
}

void TextureWidget::DescribeDetails(std::string& out) const {
    if (!m_texture) {
        out += "none";
        return;
    }
    dump::Quoted(out, m_texture->name());
    out += ' ';
    out += std::to_string(m_texture->width());
    out += 'x';
    out += std::to_string(m_texture->height());
}

Widget::DrawMaterial TextureWidget::drawMaterial() const {
    if (!m_texture) return {};
    return {m_texture.get(), m_texture->name()};
}

} // namespace engine::ui
