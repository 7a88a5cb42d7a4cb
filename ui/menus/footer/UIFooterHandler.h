#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/IFooter.h"

#include <vector>

// The footer of the menu screens: four buttons along the bottom edge, and the one
// marker the coin-shop button carries on the upgrades and free-stuff screens: the
// daily-gift marker while today's gift waits, else the discount sticker (the
// seasonal one in its sale's colours) while a discount runs, else none.
class UIButtonOverlayOff;

class UIFooterHandler : public engine::Behaviour, public IFooter {
public:
    // ---- template values
    engine::Ref<UIButtonOverlayOff> button0, button1, button2, button3;
    engine::Ref<engine::GameObject> coinshopDiscount, specialSaleCoinshopDiscount, shopDailyGift;
    std::vector<engine::Ref<engine::ui::Sprite>> discountStickers;
    std::vector<engine::Ref<engine::ui::Label>> discountStickerLabels;
    engine::Ref<engine::ui::Sprite> specialSaleDiscountSticker;
    engine::Ref<engine::ui::Label> specialSaleDiscountStickerLabel;

    void HandleStickers();
    void SelectAndLockButton(int32_t button) override;

protected:
    ENGINE_REFERENCES(UIFooterHandler, button0, button1, button2, button3, coinshopDiscount,
                      specialSaleCoinshopDiscount, shopDailyGift, discountStickers, discountStickerLabels,
                      specialSaleDiscountSticker, specialSaleDiscountStickerLabel);
};
