/*
 * Builds a table with one sample popup record per InAppManagerPopupType, which GetPopupData looks
 * up by type. The table is a function-local static, so references handed out stay valid while the
 * program runs, and the offers in it are those the catalogue had at the first lookup.
 */
#include "devtools/store/InAppManagerDebugPopupDataEntries.h"

#include "localization/Localized.h"
#include "store/records/InAppData.h"

#include <map>
#include <string>
#include <string_view>

namespace UI::DebugPopup {

namespace {

using Data = InApp::InAppManagerPopupData;

// The catalogue's entry of the product, alone; none when the catalogue lacks it.
std::vector<std::shared_ptr<InAppItemModel>> Offer(std::string_view productId) {
    const auto& products = InAppData::inAppData();
    auto found = products.find(productId);
    // An entry without a model counts as missing, so bestOffers never holds a null pointer.
    if (found == products.end() || !found->second) return {};
    return {found->second};
}

using Localization::Localized;

Data Shortage(bool coins, bool online) {
    Data data;
    data.popupName = "NotEnoughCurrencyPopup";
    data.popupTitle = coins ? "Not enough coins?" : "Not enough keys?";
    data.popupDescription = coins ? "75322 Coins needed" : "23 Keys needed";
    data.canMakePurchase = online;
    data.isCoinsPack = coins;
    // The same amounts stand in the popupDescription text above; change both together.
    data.currencyMissing = coins ? 75322 : 23;
    // Without a connection the offer list stays empty, to go with canMakePurchase being false.
    if (online) data.bestOffers = Offer(coins ? InAppData::IN_APP_TIER1 : InAppData::IN_APP_TIER6);
    return data;
}

Data PurchaseError() {
    Data data;
    data.popupName = "PurchaseErrorPopup";
    data.popupTitle = Localized("PURCHASE_FAILED_TITLE");
    data.popupDescription = Localized("PURCHASE_FAILED_BODY");
    data.isErrorMessage = true;
    return data;
}

const std::map<InAppManagerPopupType, Data>& Entries() {
    static const std::map<InAppManagerPopupType, Data> entries = {
        {InAppManagerPopupType::CoinsWithInternet, Shortage(true, true)},
        {InAppManagerPopupType::CoinsWithNoInternet, Shortage(true, false)},
        {InAppManagerPopupType::KeysWithInternet, Shortage(false, true)},
        {InAppManagerPopupType::KeysWithNoInternet, Shortage(false, false)},
        {InAppManagerPopupType::PurchaseFailed, PurchaseError()},
        {InAppManagerPopupType::PurchaseItemUnavailable, PurchaseError()},
    };
    return entries;
}

} // namespace

const InApp::InAppManagerPopupData& InAppManagerDebugPopupDataEntries::GetPopupData(InAppManagerPopupType type) {
    // Throws std::out_of_range for a type that has no row in Entries, so a new enum value needs a
    // row there.
    return Entries().at(type);
}

} // namespace UI::DebugPopup
