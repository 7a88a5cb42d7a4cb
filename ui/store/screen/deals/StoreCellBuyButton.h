#pragma once
#include <cstdint>
#include <string>

#include "engine/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "progression/records/PurchaseData.h"

// The buy button of a store deal cell: the button, its label, the price icon, the
// purchased tick and the layout that centres them. The widgets stay the cell's
// template values; the part shows the button's states on them, each step on its
// own so that every cell keeps the order it shows them in.
namespace UI::Generic::Layout {
class Layout;
}
class UIButtonOverlayOff;

class StoreCellBuyButton {
public:
    struct Widgets {
        engine::Ref<UIButtonOverlayOff>& button;
        engine::Ref<UI::Generic::Layout::Layout>& layout;
        engine::Ref<engine::ui::Label>& label;
        engine::Ref<engine::ui::Sprite>& priceIcon;
        engine::Ref<engine::ui::Sprite>& purchasedTick;
    };

    explicit StoreCellBuyButton(Widgets widgets) : m_widgets(widgets) {}
    StoreCellBuyButton(const StoreCellBuyButton&) = delete;
    StoreCellBuyButton& operator=(const StoreCellBuyButton&) = delete;

    // Already the player's: the tick shown, `text` on the label, the button not available.
    void ShowOwned(std::string text);
    // For sale: the tick hidden, the button in its normal state.
    void ShowForSale();
    // The price of an item for coins or keys with their icon; for real money the
    // store's price of `purchaseId`, the no-price text until the store has one.
    void ShowPrice(int32_t price, PurchaseData::UnlockType type, const std::string& purchaseId);

    void SetLabel(std::string text);
    void SetAvailable(bool available);
    void ShowPriceIcon(bool shown);
    void ShowPurchasedTick(bool shown);
    void Align();

    // The price icon's sprite for coins and keys; empty for any other price type.
    static std::string PriceIconName(PurchaseData::UnlockType type);

private:
    Widgets m_widgets;
};
