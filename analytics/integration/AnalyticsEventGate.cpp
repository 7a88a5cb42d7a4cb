/*
 * Asks the manager to flush, at once or when a game count calls for it, and writes the
 * integration's errors to the log. A flush goes through only inside the sample, with flushing
 * enabled and a valid user id; a refused one leaves the saved game counter and the purchase flag
 * as they were.
 */
#include "analytics/integration/AnalyticsEventGate.h"

#include "engine/loop/Time.h"
#include "foundation/logging/Log.h"
#include "storage/save/services/VarnokAnalyticsSave.h"

#include <string>

namespace VARNOK::Components::Analytics::Integration {

void AnalyticsEventGate::LogError(std::string_view format, std::string_view value) {
    Log::Analytics().LogErrorFormat(0, "[VARNOK Analytics] - {0:0.00}s : " + std::string(format),
                                    engine::Time::realtimeSinceStartup(), std::string(value));
}

void AnalyticsEventGate::Flush() {
    if (!_manager || !IsPartOfSample() || !_settings.FlushEnabled) return;
    if (!_manager->HasValidUserID()) {
        LogError("Attempted to flush events before initializing user ID");
        return;
    }
    VarnokAnalyticsSave::SetVarnokAnalyticsGamesSinceFlush(0);
    _hasUnflushedPurchaseEvent = false;
    _manager->Flush();
}

void AnalyticsEventGate::FlushIfNeeded(int32_t gameCountInSession) {
    if (!IsPartOfSample()) return;
    // Equality, not a minimum: with a setting of 3 this holds at game 3 and no longer at game 4.
    const bool firstOfSession = _settings.GamesInSessionBeforeFirstFlush != AnalyticsSettings::Undefined &&
                                gameCountInSession >= 1 &&
                                gameCountInSession == _settings.GamesInSessionBeforeFirstFlush;
    const bool tooMany = _settings.MaxGamesWithoutFlush != AnalyticsSettings::Undefined &&
                         VarnokAnalyticsSave::varnokAnalyticsGamesSinceFlush() >= _settings.MaxGamesWithoutFlush;
    if (firstOfSession || tooMany) Flush();
}

} // namespace VARNOK::Components::Analytics::Integration
