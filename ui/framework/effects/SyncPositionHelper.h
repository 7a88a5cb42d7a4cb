#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace UI::Effects {

// Keeps one object's world x on another's (a shadow or marker following a model
// sideways); both must be set, else it says so and switches itself off.
class SyncPositionHelper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> fromObject;
    engine::Ref<engine::GameObject> toObject;

    SyncPositionHelper() = default;
    SyncPositionHelper(const SyncPositionHelper& other)
        : engine::Behaviour(other), fromObject(other.fromObject), toObject(other.toObject) {}

    void Start() override;
    void LateUpdate() override;

protected:
    ENGINE_REFERENCES(SyncPositionHelper, fromObject, toObject);

private:
    engine::Ref<engine::Transform> _from;
    engine::Ref<engine::Transform> _to;
};

} // namespace UI::Effects
