#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>

// Dresses a decoration in a character texture: asks for the texture on the plain
// character material at the cheapest level and, when it arrives, puts it on every
// renderer below (or on the object's own renderer only). The material and its
// texture are its own and go with it.
namespace engine {
class TexturedMaterial;
}

namespace UI::Effects {

class AssignTextureAndMaterial : public engine::Behaviour {
public:
    std::string _textureName;
    bool _replaceInChildren = true;

    AssignTextureAndMaterial() = default;
    AssignTextureAndMaterial(const AssignTextureAndMaterial& other)
        : engine::Behaviour(other), _textureName(other._textureName), _replaceInChildren(other._replaceInChildren) {}

    const std::shared_ptr<engine::TexturedMaterial>& material() const { return _material; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Assign(std::shared_ptr<engine::TexturedMaterial> material);

    std::shared_ptr<engine::TexturedMaterial> _material;
};

} // namespace UI::Effects
