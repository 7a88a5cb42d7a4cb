/*
 * Chooses between two looks of the value sticker each time it is enabled, by the test payload.
 * Both branches start from the same visibility switch, so a changed payload swaps the labels at
 * the next enabling.
 */
#include "ui/store/welcomepack/WelcomePackStickerHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "startup/config/ABTest.h"
#include "startup/config/ABTestManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/store/welcomepack/WelcomePackPurchase.h"

namespace UI::WelcomePack {

using Localization::Localized;

ENGINE_REMAP_REFERENCES(WelcomePackStickerHelper, engine::Behaviour)

void WelcomePackStickerHelper::OnEnable() {
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Sprite* background = _stickerBackground.get()) background->SetColor(colors.sun);
    const bool percent =
        ABTest::ABTestManager::GetPayloadString(ABTest::ABTestData::ABTEST_WELCOME_PACK_STICKER) == "A";
    // Switches the label's whole object and skips a missing label. One flag and its opposite drive
    // the three labels, so the percent and the multiplier are not shown together.
    auto show = [](engine::ui::Label* label, bool shown) {
        if (label) label->gameObject()->SetActive(shown);
    };
    show(_percentLabel.get(), percent);
    show(_multiplyLabel.get(), !percent);
    show(_valueLabel.get(), !percent);
    if (percent) {
        if (engine::ui::Label* label = _percentLabel.get()) {
            label->SetColor(colors.mahogany);
            // PROCENT_OFF fills the placeholder of the localized text. The two looks agree: at 75
            // percent off a quarter of the price is paid, which is four times the value, the "X4"
            // of the other branch.
            label->SetText(LocalizedFormat::Format(Localized("DISCOUNT_BUTTON_COOL_OFF"), PROCENT_OFF));
        }
        return;
    }
    if (engine::ui::Label* label = _multiplyLabel.get()) {
        label->SetColor(colors.mahogany);
        label->SetText(MULTIPLIER);
    }
    if (engine::ui::Label* label = _valueLabel.get()) {
        label->SetColor(colors.mahogany);
        label->SetText(Localized("SALE_SUMMER_BANNER"));
    }
}

} // namespace UI::WelcomePack
