/*
 * Locks the current screen's footer button and decides which marker the store button shows.
 * HandleStickers first colours the discount stickers, then works out three flags of which at most
 * one is true, and applies all three so that an earlier marker is switched off.
 */
#include "ui/menus/footer/UIFooterHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/screens/UIScreens.h"

namespace {

using refparts::SetActive;

} // namespace

ENGINE_REMAP_REFERENCES(UIFooterHandler, engine::Behaviour)

void UIFooterHandler::SelectAndLockButton(int32_t button) {
    const engine::Ref<UIButtonOverlayOff>* buttons[] = {&button0, &button1, &button2, &button3};
    // Any other number is ignored, as is a slot without a button.
    if (button < 0 || button > 3) return;
    if (UIButtonOverlayOff* b = buttons[button]->get()) {
        b->GoToSelectedState();
        b->LockState(true);
    }
}

void UIFooterHandler::HandleStickers() {
    using InApp::InAppManager;
    // A footer built without the coin-shop sticker, such as the player's own, has no markers to
    // handle.
    if (!coinshopDiscount) return;
    for (const auto& sticker : discountStickers)
        if (engine::ui::Sprite* s = sticker.get()) s->SetColor(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    for (const auto& label : discountStickerLabels)
        if (engine::ui::Label* l = label.get()) l->SetColor(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
    const bool specialSale = InAppManager::IsSpecialSaleActive();
    if (specialSale) {
        struct Look {
            engine::Color32 sticker;
            engine::Color32 label;
        };
        // Stays empty when a special sale runs that is none of the three below; the seasonal
        // sticker then keeps the colours it has. If several are active, the first in this order
        // wins.
        std::optional<Look> look;
        if (InAppManager::IsWinterHolidaySpecialSaleActive()) {
            look = Look{GlobalColors::SPECIAL_DISCOUNT_WINTER_HOLIDAY_STICKER_COLOR,
                        GlobalColors::SPECIAL_DISCOUNT_WINTER_HOLIDAY_STICKER_LABEL_COLOR};
        } else if (InAppManager::IsNewYearSpecialSaleActive()) {
            look = Look{GlobalColors::SPECIAL_DISCOUNT_NEW_YEAR_STICKER_COLOR,
                        GlobalColors::SPECIAL_DISCOUNT_NEW_YEAR_STICKER_LABEL_COLOR};
        } else if (InAppManager::IsBlackFridaySpecialSaleActive()) {
            look = Look{GlobalColors::SPECIAL_DISCOUNT_BLACK_FRIDAY_STICKER_COLOR,
                        GlobalColors::SPECIAL_DISCOUNT_BLACK_FRIDAY_STICKER_LABEL_COLOR};
        }
        if (look) {
            if (engine::ui::Sprite* s = specialSaleDiscountSticker.get()) s->SetColor(look->sticker);
            if (engine::ui::Label* l = specialSaleDiscountStickerLabel.get()) l->SetColor(look->label);
        }
    }
    const UIScreenController* controller = UIScreenController::Instance();
    const std::string top = controller ? controller->GetTopScreenName() : std::string();
    const bool eligible = top == UIScreens::UPGRADE_SCREEN || top == UIScreens::FREE_STUFF_SCREEN;
    // Compares calendar days, not 24 hours: a gift given at 23:50 waits again at 00:10.
    const bool giftWaits = UserSave::dailyGiftLastGiven().Date().Ticks() < Tessal::CDateTime::Now().Date().Ticks();
    const bool gift = eligible && giftWaits;
    // The gift takes precedence. With both a gift and a special sale on the upgrades screen, gift
    // is true and discount false, so only the gift marker shows; once the gift is given, the
    // seasonal sticker takes its place.
    const bool discount = !gift && eligible && InAppManager::IsAnyDiscountAvailable();
    SetActive(shopDailyGift, gift);
    SetActive(specialSaleCoinshopDiscount, discount && specialSale);
    SetActive(coinshopDiscount, discount && !specialSale);
}
