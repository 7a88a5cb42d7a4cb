#pragma once
#include "foundation/Event.h"
#include "foundation/HookSlot.h"
#include "store/records/InAppItemModel.h"

#include <string>
#include <vector>

// What the screen controller hears of the store: the coin and key offers on sale,
// which it announces in a banner when one is bought, and each purchase that
// succeeded. The store sits above the UI framework; it installs its offers here
// and raises the notice. Until then there are no offers and nothing is announced.
class IStoreOffers {
public:
    virtual ~IStoreOffers() = default;
    virtual std::vector<InAppItemModel> GetActiveInAppOffers() const = 0;
};

class StoreOffers : public HookSlot<IStoreOffers> {
public:
    // The product id, and whether the purchase was a restore.
    static inline Event<const std::string&, bool> onPurchaseSuccess;

    static std::vector<InAppItemModel> GetActiveInAppOffers() { return Call<&IStoreOffers::GetActiveInAppOffers>(); }
};
