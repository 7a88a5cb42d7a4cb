#pragma once
#include "analytics/publisher/PublisherEvent.h"
#include "foundation/utilities/time/DateTime.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Builds the publisher's events by type; a builder answers none when its event is
// not due (sent once per save, once per UTC day, or lacking what it reports).
// Main thread only.
namespace Tessal::Analytics {

class Tracker {
public:
    using OnLogReady = std::function<void(const std::optional<Event>&)>;

    // The run's summary comes a frame later, from the run tracker.
    static void CreateEvent(EventType eventType, OnLogReady onLogReady, std::string_view extra);

    static std::optional<Event> GetStaticData();
    static std::optional<Event> GetDailyData();
    static std::optional<Event> GetVarnokUserId();
    static std::optional<Event> GetSingleValidPurchase();
    static std::optional<Event> GetValidInAppPurchase(std::string_view productId);
    static std::optional<Event> GetPlayerBirthday();
    static std::optional<Event> GetABTestDailyReportValue(std::string_view identifier);
    static std::optional<Event> GetConsentGivenEvent();
    static std::optional<Event> GetConsentWithdrawnEvent(std::string_view result);
    static std::optional<Event> GetConsentPrivacyLinkClickedEvent();
    // The product id without the store's package prefixes.
    static std::string StripProductId(std::string_view productId);
    // Same UTC calendar date as the game clock's now.
    static bool IsDateToday(DateTime lastDate);
};

} // namespace Tessal::Analytics
