#pragma once
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "track/placeholders/PlaceholderLifecycle.h"

class TrackEvent;

// Fills its placeholder when its track event launches and empties it when the event
// stops, so the event's content exists only while the event plays.
class TrackEventPlaceholderLifecycle : public PlaceholderLifecycle {
public:
    void Initialize() override;
    void OnDestroy() override;

    engine::Ref<TrackEvent> _trackEvent;

    ENGINE_REFERENCES(TrackEventPlaceholderLifecycle, _trackEvent);

private:
    engine::Subscription m_launching;
    engine::Subscription m_stopped;
};
