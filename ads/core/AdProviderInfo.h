#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One entry of a waterfall: which provider serves it under which tier, on which
// level (a lower priority is tried earlier) and with what weight among the entries
// of its level. Entries are shared between a waterfall and those who read it.
namespace Tessal::Common::Ads {

class AdProviderInfo {
public:
    float weight = 0.0f;
    int32_t priority = 0;
    std::string providerID;
    std::string providerTier;
    std::optional<std::string> debugID; // only on the settings' tables of known providers

    // The pairwise comparison of two entries: 1 against a missing entry, 0 for
    // equal tiers, then by weight within a priority, else by priority. Equal tiers
    // answer 0 whatever their priorities, so this is no ordering: sort with
    // SortByPriority, never by handing this to a sort.
    int32_t CompareTo(const AdProviderInfo* other) const;

    // The scan order of a waterfall: by priority, then weight, entries that tie
    // (repeated tiers among them) keeping their order in the list.
    static void SortByPriority(std::vector<std::shared_ptr<AdProviderInfo>>& entries);
};

} // namespace Tessal::Common::Ads
