#include "ads/core/AdProviderInfo.h"

#include <algorithm>

namespace Tessal::Common::Ads {

namespace {

template <class T>
int32_t Compare(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int32_t AdProviderInfo::CompareTo(const AdProviderInfo* other) const {
    if (!other) return 1;
    if (providerTier == other->providerTier) return 0;
    if (priority == other->priority) return Compare(weight, other->weight);
    return Compare(priority, other->priority);
}

void AdProviderInfo::SortByPriority(std::vector<std::shared_ptr<AdProviderInfo>>& entries) {
    // Missing entries first, as CompareTo puts them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::shared_ptr<AdProviderInfo>& a, const std::shared_ptr<AdProviderInfo>& b) {
                         if (!a || !b) return !a && b;
                         if (a->priority != b->priority) return a->priority < b->priority;
                         return a->weight < b->weight;
                     });
}

} // namespace Tessal::Common::Ads
