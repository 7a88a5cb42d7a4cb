#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "store/records/InAppData.h"

namespace InApp {

// The sale rules of the purchase flow: the sale window, the seasonal sales, each
// tier's online discount (or the tester table while sales are simulated), the coin
// and key packs to show with their offers, the packs a shortfall is offered and the
// packs marked most popular. Read anew from the online settings and the clock on
// every call. Part of InAppManager, which gives these its own names; main thread only.
class SaleRules {
public:
    static bool IsDiscountActive(const std::string& onlineSettingsId);
    static int32_t GetDiscountValue(const std::string& onlineSettingsId, int32_t defaultValue);

    static double GetDiscountEndTime();
    static bool IsAnyDiscountAvailable();
    static bool IsSummerSpecialSaleActive();
    static bool IsWinterHolidaySpecialSaleActive();
    static bool IsNewYearSpecialSaleActive();
    static bool IsBlackFridaySpecialSaleActive();
    static bool IsSpecialSaleActive();
    static bool IsDoubleCoinsDiscountActive();
    static bool IsAnyCurrencyDiscountActive();
    static InAppData::ProductMap GetActiveInAppOffers();
    static bool IsAnyOfferActive(InAppItemModel::OfferType type);
    static bool IsDiscountInTransactionHistory(InAppItemModel::OfferType type);
    static std::vector<std::string> GetMostPopularProductIds();
    static void RefreshMostPopularProductIds();
    static bool ShouldShowMostPopular(const InAppItemModel& itemModel);
    static std::vector<InAppData::Product> ChoosePacks(std::vector<InAppData::Product> packs, int32_t missing);

private:
    // The most popular packs' ids, each with a store prefix, as last refreshed.
    static std::vector<std::string>& MostPopular();
};

} // namespace InApp
