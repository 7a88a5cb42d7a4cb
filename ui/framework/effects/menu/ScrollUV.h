#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"

// Scrolls its mesh's texture at a steady speed (flowing water, moving stripes) on a
// copy of the material of its own, so that other meshes with the material stay still.

namespace UI::Effects {

class ScrollUV : public engine::Behaviour {
public:
    engine::Vector2 _uvSpeed{}; // texture widths per second

    ScrollUV() = default;

    engine::Material* material() const { return _found._material; }

    void Awake() override;
    void Update() override;

private:
    // The renderer and material it found in Awake.
    struct Found {
        engine::Ref<engine::MeshRenderer> _renderer;
        engine::Material* _material = nullptr;
    };
    engine::FreshInCopies<Found> _found;
};

} // namespace UI::Effects
