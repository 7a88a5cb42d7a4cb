#pragma once
#include "analytics/integration/AnalyticsSettings.h"
#include "analytics/pipeline/AnalyticsManager.h"
#include "analytics/pipeline/integration/OrvaneEvents.h"
#include "analytics/records/SampleState.h"
#include "foundation/Event.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>

// The analytics integration's way out for events, and their sending: an event reaches
// the manager only with a user id, and inside the sample unless told otherwise; a
// purchase event makes the next front screen flush. Part of AnalyticsIntegration,
// which owns the manager, the settings and the sample state it reads; main thread only.
namespace VARNOK::Components::Analytics::Integration {

class AnalyticsEventGate {
public:
    AnalyticsEventGate(const AnalyticsSettings& settings, const SampleState& sampleState,
                       const std::unique_ptr<AnalyticsManager>& manager, Event<const IOrvaneBaseEvent&>& posted)
        : _settings(settings), _sampleState(sampleState), _manager(manager), _posted(posted) {}
    AnalyticsEventGate(const AnalyticsEventGate&) = delete;
    AnalyticsEventGate& operator=(const AnalyticsEventGate&) = delete;

    // Dropped without a manager and user id, and outside the sample unless
    // `ignoreSampleCheck`. An event that cannot be written (a field over its hard
    // limit) is logged and dropped.
    template <class T>
    requires std::is_base_of_v<IOrvaneBaseEvent, T>
    void PostEvent(const T& event, bool ignoreSampleCheck = false);

    void Flush();
    // After the session's first N games, or after too many unflushed games.
    void FlushIfNeeded(int32_t gameCountInSession);
    bool HasUnflushedPurchaseEvent() const { return _hasUnflushedPurchaseEvent; }

    static void LogError(std::string_view format, std::string_view value = {});
    // Runs a handler's body; an exception it throws goes no further than the log,
    // under `format` ({1}: the exception's text).
    template <class Body>
    static void Guarded(std::string_view format, Body&& body) {
        try {
            body();
        } catch (const std::exception& e) {
            LogError(format, e.what());
        }
    }

private:
    bool IsPartOfSample() const {
        return _sampleState == SampleState::SampleKeyIncluded || _sampleState == SampleState::ExplicitIncluded;
    }

    const AnalyticsSettings& _settings;
    const SampleState& _sampleState;
    const std::unique_ptr<AnalyticsManager>& _manager;
    Event<const IOrvaneBaseEvent&>& _posted;
    bool _hasUnflushedPurchaseEvent = false;
};

template <class T>
requires std::is_base_of_v<IOrvaneBaseEvent, T>
void AnalyticsEventGate::PostEvent(const T& event, bool ignoreSampleCheck) {
    if (!_manager || !_manager->HasValidUserID()) {
        LogError("Attempted to post '{1}' event before initializing user ID", event.EventName());
    } else if ((ignoreSampleCheck || IsPartOfSample()) && _settings.Enabled) {
        try {
            _manager->PostEvent(event);
            _posted.Invoke(event);
        } catch (const std::exception& e) {
            LogError("Could not post an event: {1}", e.what());
        }
    }
    if constexpr (std::is_base_of_v<OrvanePurchaseEvent, T>) _hasUnflushedPurchaseEvent = true;
}

} // namespace VARNOK::Components::Analytics::Integration
