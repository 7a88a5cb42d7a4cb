#pragma once
#include <cstdint>
#include <string>

#include "store/records/InAppItemModel.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"

// Turns a coin or key pack of the catalogue into the small cell's payload, so the
// store and the currency popups show packs alike: a scheme for coins and one for
// keys, replaced while the pack is a promotion by the scheme of the seasonal sale
// that runs (summer before black friday before winter holiday, else the plain
// promotion one), the amount beside the normal pack's, the store price, the sticker
// and the purchase. Main thread only.
class ShopCellManager {
public:
    static constexpr const char* ONLINE_SETTINGS_KEY_SUMMER_SALE = "summer_sale_active";
    static constexpr const char* ONLINE_SETTINGS_KEY_BLACK_FRIDAY = "black_friday_sale_active";

    enum class SaleScheme { None, Summer, BlackFriday, WinterHoliday, Promotion };

    static StoreContainerSmall::StoreContainerSmallPayload GetCellPayloadForOffer(const InAppItemModel& offer);
    // Above 99999 in thousands or millions ("100k", "1.5M"), else the plain number.
    static std::string FormatValueText(int32_t value);
    // The scheme an offer is drawn in.
    static SaleScheme SchemeFor(const InAppItemModel& offer);
};
