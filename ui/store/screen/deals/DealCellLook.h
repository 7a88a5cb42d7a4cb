#pragma once
#include "engine/Forward.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/records/PurchaseData.h"

#include <cstdint>
#include <string>

// The look the store's deal cells share; a widget the template left out (none) is
// passed over.
class AlignTimer;
class StoreCellBuyButton;
class StoreEventContainerPayload;
struct ShopEventContainerCellAppearancePayload;

// The fill's gradient, the title's and the description's colours as the deal's
// appearance names them.
void ColourDealCell(const ShopEventContainerCellAppearancePayload& appearance, engine::ui::Sprite* fill,
                    engine::ui::Label* title, engine::ui::Label* description);
// The "ends in" caption over the timer, and the timer's colour.
void ShowDealTimer(engine::ui::Label* caption, AlignTimer* timer);
// The time left on the timer; once it is up, the store rebuilds on its next showing.
void ShowDealTimeLeft(TimeSpan left, AlignTimer* timer);
// The end of a deal with `left` to go, in whole Unix seconds of the UTC clock.
int64_t DealEndTime(TimeSpan left);
// The time from now to such an end, below zero once it has passed.
TimeSpan DealTimeLeft(int64_t endTime);
// The deal item's in-game price on the button, its currency kept in priceType and the
// item's dynamic purchase id in purchaseId (PriceDealItem).
void ShowDealPrice(StoreCellBuyButton& button, const StoreEventContainerPayload& deal,
                   PurchaseData::UnlockType& priceType, std::string& purchaseId);
