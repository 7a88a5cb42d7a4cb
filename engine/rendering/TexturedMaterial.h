#pragma once
#include "engine/rendering/Material.h"
#include "engine/rendering/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A material with the textures its shader samples, by property name ("_MainTex").
// A copy shares the texture objects with the original until either is given
// another; textures are assets, a material only points at them.
namespace engine {

class TexturedMaterial : public Material {
public:
    static constexpr std::string_view kMainTex = "_MainTex";

    explicit TexturedMaterial(std::string name = "Material") : Material(std::move(name)) {}
    TexturedMaterial(const TexturedMaterial& other) = default;

    std::shared_ptr<Texture2D> GetTexture(std::string_view property) const {
        for (const auto& [name, texture] : m_textures)
            if (name == property) return texture;
        return nullptr;
    }
    // None removes the texture.
    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
        for (auto& [name, stored] : m_textures)
            if (name == property) {
                stored = std::move(texture);
                return;
            }
        if (texture) m_textures.emplace_back(std::string(property), std::move(texture));
    }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(kMainTex, std::move(texture)); }

private:
    std::vector<std::pair<std::string, std::shared_ptr<Texture2D>>> m_textures;
};

} // namespace engine
