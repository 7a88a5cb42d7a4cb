/*
 * Holds the consumable on offer between the request to sell it and the popup for it.
 */
#include "progression/consumables/SellConsumable.h"

#include "progression/hooks/RemoteSettings.h"
#include "progression/hooks/ScreenRequests.h"

bool SellConsumable::allowSellConsumablesDuringRun() {
    return RemoteSettings::GetFlag(ONLINESETTINGS_SELL_CONSUMABLES_DURING_RUN_KEY,
                                   ONLINESETTINGS_SELL_CONSUMABLES_DURING_RUN_DEFAULT);
}

void SellConsumable::Sell(const SellableConsumable& consumable) {
    // Set before the popup is queued, so it is there to read; only the pointer is kept, so the
    // object must outlive the sale.
    m_active = &consumable;
    ScreenRequests::QueuePopup(POPUP_NAME);
}

void SellConsumable::CompleteSelling(UpgradeType upgradeType, int32_t amountPurchased) {
    if (completed.HasSubscribers()) completed.Invoke(upgradeType, amountPurchased);
}
