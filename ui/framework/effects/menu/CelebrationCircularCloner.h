#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <cstdint>

// Copies its target onto a circle about its own origin when created (a ring of
// stars behind a celebrated reward), optionally turned to face along the circle, and
// then destroys the original. Tall screens (more than twice as high as wide) get
// the smaller radius.
namespace UI::Effects {

class CelebrationCircularCloner : public engine::Behaviour {
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };
    static constexpr float kTallScreenRadius = 1.2f;

    engine::Ref<engine::GameObject> _targetObject;
    int32_t _copyCount = 4;
    bool _destroyOriginal = true;
    Axis _axis = Axis::Z;
    bool _alignToCloner = true;
    float _radius = 1.45f;

    void Awake() override;

protected:
    ENGINE_REFERENCES(CelebrationCircularCloner, _targetObject);
};

} // namespace UI::Effects
