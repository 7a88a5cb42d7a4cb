#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"

#include <memory>
#include <string>

// Dresses a decoration in a character texture: asks for the texture on the plain
// character material at the cheapest level and, when it arrives, puts it on every
// renderer below (or on the object's own renderer only). The material and its
// texture are its own and go with it.

namespace UI::Effects {

class AssignTextureAndMaterial : public engine::Behaviour {
public:
    std::string _textureName;
    bool _replaceInChildren = true;

    AssignTextureAndMaterial() = default;

    const std::shared_ptr<engine::TexturedMaterial>& material() const { return _made._material; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Assign(std::shared_ptr<engine::TexturedMaterial> material);

    // The material it made in Awake.
    struct Made {
        std::shared_ptr<engine::TexturedMaterial> _material;
    };
    engine::FreshInCopies<Made> _made;
};

} // namespace UI::Effects
