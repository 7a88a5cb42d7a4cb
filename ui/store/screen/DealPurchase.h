#pragma once
#include <functional>
#include <string>

#include "store/records/InAppData.h"

class StoreEventContainerPayload;

// A deal cell's buy: through the app store for real money, otherwise the character or
// the board for its in-game price. A board bought that way shows its unlock, then
// `boardBought` runs (the cell sets itself up again with the board owned).
void BuyDealItem(const StoreEventContainerPayload& deal, PurchaseData::UnlockType priceType,
                 const std::string& purchaseId, std::function<void()> boardBought);
