#include "analytics/integration/MenuScreenHistory.h"

#include <vector>

namespace VARNOK::Components::Analytics::Integration {

void MenuScreenHistory::OnScreenChanged(const std::string& screenName) {
    if (screenName == _last) return;
    if (_queue.size() >= CountTracked) _queue.pop_front();
    _queue.push_back(screenName);
    _last = screenName;
}

std::string MenuScreenHistory::GetMenusBeforeString(bool excludeLastMenuIfNotPurchaseOrigin) const {
    std::vector<std::string> menus(_queue.begin(), _queue.end());
    if (excludeLastMenuIfNotPurchaseOrigin && menus.size() > 1 &&
        (menus[menus.size() - 2] == "NotEnoughCurrencyPopup" || menus.back() == "CelebrationPopup"))
        menus.pop_back();
    const size_t first = menus.size() > CountReported ? menus.size() - CountReported : 0;
    std::string text;
    for (size_t i = first; i < menus.size(); ++i) {
        if (i > first) text += ",";
        text += menus[i];
    }
    return text;
}

} // namespace VARNOK::Components::Analytics::Integration
