/*
 * Turns a texture name and a shader type into a material ready to draw with. Request settles the
 * level and shader type and looks up the resource path, RequestMaterial loads that built-in
 * material, and SetTexture copies it and puts the texture on the copy. The result travels only
 * through the callback, since the texture may come later; when a path or a material is lacking,
 * the callback gets null instead. The path table is the only state and does not change once built.
 */
#include "presentation/character/CharacterMaterial.h"

#include "engine/rendering/MaterialResources.h"
#include "foundation/logging/SDebug.h"
#include "presentation/hooks/AssetBundleItems.h"

namespace {

using ShaderType = CharacterMaterial::CharacterMaterialShaderType;
using Level = DeviceInfo::PerformanceLevel;

// Holds one row for each pairing of the three shader types with the three levels; for example,
// Shine at Medium gives Materials/avatar_shine_LOD1. A new shader type or level needs its rows
// here, or Request reports no material for it.
std::vector<CharacterMaterial::CharacterMaterialPathInfo> BuildMaterialPaths() {
    // The level-of-detail digit is the performance level's value.
    return {
        {ShaderType::Default, Level::Low, "Materials/avatar_default_LOD0"},
        {ShaderType::Default, Level::Medium, "Materials/avatar_default_LOD1"},
        {ShaderType::Default, Level::High, "Materials/avatar_default_LOD2"},
        {ShaderType::Additive, Level::Low, "Materials/avatar_additive_LOD0"},
        {ShaderType::Additive, Level::Medium, "Materials/avatar_additive_LOD1"},
        {ShaderType::Additive, Level::High, "Materials/avatar_additive_LOD2"},
        {ShaderType::Shine, Level::Low, "Materials/avatar_shine_LOD0"},
        {ShaderType::Shine, Level::Medium, "Materials/avatar_shine_LOD1"},
        {ShaderType::Shine, Level::High, "Materials/avatar_shine_LOD2"},
    };
}

} // namespace

const std::vector<CharacterMaterial::CharacterMaterialPathInfo>& CharacterMaterial::MaterialPaths() {
    static const std::vector<CharacterMaterialPathInfo> paths = BuildMaterialPaths();
    return paths;
}

void CharacterMaterial::Request(const std::string& textureName, CharacterMaterialShaderType shaderType,
                                bool forcePerformanceLevel, DeviceInfo::PerformanceLevel forcedLevel, bool asynchronous,
                                OnMaterial onSucces) {
    // With a forced level the device's own is not asked for. For example, Shine forced to Low
    // becomes Default at Low and loads Materials/avatar_default_LOD0, while Shine unforced on a
    // High device loads Materials/avatar_shine_LOD2.
    const Level level = forcePerformanceLevel ? forcedLevel : DeviceInfo::Instance().performanceLevel();
    // A forced level is the low-cost path: it never takes the shine shader.
    const ShaderType type = forcePerformanceLevel && shaderType == ShaderType::Shine ? ShaderType::Default : shaderType;
    const std::optional<std::string> path = GetMaterialPath(type, level);
    if (!path) {
        SDebug::LogError("[CharacterMaterial] no material for the shader type and performance level");
        // The callback runs even on failure, so a caller that waits for it before its next step is
        // not left hanging.
        if (onSucces) onSucces(nullptr);
        return;
    }
    RequestMaterial(textureName, *path, asynchronous, std::move(onSucces));
}

std::optional<std::string> CharacterMaterial::GetMaterialPath(CharacterMaterialShaderType shaderType,
                                                              DeviceInfo::PerformanceLevel performanceLevel) {
    for (const auto& info : MaterialPaths())
        if (info.ShaderType == shaderType && info.PerformanceLevel == performanceLevel) return info.MaterialPath;
    return std::nullopt;
}

void CharacterMaterial::RequestMaterial(const std::string& textureName, const std::string& materialPath,
                                        bool asynchronous, OnMaterial onSucces) {
    const std::shared_ptr<engine::TexturedMaterial> material = engine::MaterialResources::Load(materialPath);
    if (!material) {
        // Nothing to copy: the caller goes on without this material.
        SDebug::LogError("[CharacterMaterial] material resource missing: " + materialPath);
        if (onSucces) onSucces(nullptr);
        return;
    }
    SetTexture(material, textureName, asynchronous, std::move(onSucces));
}

void CharacterMaterial::SetTexture(const std::shared_ptr<engine::TexturedMaterial>& mat, const std::string& textureName,
                                   bool asynchronous, OnMaterial onSucces) {
    // The texture goes on a copy so that the loaded material stays as it was; the lambda holds the
    // copy until the texture arrives.
    auto copy = std::make_shared<engine::TexturedMaterial>(*mat);
    AssetBundleItems::RequestTexture(
        textureName, asynchronous,
        [copy, textureName, asynchronous, onSucces](std::shared_ptr<engine::Texture2D> texture) {
            if (texture) {
                copy->SetMainTexture(std::move(texture));
                if (onSucces) onSucces(copy);
                return;
            }
            // One more try; whatever it yields, the material goes out with it.
            AssetBundleItems::RequestTexture(textureName, asynchronous,
                                             [copy, onSucces](std::shared_ptr<engine::Texture2D> retried) {
                                                 // A retry that also fails sets a null texture, so a
                                                 // non-null material does not prove that its texture
                                                 // loaded.
                                                 copy->SetMainTexture(std::move(retried));
                                                 if (onSucces) onSucces(copy);
                                             });
        });
}
