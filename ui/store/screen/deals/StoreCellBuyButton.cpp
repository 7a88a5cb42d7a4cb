/*
 * Writes the state of a deal cell's buy button onto widgets it holds by reference, so the cell
 * must outlive this part, and widgets assigned later are seen here too. ShowOwned and ShowForSale
 * set the tick and the availability. The caller hides the price icon beforehand and calls Align
 * once the rest is in place.
 */
#include "ui/store/screen/deals/StoreCellBuyButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "store/records/InAppData.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/screen/StoreWidgets.h"

namespace {

using Unlock = PurchaseData::UnlockType;

} // namespace

void StoreCellBuyButton::ShowOwned(std::string text) {
    ShowPurchasedTick(true);
    SetLabel(std::move(text));
    SetAvailable(false);
}

void StoreCellBuyButton::ShowForSale() {
    ShowPurchasedTick(false);
    SetAvailable(true);
}

void StoreCellBuyButton::ShowPrice(int32_t price, Unlock type, const std::string& purchaseId) {
    // Written for every price type, so a type with no branch below shows the bare number without
    // an icon.
    SetLabel(std::to_string(price));
    if (type == Unlock::Coins || type == Unlock::Keys) {
        if (engine::ui::Sprite* icon = m_widgets.priceIcon.get()) {
            icon->SetSpriteName(PriceIconName(type));
            icon->gameObject()->SetActive(true);
        }
    } else if (type == Unlock::InApp) {
        // Replaces the number at once, and gives way only to a product that is found and has a
        // price text. Otherwise an in-game number would stand on a real-money button.
        SetLabel(Localization::Localized(InAppItemModel::NO_PRICE_KEY));
        // Before the store has validated the product it has no price to show.
        if (const InAppData::Product product = InAppData::Find(purchaseId))
            if (std::string shown = product->localizedPrice(); !shown.empty()) SetLabel(std::move(shown));
    }
}

void StoreCellBuyButton::SetLabel(std::string text) {
    if (engine::ui::Label* label = m_widgets.label.get()) label->SetText(std::move(text));
}

void StoreCellBuyButton::SetAvailable(bool available) {
    UI::Store::ShowAvailable(m_widgets.button.get(), available);
}

void StoreCellBuyButton::ShowPriceIcon(bool shown) {
    refparts::SetActive(m_widgets.priceIcon, shown);
}

void StoreCellBuyButton::ShowPurchasedTick(bool shown) {
    refparts::SetActive(m_widgets.purchasedTick, shown);
}

void StoreCellBuyButton::Align() {
    if (UI::Generic::Layout::Layout* layout = m_widgets.layout.get()) layout->Align(true);
}

// Covers the same two types as the icon branch of ShowPrice; a further currency with an icon has
// to be added in both.
std::string StoreCellBuyButton::PriceIconName(Unlock type) {
    if (type == Unlock::Coins) return "icon_coin_large";
    if (type == Unlock::Keys) return "icon_key";
    return {};
}
