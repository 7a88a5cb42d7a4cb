/*
 * Ties the enabled state of renderers to the activate and deactivate events of a track object.
 * Both classes work alike in Awake: they find or add the track object, subscribe one handler that
 * shows and one that hides, and then hide at once, so nothing is drawn until the first activation.
 */
#include "ui/framework/effects/decorations/RendererActivator.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "track/TrackObject.h"

namespace UI::Effects {

namespace {

TrackObject& TrackObjectOf(engine::GameObject& go) {
    auto* trackObject = go.GetComponent<TrackObject>();
    return trackObject ? *trackObject : *go.AddComponent<TrackObject>();
}

} // namespace

void RendererActivator::Awake() {
    TrackObject& trackObject = TrackObjectOf(*gameObject());
    _activated = trackObject.OnActivate.Subscribe([this] { SetShown(true); });
    _deactivated = trackObject.OnDeactivate.Subscribe([this] { SetShown(false); });
    SetShown(false);
}

void RendererActivator::SetShown(bool shown) {
    // Looked up at every switch rather than kept, so a renderer that is added or replaced after
    // Awake is still the one switched.
    if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(shown);
}

void TrainRendererActivator::Awake() {
    // The list is public and may already hold entries; after this it has just the renderers found
    // below.
    renderers.clear();
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        renderers.emplace_back(renderer);
    TrackObject& trackObject = TrackObjectOf(*gameObject());
    _activated = trackObject.OnActivate.Subscribe([this] { SetShown(true); });
    _deactivated = trackObject.OnDeactivate.Subscribe([this] { SetShown(false); });
    SetShown(false);
}

void TrainRendererActivator::SetShown(bool shown) {
    for (const auto& ref : renderers)
        if (engine::Renderer* renderer = ref.get()) renderer->SetEnabled(shown);
}

} // namespace UI::Effects
