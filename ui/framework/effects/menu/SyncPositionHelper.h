#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

namespace UI::Effects {

// Keeps one object's world x on another's (a shadow or marker following a model
// sideways); both must be set, else it says so and switches itself off.
class SyncPositionHelper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> fromObject;
    engine::Ref<engine::GameObject> toObject;

    SyncPositionHelper() = default;

    void Start() override;
    void LateUpdate() override;

protected:
    ENGINE_REFERENCES(SyncPositionHelper, fromObject, toObject);

private:
    // The transforms it follows, found in Start.
    struct Found {
        engine::Ref<engine::Transform> _from;
        engine::Ref<engine::Transform> _to;
    };
    engine::FreshInCopies<Found> _found;
};

} // namespace UI::Effects
