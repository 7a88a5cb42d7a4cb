#pragma once
#include "engine/rendering/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "presentation/character/CharacterMaterial.h"

#include <memory>
#include <string>
#include <vector>

// A material an outfit asks for: a texture from the bundles and the shader type
// of the built-in material that draws it.
struct CharacterMaterialInfo {
    std::string TextureName;
    CharacterMaterial::CharacterMaterialShaderType ShaderType = CharacterMaterial::CharacterMaterialShaderType::Default;
};

// A clip name chosen from the animation names an outfit may name.
struct AnimationEnumString {
    std::string ValueFieldName;
    std::string Value;
};

// What one outfit changes on a rig: the body material, the outfit mesh and its
// materials (entries 0 and 1 are used), an optional replacement body mesh, the
// special prop (a resource name, else a template), the run clips the outfit
// leaves out and its high-score run clip.
struct OutfitInfo {
    CharacterMaterialInfo MainMaterialInfo;
    std::vector<CharacterMaterialInfo> ExtraMaterialInfo;
    std::shared_ptr<engine::Mesh> MainMesh;
    std::shared_ptr<engine::Mesh> ExtraMesh;
    engine::Ref<engine::GameObject> SpecialAsset;
    std::string SpecialAssetsName;
    std::vector<std::string> ExcludedAnimationsNames;
    AnimationEnumString HighscoreAnimationName;
};

// The root of an outfit item in the asset bundles ("<model>_<outfit index>").
class CharacterCustomizationBundle : public engine::Behaviour {
public:
    const OutfitInfo& Outfit() const { return _outfit; }

    OutfitInfo _outfit;
};
