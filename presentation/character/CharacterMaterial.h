#pragma once
#include "engine/rendering/TexturedMaterial.h"
#include "platform/DeviceInfo.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Puts an outfit texture from the asset bundles together with a material built
// into the game: for a shader type it picks the material resource for the device's
// performance level (or a level the caller forces), copies it, loads the texture
// by name through the texture factory and hands the copy to the caller, who owns
// it (and destroys it with its main texture when done). No instance state.
class CharacterMaterial {
public:
    enum class CharacterMaterialShaderType : int32_t { Default = 0, Additive = 1, Shine = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(CharacterMaterialShaderType, Default, Additive, Shine)

    struct CharacterMaterialPathInfo {
        CharacterMaterialShaderType ShaderType = CharacterMaterialShaderType::Default;
        DeviceInfo::PerformanceLevel PerformanceLevel = DeviceInfo::PerformanceLevel::Low;
        std::string MaterialPath;
    };

    // Receives the finished copy; none when the material resource is missing.
    using OnMaterial = std::function<void(std::shared_ptr<engine::TexturedMaterial>)>;

    static void Request(const std::string& textureName, CharacterMaterialShaderType shaderType,
                        bool forcePerformanceLevel, DeviceInfo::PerformanceLevel forcedLevel, bool asynchronous,
                        OnMaterial onSucces);
    // The table's path for the pair, or none.
    static std::optional<std::string> GetMaterialPath(CharacterMaterialShaderType shaderType,
                                                      DeviceInfo::PerformanceLevel performanceLevel);
    static void RequestMaterial(const std::string& textureName, const std::string& materialPath, bool asynchronous,
                                OnMaterial onSucces);
    static void SetTexture(const std::shared_ptr<engine::TexturedMaterial>& mat, const std::string& textureName,
                           bool asynchronous, OnMaterial onSucces);

    static const std::vector<CharacterMaterialPathInfo>& MaterialPaths();
};
