#include "ads/core/PriorityList.h"

#include "analytics/facade/Flurry.h"
#include "engine/math/Random.h"
#include "foundation/utilities/time/CDateTime.h"

#include <algorithm>
#include <limits>

namespace Tessal::Common::Ads {

namespace {

// The engine's draw includes 1; the top end folds back to 0 so the draw is in [0, 1).
float DefaultDraw() {
    const float r = engine::Random::value();
    return r >= 1.0f ? 0.0f : r;
}

} // namespace

PriorityList::PriorityList(std::string waterfallID, AdType adType, IAdSettingsProvider& settings,
                           const AdCacheSlotInfo* adCacheSlotInfo, RandomSource random, Clock clock)
    : _priorityList(settings.GetPriorityList(waterfallID, adType, adCacheSlotInfo)), _settings(settings),
      _adType(adType), _waterfallID(std::move(waterfallID)), _random(std::move(random)), _clock(std::move(clock)) {}

DateTime PriorityList::Now() const {
    return _clock ? _clock() : CDateTime::UtcNow();
}

int32_t PriorityList::maxPriorityInList() const {
    int32_t max = std::numeric_limits<int32_t>::min();
    for (const auto& entry : _priorityList)
        max = std::max(max, entry->priority);
    return max;
}

bool PriorityList::IsExhausted(const std::string& tier) const {
    return std::find(_exhaustedProviders.begin(), _exhaustedProviders.end(), tier) != _exhaustedProviders.end();
}

bool PriorityList::reachedLastProvider() const {
    const int32_t max = maxPriorityInList();
    if (_currentPriority < max) return false;
    const std::string current = currentProviderTier();
    for (const auto& entry : _priorityList)
        if (entry->priority == max && !IsExhausted(entry->providerTier) && entry->providerTier != current) return false;
    return true;
}

void PriorityList::ChooseProvider(const std::vector<std::shared_ptr<AdProviderInfo>>& possibleProviders) {
    if (possibleProviders.size() == 1) {
        _currentProvider = possibleProviders.front();
    } else if (!possibleProviders.empty()) {
        float sum = 0.0f;
        for (const auto& entry : possibleProviders)
            sum += entry->weight;
        float r = _random ? _random() : DefaultDraw();
        r = std::clamp(r, 0.0f, 1.0f);
        // Without the fallback a draw at the top, or a level whose weights are all
        // 0, would choose nothing and leave a provider of another level current.
        std::shared_ptr<AdProviderInfo> chosen = possibleProviders.back();
        float running = 0.0f;
        for (const auto& entry : possibleProviders) {
            running += entry->weight;
            if (sum * r < running) {
                chosen = entry;
                break;
            }
        }
        _currentProvider = std::move(chosen);
    }
    _timeOfProviderChange = Now();
    _numberOfFails = 0;
    changedProvider.Invoke();
}

void PriorityList::ResetToTop() {
    const int32_t oldPriority = _currentPriority;
    _exhaustedProviders.clear();
    int32_t top = std::numeric_limits<int32_t>::max();
    for (const auto& entry : _priorityList)
        top = std::min(top, entry->priority);
    _currentPriority = top;
    std::vector<std::shared_ptr<AdProviderInfo>> candidates;
    for (const auto& entry : _priorityList)
        if (entry->priority == _currentPriority) candidates.push_back(entry);
    ChooseProvider(candidates);
    if (oldPriority != -1) {
        wrapped = true;
        resetToTop.Invoke();
    }
}

void PriorityList::MarkCurrentProviderAsExhausted() {
    _exhaustedProviders.push_back(currentProviderTier());
}

void PriorityList::ChangeToNextProvider() {
    if (_priorityList.empty()) return;
    MarkCurrentProviderAsExhausted();
    std::vector<std::shared_ptr<AdProviderInfo>> candidates;
    for (const auto& entry : _priorityList)
        if (entry->priority == _currentPriority && !IsExhausted(entry->providerTier)) candidates.push_back(entry);
    if (candidates.empty()) {
        bool found = false;
        int32_t next = std::numeric_limits<int32_t>::max();
        for (const auto& entry : _priorityList)
            if (entry->priority > _currentPriority && entry->priority <= next) {
                next = entry->priority;
                found = true;
            }
        if (!found) {
            ResetToTop();
            return;
        }
        _currentPriority = next;
        for (const auto& entry : _priorityList)
            if (entry->priority == next) candidates.push_back(entry);
        _exhaustedProviders.clear();
    }
    ChooseProvider(candidates);
}

bool PriorityList::IncrementNumberOfFails() {
    ++_numberOfFails;
    if (_numberOfFails < _settings.GetFailCountTolerance(currentProviderID(), _adType)) return false;
    ChangeToNextProvider();
    return true;
}

void PriorityList::CheckIfProviderExpired() {
    const std::string providerID = currentProviderID();
    const std::optional<TimeSpan> limit = providerID.empty() ? std::optional<TimeSpan>(TimeSpan())
                                                             : _settings.GetTimeLimitForAdProvider(providerID, _adType);
    if (!limit) return;
    if (!(Now() > _timeOfProviderChange + *limit)) return;
    if (!providerID.empty()) {
        Flurry::Parameters parameters;
        parameters["Provider"] = providerID;
        parameters["Location"] = _waterfallID;
        parameters["Type"] = _adType == AdType::Video ? "Video" : "Interstitial";
        Flurry::LogEventWithSeveralParameters("Provider Time Limit Reached", parameters);
    }
    ResetToTop();
}

} // namespace Tessal::Common::Ads
