#pragma once
#include "engine/math/Rect.h"
#include "engine/ui/core/Widget.h"

#include <memory>
#include <string>

// A widget that shows a whole texture (a picture, or what a camera draws into a
// render texture), or the part of it in uvRect (fractions of the texture).
namespace engine {
class Texture;
}

namespace engine::ui {

class TextureWidget : public Widget {
public:
    TextureWidget() = default;
    TextureWidget(const TextureWidget&) = default;

    const std::shared_ptr<Texture>& mainTexture() const { return m_texture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    Rect uvRect() const { return m_uvRect; }
    void SetUvRect(Rect rect) { m_uvRect = rect; }
    // The shader it would be drawn with, by name.
    const std::string& shaderName() const { return m_shaderName; }
    void SetShaderName(std::string name) { m_shaderName = std::move(name); }

    // The texture's size in pixels over uvRect, rounded.
    void MakePixelPerfect() override;
    const char* kind() const override { return "Texture"; }
    // Its texture, when it has one.
    DrawMaterial drawMaterial() const override;

protected:
    void DescribeDetails(std::string& out) const override;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::string m_shaderName = "Unlit/Transparent Colored";
};

} // namespace engine::ui
