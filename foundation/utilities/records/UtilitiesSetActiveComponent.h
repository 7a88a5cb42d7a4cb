#pragma once
#include "engine/scene/GameObject.h"

// Sets its object's active state, and its own enabled flag, when it is created.
// (The common components have another SetActiveComponent that also acts on Start.)
namespace VARNOK::Components::Utilities::Components {

class SetActiveComponent : public engine::Behaviour {
public:
    bool _isActiveOnAwake = true;

    void Awake() override {
        SetEnabled(_isActiveOnAwake);
        gameObject()->SetActive(_isActiveOnAwake);
    }
};

} // namespace VARNOK::Components::Utilities::Components
