#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/records/InAppData.h"

// The rules of the store price test "storepricetier" (groups "A", "B" and the
// default "C"): the first bundle tier offered, the name a bundle shows, whether the
// smallest coin pack is offered, and when the store views must rebuild because the
// group changed. Main thread only.
class StoreABManager {
public:
    enum class StoreOrigin { Store = 0, StorePopup = 1 };
    static constexpr const char* TEST_ID = "storepricetier";

    static std::string GetTestGroup();
    // False on the first check of the process; then whether the group differs from the last check.
    static bool TestGroupChanged();
    // True once on each view's first showing and once after every group change.
    static bool StoreNeedsRefresh(StoreOrigin origin);
    static InAppData::BundleTier GetBundleTier(InAppData::BundleTier lastBundleTier);
    static std::string GetBundleLabel(const std::string& currentBundle);
    // Groups A and B do not offer the tier-1 coin pack: its first entry is taken out.
    static void VerifyCoinList(std::vector<std::shared_ptr<InAppItemModel>>& coinList);
    static void VerifyCoinList(std::vector<std::pair<std::string, std::shared_ptr<InAppItemModel>>>& coinList);
    static void ResetForTests();

private:
    static bool RemovesCoinStack();
    static bool IsCoinStack(const InAppItemModel& model);
    static inline std::string _coinStackID = "com.tessal.orvanes.coinstier1";
    static inline std::optional<std::string> _lastKnownTestGroup;
    static inline bool _storeNeedRefresh = true;
    static inline bool _popupNeedRefresh = true;
};
