#pragma once
#include "foundation/Event.h"
#include "track/placeholders/PlaceholderLifecycle.h"

class TrackEvent;

// Fills its placeholder when its track event launches and empties it when the event
// stops, so the event's content exists only while the event plays.
class TrackEventPlaceholderLifecycle : public PlaceholderLifecycle {
public:
    TrackEventPlaceholderLifecycle() = default;
    // An engine copy takes the authored event; its subscriptions are its own.
    TrackEventPlaceholderLifecycle(const TrackEventPlaceholderLifecycle& other)
        : PlaceholderLifecycle(other), _trackEvent(other._trackEvent) {}

    void Initialize() override;
    void OnInstantiated(const engine::CloneMap& map) override;
    void OnDestroy() override;

    engine::Ref<TrackEvent> _trackEvent;

private:
    Connection m_launching;
    Connection m_stopped;
};
