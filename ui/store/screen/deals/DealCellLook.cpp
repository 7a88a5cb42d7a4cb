/*
 * Paints what deal cells have in common and turns a deal's remaining time into a fixed end and
 * back. A cell keeps the end from DealEndTime and passes DealTimeLeft's answer to
 * ShowDealTimeLeft. Both conversions read the same clock, so the countdown follows that clock and
 * not a sum of frame times.
 */
#include "ui/store/screen/deals/DealCellLook.h"

#include "engine/ui/widgets/Label.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "localization/Localized.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/store/screen/StoreRefreshRequest.h"
#include "ui/store/screen/StoreWidgets.h"
#include "ui/store/screen/deals/DealPurchase.h"
#include "ui/store/screen/deals/StoreCellBuyButton.h"
#include "ui/store/screen/deals/StoreEventContainerPayload.h"

void ColourDealCell(const ShopEventContainerCellAppearancePayload& appearance, engine::ui::Sprite* fill,
                    engine::ui::Label* title, engine::ui::Label* description) {
    using A = ShopEventContainerCellAppearancePayload;
    UI::Store::Gradient(fill, A::ToColor(appearance.fillTopColor), A::ToColor(appearance.fillBottomColor));
    UI::Store::Colour(title, A::ToColor(appearance.titleColor), A::ToColor(appearance.titleEffectColor));
    UI::Store::Colour(description, A::ToColor(appearance.subtitleColor), A::ToColor(appearance.subtitleEffectColor));
}

void ShowDealTimer(engine::ui::Label* caption, AlignTimer* timer) {
    if (caption) caption->SetText(Localization::Localized("TIMER_ENDS_IN"));
    if (timer) timer->SetTimerColor(UI::ColorData::instance().mahogany);
}

void ShowDealTimeLeft(TimeSpan left, AlignTimer* timer) {
    // Zero already counts as up, and the request is raised again on each call from then on. It
    // does not hang on the timer, so a cell without one still asks for the rebuild.
    if (left <= TimeSpan()) StoreRefreshRequest::Raise();
    if (timer) timer->SetTimeRemaining(left);
}

namespace {

int64_t UnixNow() {
    return Tessal::Common::Utility::TimeUtility::ToUnixTime(Tessal::CDateTime::UtcNow());
}

} // namespace

int64_t DealEndTime(TimeSpan left) {
    // The cast drops the fraction: 90.7 seconds left at 1000 gives the end 1090.
    return UnixNow() + static_cast<int64_t>(left.TotalSeconds());
}

TimeSpan DealTimeLeft(int64_t endTime) {
    // Not clamped: the end 1090 read at 1092 gives -2 seconds.
    return TimeSpan::FromSeconds(static_cast<double>(endTime - UnixNow()));
}

void ShowDealPrice(StoreCellBuyButton& button, const StoreEventContainerPayload& deal,
                   PurchaseData::UnlockType& priceType, std::string& purchaseId) {
    // Comes first, as it fills the priceType and purchaseId that ShowPrice reads.
    const int32_t price = PriceDealItem(deal, priceType, purchaseId);
    button.ShowPrice(price, priceType, purchaseId);
}
