#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

#include <vector>

// Varies a track decoration each time its chunk comes round: on every activation of
// its track object, with even odds, all its direct children swap sides (their local
// x changes sign) or none does.
class TrackObject;

namespace UI::Effects {

class Mirror : public engine::Behaviour {
public:
    Mirror() = default;

    const std::vector<engine::Ref<engine::Transform>>& children() const { return _found._children; }

    void Awake() override;

private:
    void OnActivate();

    // What it found in Awake.
    struct Found {
        std::vector<engine::Ref<engine::Transform>> _children;
        engine::Ref<TrackObject> trackObject;
    };
    engine::FreshInCopies<Found> _found;
    engine::Subscription _activated;
};

} // namespace UI::Effects
