#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"

#include <vector>

// Renderers that show only while their track object is active: a chunk switches its
// objects on and off as it is pooled, and what they draw follows. Each takes the
// track object on its own object (adding one when there is none) when it is created
// and starts hidden. RendererActivator switches the renderer on its object;
// TrainRendererActivator every renderer on its object and beneath it (inactive parts
// included), collected when it is created; one destroyed since is left out.
class TrackObject;

namespace UI::Effects {

class RendererActivator : public engine::Behaviour {
public:
    RendererActivator() = default;
    // A copy listens to its own track object.
    RendererActivator(const RendererActivator& other) = default;

    void Awake() override;

private:
    void SetShown(bool shown);

    engine::Subscription _activated;
    engine::Subscription _deactivated;
};

class TrainRendererActivator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Renderer>> renderers;

    TrainRendererActivator() = default;
    // A copy collects its own renderers.
    TrainRendererActivator(const TrainRendererActivator& other) : engine::Behaviour(other) {}

    void Awake() override;

private:
    void SetShown(bool shown);

    engine::Subscription _activated;
    engine::Subscription _deactivated;
};

} // namespace UI::Effects
