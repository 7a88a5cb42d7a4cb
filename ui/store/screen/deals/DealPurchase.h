#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "store/records/InAppData.h"

// A deal cell's taps: its buy, the popup it opens and the screen it leads to.
class StoreEventContainerPayload;
class UIScreenController;

// The in-game price of the deal's character or board, its currency in priceType, and
// the item's dynamic purchase id in purchaseId; for an item without a record the
// price is 0 and priceType stays as it was.
int32_t PriceDealItem(const StoreEventContainerPayload& deal, PurchaseData::UnlockType& priceType,
                      std::string& purchaseId);

// A deal cell's buy: through the app store for real money, otherwise the character or
// the board for its in-game price. A board bought that way shows its unlock, then
// `boardBought` runs (the cell sets itself up again with the board owned).
void BuyDealItem(const StoreEventContainerPayload& deal, PurchaseData::UnlockType priceType,
                 const std::string& purchaseId, std::function<void()> boardBought);

// Pushes the popup; the limited popups first hear what they present: the deal's item.
void OpenDealPopup(UIScreenController& controller, const StoreEventContainerPayload& deal, std::string_view popup);

// Pushes the character or board screen, centred on the deal's item.
void OpenDealScreen(UIScreenController& controller, const StoreEventContainerPayload& deal);

// A deal cell's tap, by the action its button names: the buy, the popup the deal names
// (nothing when it names none) or the item's screen; the last two need the screen
// controller. With ownedBundleBoardOpensLimitedBoard, an owned board of a bundle opens
// the limited board popup instead, as its themes are still on sale.
void TapDeal(const StoreEventContainerPayload& deal, PurchaseData::UnlockType priceType, const std::string& purchaseId,
             std::function<void()> boardBought, bool ownedBundleBoardOpensLimitedBoard);

// A cell's tap on its own deal at its price and purchase id; a board bought through it
// sets the cell, while it lives, up again with its deal.
template <class Cell>
void TapCellDeal(Cell& cell, bool ownedBundleBoardOpensLimitedBoard) {
    TapDeal(
        *cell.payload(), cell.priceType(), cell.purchaseID(),
        [self = engine::Ref<Cell>(&cell)] {
            if (Cell* again = self.get()) again->Setup(again->payload());
        },
        ownedBundleBoardOpensLimitedBoard);
}
