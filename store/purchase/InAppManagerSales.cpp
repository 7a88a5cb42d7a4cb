// The purchase suggestion: packs of the missing currency in the not-enough-currency popup.
#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

#include "foundation/extensions/StringExtensions.h"
#include "localization/Localized.h"
#include "storage/save/facades/InventorySave.h"
#include "store/offers/StoreABManager.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/StoreScreens.h"

namespace InApp {

using ItemType = InAppItemModel::ItemType;

using Localization::Localized;
using Localization::MissingText;

// Records the request, works out the shortfall, picks packs for it and shows the popup. CanPay in
// PurchaseHandler calls this when the balance is too low, while PurchaseKeysIfNeeded calls it
// without looking at the balance.
void InAppManager::SuggestInAppPopup(int32_t cost, const std::string& senderName, ItemType type) {
    _itemRequested = senderName;
    if (type != ItemType::Coins && type != ItemType::Keys) {
        LogError(std::string("No handling implemented for item type: ") + boost::describe::enum_to_string(type, "?"));
        return;
    }
    const bool coins = type == ItemType::Coins;
    const int32_t have = coins ? InventorySave::coins() : InventorySave::keys();
    // The subtraction is done in 64 bits and then clamped, so extreme operands cannot overflow
    // int32. A cost of 500 with 120 held gives 380; holding more than the cost gives a negative
    // number.
    const int32_t missing =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(cost) - have, INT32_MIN, INT32_MAX));
    std::vector<InAppData::Product> offers;
    // Without a successful product request the offers stay empty. The popup is still pushed, but
    // with canMakePurchase false and currencyMissing 0.
    if (_productRequestSucceeded) {
        std::vector<std::pair<std::string, std::shared_ptr<InAppItemModel>>> packs;
        for (const auto& [id, offer] : GetActiveInAppOffers())
            if (offer->itemType == type) packs.emplace_back(id, offer);
        // This works on pairs of id and offer, so it has to run before the loop below drops the
        // ids.
        StoreABManager::VerifyCoinList(packs);
        std::vector<InAppData::Product> models;
        for (auto& [id, offer] : packs)
            models.push_back(offer);
        offers = ChoosePacks(std::move(models), missing);
    }
    StoreScreens& screens = StoreScreens::Current();
    // Without screens the previous _popupData is kept, although _itemRequested has already
    // changed.
    if (!screens.Exists()) return;
    InAppManagerPopupData data;
    data.popupTitle = Localized(coins ? "NOT_ENOUGH_COINS" : "NOT_ENOUGH_KEYS", MissingText::Key);
    data.isCoinsPack = coins;
    data.popupDescription = Tessal::Common::Extensions::StringExtensions::Format(
        Localized(coins ? "NOT_ENOUGH_COINS_POPUP_ADD_ON_COINS" : "NOT_ENOUGH_COINS_POPUP_ADD_ON_KEYS",
                  MissingText::Key),
        missing);
    data.isErrorMessage = false;
    if (!offers.empty()) {
        data.canMakePurchase = true;
        data.bestOffers = std::move(offers);
        data.currencyMissing = missing;
    }
    // Stored before the push, so the popup finds the new data when it opens.
    _popupData = std::move(data);
    screens.PushPopup("NotEnoughCurrencyPopup");
}

} // namespace InApp
