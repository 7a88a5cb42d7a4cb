#pragma once
#include "engine/rendering/TexturedMaterial.h"

#include <memory>
#include <string>
#include <string_view>

// Materials shipped with the game, by resource path ("Materials/avatar_default_LOD0"),
// the way component engines load them. There are no material files: code registers
// each material under its path, and loads return that one shared asset, which
// callers copy before they change it. Main thread only.
namespace engine {

class MaterialResources {
public:
    // Replaces a material registered under the same path.
    static void Register(std::string path, std::shared_ptr<TexturedMaterial> material);
    static void Unregister(std::string_view path);
    // None, without an error, when nothing is registered under the path.
    static std::shared_ptr<TexturedMaterial> Load(std::string_view path);
    static void Clear();
};

} // namespace engine
