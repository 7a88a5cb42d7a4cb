#pragma once
#include <cstddef>
#include <deque>
#include <string>

// The last screens the player saw, for the purchase events' "menus before": a screen
// shown again right after itself counts once. Part of AnalyticsIntegration.
namespace VARNOK::Components::Analytics::Integration {

class MenuScreenHistory {
public:
    static constexpr size_t CountTracked = 4;
    static constexpr size_t CountReported = 3;

    void OnScreenChanged(const std::string& screenName);
    // The last up to three screens, oldest first, joined with ","; the last one is
    // left out when it came from the not-enough-currency popup or is the celebration.
    std::string GetMenusBeforeString(bool excludeLastMenuIfNotPurchaseOrigin) const;

private:
    std::string _last;
    std::deque<std::string> _queue;
};

} // namespace VARNOK::Components::Analytics::Integration
