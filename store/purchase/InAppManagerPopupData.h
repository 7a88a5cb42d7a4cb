#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/records/InAppItemModel.h"

namespace InApp {

// What the not-enough-currency and purchase-error popups show, filled by the
// purchase flow just before it pushes them.
struct InAppManagerPopupData {
    std::string popupTitle;       // localized
    std::string popupDescription; // localized and formatted
    std::string popupName;        // tester tools only
    bool canMakePurchase = false; // bestOffers holds packs that can be bought
    bool isCoinsPack = false;
    bool isErrorMessage = false;
    int32_t currencyMissing = 0;
    std::vector<std::shared_ptr<InAppItemModel>> bestOffers;
};

} // namespace InApp
