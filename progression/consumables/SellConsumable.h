#pragma once
#include <cstdint>
#include <string_view>

#include "foundation/Event.h"
#include "progression/consumables/SellableConsumable.h"

// The consumable on offer during a run: a sale opens the consumables popup for it,
// and the popup, when it hides, announces how many were bought (0 for none). An
// online switch turns the in-run offers of headstarts and score boosters off; the
// hoverboard offer ignores it. Main thread only.
class SellConsumable {
public:
    static constexpr std::string_view ONLINESETTINGS_SELL_CONSUMABLES_DURING_RUN_KEY = "consumables_sell_during_run";
    static constexpr bool ONLINESETTINGS_SELL_CONSUMABLES_DURING_RUN_DEFAULT = true;
    static constexpr std::string_view POPUP_NAME = "ConsumablesPopup";

    // (type, amount purchased) when a sale ends.
    static inline Event<UpgradeType, int32_t> completed;

    static bool allowSellConsumablesDuringRun();
    // The last consumable offered; none before the first sale.
    static const SellableConsumable* activeConsumable() { return m_active; }
    static void SetActiveConsumable(const SellableConsumable* consumable) { m_active = consumable; }

    static void Sell(const SellableConsumable& consumable);
    static void CompleteSelling(UpgradeType upgradeType, int32_t amountPurchased);

    static void ResetForTests() { m_active = nullptr; }

private:
    static inline const SellableConsumable* m_active = nullptr;
};
