/*
 * Turns the price test's group into store decisions, asking ABTestManager for the group afresh
 * whenever one depends on it. Refresh checks share the last group seen and one pending flag per
 * view, so a change found while one view asks also reaches the other. Bundle tiers advance one
 * step per call, and labels and coin lists are adjusted for the current group.
 */
#include "store/offers/StoreABManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

#include "foundation/logging/SDebug.h"
#include "localization/Localized.h"
#include "startup/config/ABTestManager.h"

std::string StoreABManager::GetTestGroup() {
    return ABTest::ABTestManager::GetPayloadString(TEST_ID);
}

bool StoreABManager::TestGroupChanged() {
    const std::string group = GetTestGroup();
    bool changed = false;
    // With no group stored, or an empty one, the current group is only recorded. Checks that see
    // "", "A", "A", "C" in turn report a change only at "C".
    if (_lastKnownTestGroup && !_lastKnownTestGroup->empty()) {
        if (*_lastKnownTestGroup == group) return false;
        changed = true;
    }
    _lastKnownTestGroup = group;
    return changed;
}

bool StoreABManager::StoreNeedsRefresh(StoreOrigin origin) {
    // Both flags are raised because the check has already stored the new group: the next call,
    // from either view, would find no change. Each view then spends only its own flag.
    if (TestGroupChanged()) {
        _storeNeedRefresh = true;
        _popupNeedRefresh = true;
    }
    bool* flag = nullptr;
    switch (origin) {
    case StoreOrigin::Store:
        flag = &_storeNeedRefresh;
        break;
    case StoreOrigin::StorePopup:
        flag = &_popupNeedRefresh;
        break;
    default:
        return false;
    }
    if (!*flag) return false;
    *flag = false;
    return true;
}

InAppData::BundleTier StoreABManager::GetBundleTier(InAppData::BundleTier lastBundleTier) {
    using Tier = InAppData::BundleTier;
    switch (lastBundleTier) {
    // None is both the start and the end of the run: group C goes through tiers 1 to 5 and back to
    // None, while A and B enter at tier 2.
    case Tier::None: {
        const std::string group = GetTestGroup();
        return group == "A" || group == "B" ? Tier::BundleTier2 : Tier::BundleTier1;
    }
    case Tier::BundleTier1:
        return Tier::BundleTier2;
    case Tier::BundleTier2:
        return Tier::BundleTier3;
    case Tier::BundleTier3:
        return Tier::BundleTier4;
    case Tier::BundleTier4:
        return Tier::BundleTier5;
    case Tier::BundleTier5:
        return Tier::None;
    default:
        SDebug::LogError(
            std::string("Unidetified bundle tier: ") +
            boost::describe::enum_to_string(lastBundleTier, std::to_string(static_cast<int>(lastBundleTier)).c_str()));
        return Tier::None;
    }
}

std::string StoreABManager::GetBundleLabel(const std::string& currentBundle) {
    InAppData::Product shown = InAppData::Find(currentBundle);
    if (GetTestGroup() == "B") {
        // Each tier under the name of the tier below it; the lowest tier keeps its own
        // name rather than borrow the nameless product before it.
        const std::vector<std::string>& tiers = InAppData::GetInAppBundleTiers();
        // Relies on the table's order: for tier 3, the product directly before it must be tier 2.
        // If a product that is no bundle tier stood between them, the bundle would keep its own
        // name.
        InAppData::Product previous;
        for (const auto& [id, product] : InAppData::inAppData()) {
            if (id == currentBundle) break;
            previous = product;
        }
        if (previous && previous->itemId && std::find(tiers.begin(), tiers.end(), *previous->itemId) != tiers.end())
            shown = previous;
    }
    if (!shown) return {};
    return Localization::Localized(shown->displayName, Localization::MissingText::Key);
}

bool StoreABManager::RemovesCoinStack() {
    const std::string group = GetTestGroup();
    return group == "A" || group == "B";
}

// An entry also matches through normalOfferId, so an offer made in place of the pack goes too.
bool StoreABManager::IsCoinStack(const InAppItemModel& model) {
    return (model.itemId && *model.itemId == _coinStackID) || model.normalOfferId == _coinStackID;
}

void StoreABManager::VerifyCoinList(std::vector<std::shared_ptr<InAppItemModel>>& coinList) {
    if (!RemovesCoinStack()) return;
    // Every entry is examined, the last one too.
    auto found = std::find_if(coinList.begin(), coinList.end(),
                              [](const std::shared_ptr<InAppItemModel>& m) { return m && IsCoinStack(*m); });
    // The end iterator, which means no match, must not be passed to erase.
    if (found != coinList.end()) coinList.erase(found);
}

void StoreABManager::VerifyCoinList(std::vector<std::pair<std::string, std::shared_ptr<InAppItemModel>>>& coinList) {
    if (!RemovesCoinStack()) return;
    // The pair's string plays no part in the match; entries without a model are passed over.
    auto found = std::find_if(coinList.begin(), coinList.end(),
                              [](const auto& entry) { return entry.second && IsCoinStack(*entry.second); });
    if (found != coinList.end()) coinList.erase(found);
}

void StoreABManager::ResetForTests() {
    _lastKnownTestGroup.reset();
    _storeNeedRefresh = true;
    _popupNeedRefresh = true;
}
