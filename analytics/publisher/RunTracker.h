#pragma once
#include "analytics/publisher/PublisherEvent.h"

#include <functional>
#include <optional>

// Measures each run for the publisher's "run_ended" event: its length in scaled game
// time (video ads left out), revives and the time of the first, the multiplier at the
// start, hoverboards the player used, mystery boxes and the time of the first,
// letters, and whether the run was left without dying. The values become final when
// the menu returns and stay until the next run. Main thread only.
namespace Tessal::Analytics {

class RunTracker {
public:
    using OnLogReady = std::function<void(const std::optional<Event>&)>;

    static void Initialize();
    // The event a frame later, also sent to the outside service with every value as
    // invariant text; dropped while an earlier request is still waiting.
    static void LogRunEndedData(OnLogReady onLogReady);
    static Event GetRunEndedData();
    // One decimal place, halves to the even digit.
    static double RoundToTenths(double value);
    static void ResetForTests();
};

} // namespace Tessal::Analytics
