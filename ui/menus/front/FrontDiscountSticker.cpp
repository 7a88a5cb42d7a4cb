/*
 * Chooses between the shop button's two sticker objects and colours the chosen one. Check leaves
 * early when there is no discount or the shop button wants its info icon. Otherwise it turns one
 * object on and the other off, using the default colours for the normal one and a palette per
 * running sale for the special one. Sprites and labels are reached through references to the
 * screen's template values and are tested for null before they are coloured.
 */
#include "ui/menus/front/FrontDiscountSticker.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/menus/front/GuidelineButton.h"

namespace {

// Moves the six hex digits up one byte and fills the low byte with full alpha: 0xE0323E becomes
// 0xE0323EFF.
engine::Color32 Hex(uint32_t rgb) {
    return ColorFromRgba((rgb << 8) | 0xFFu);
}

void SetColor(const engine::Ref<engine::ui::Sprite>& sprite, engine::Color color) {
    if (engine::ui::Sprite* s = sprite.get()) s->SetColor(color);
}

void SetColor(const engine::Ref<engine::ui::Label>& label, engine::Color color) {
    if (engine::ui::Label* l = label.get()) l->SetColor(color);
}

using refparts::SetActive;

} // namespace

void FrontDiscountSticker::SetDefaultColors() {
    SetColor(_looks.sticker, GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    for (const auto* label : {&_looks.label1, &_looks.label2, &_looks.singleLineLabel})
        SetColor(*label, GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
}

void FrontDiscountSticker::Check() {
    using InApp::InAppManager;
    if (!InAppManager::IsDoubleCoinsDiscountActive() && !InAppManager::IsAnyDiscountAvailable()) return;
    if (GuidelineButton* guideline = _looks.shopButton.get(); guideline && guideline->ShouldInfoIconShow()) return;
    if (!InAppManager::IsSpecialSaleActive()) {
        SetActive(_looks.normal, true);
        SetActive(_looks.specialSale, false);
        SetDefaultColors();
        return;
    }
    SetActive(_looks.specialSale, true);
    SetActive(_looks.normal, false);
    // Enabled afresh on every pass, because three of the four palettes below switch it off and a
    // later sale may need it.
    engine::ui::Sprite* outline = _looks.specialSaleOutline.get();
    if (outline) outline->SetEnabled(true);
    auto outlineOff = [outline] {
        if (outline) outline->SetEnabled(false);
    };
    // The first sale that matches wins. If none does, the parts keep the colours they have and the
    // outline stays on.
    if (InAppManager::IsWinterHolidaySpecialSaleActive()) {
        SetColor(_looks.specialSaleSticker, Hex(0xE0323E));
        outlineOff();
        SetColor(_looks.specialSaleLabel, Hex(0x14F081));
    } else if (InAppManager::IsNewYearSpecialSaleActive()) {
        SetColor(_looks.specialSaleSticker, GlobalColors::SPECIAL_DISCOUNT_NEW_YEAR_STICKER_COLOR);
        SetColor(_looks.specialSaleOutline, GlobalColors::SPECIAL_DISCOUNT_NEW_YEAR_STICKER_LABEL_COLOR);
        SetColor(_looks.specialSaleLabel, GlobalColors::SPECIAL_DISCOUNT_NEW_YEAR_STICKER_LABEL_COLOR);
    } else if (InAppManager::IsBlackFridaySpecialSaleActive()) {
        SetColor(_looks.specialSaleSticker, Hex(0xFFDA0A));
        outlineOff();
        SetColor(_looks.specialSaleLabel, Hex(0x141819));
    } else if (InAppManager::IsSummerSpecialSaleActive()) {
        SetColor(_looks.specialSaleSticker, Hex(0xFF4F81));
        outlineOff();
        SetColor(_looks.specialSaleLabel, UI::ColorData::instance().white);
    }
}
