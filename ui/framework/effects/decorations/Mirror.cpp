/*
 * Awake lists the direct children once and subscribes to the track object, adding one if the
 * object has none. Each activation then flips the listed children together or leaves them alone.
 */
#include "ui/framework/effects/decorations/Mirror.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "track/TrackObject.h"

namespace UI::Effects {

void Mirror::Awake() {
    engine::Transform* own = transform();
    for (int32_t i = 0; i < own->childCount(); ++i)
        _found._children.emplace_back(own->GetChild(i));
    TrackObject* track = gameObject()->GetComponent<TrackObject>();
    if (!track) track = gameObject()->AddComponent<TrackObject>();
    _found.trackObject = engine::Ref<TrackObject>(track);
    _activated = track->OnActivate.Subscribe([this] { OnActivate(); });
}

void Mirror::OnActivate() {
    // The upper bound is exclusive, so the draw is 0 or 1.
    if (engine::Random::Range(0, 2) == 0) return;
    for (const auto& ref : _found._children)
        if (engine::Transform* child = ref.get()) {
            engine::Vector3 p = child->localPosition();
            // The flip starts from the current side, not the first one: 3 becomes -3, and the next
            // flip brings it back to 3.
            p.x = -p.x;
            child->SetLocalPosition(p);
        }
}

} // namespace UI::Effects
