// The tier box and the buy button of the upgrade rows.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/screen/StoreWidgets.h"
#include "ui/store/screen/upgrade/UpgradeButtonHelper.h"
#include "ui/store/screen/upgrade/UpgradeTierHelper.h"

ENGINE_REMAP_REFERENCES(UpgradeTierHelper, engine::Behaviour)

void UpgradeTierHelper::Setup(const UpgradeTierPayload& payload) {
    // An unset sprite reference is skipped, so a box can do without one.
    if (engine::ui::Sprite* sprite = _sprite.get()) sprite->SetSpriteName(payload.tierSpriteName);
    UI::Store::Style(_label.get(), payload.tierText, payload._labelColor, payload._labelEffectColor);
}

void UpgradeTierHelper::SetScale(float scale) {
    // One factor goes to all three axes and replaces the old scale instead of multiplying it.
    // Repeated calls therefore do not build up: 1.1 and then 1.0 leaves the box at its plain size.
    transform()->SetLocalScale({scale, scale, scale});
}

ENGINE_REMAP_REFERENCES(UpgradeButtonHelper, engine::Behaviour)

void UpgradeButtonHelper::Setup(const UpgradeButtonPayload& payload) {
    // Tick and coin are opposites driven by the same flag, so a complete upgrade shows the tick
    // and an incomplete one the coin.
    if (engine::ui::Sprite* tick = _checkMarkIcon.get()) tick->gameObject()->SetActive(payload.isComplete);
    if (engine::ui::Sprite* coin = _currencyIcon.get()) coin->gameObject()->SetActive(!payload.isComplete);
    UI::Store::ShowAvailable(_buttonHandler.get(), !payload.isComplete);
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* label = _buttonLabel.get()) {
        label->SetColor(colors.white);
        label->SetEffectColor(colors.shadow);
        label->SetText(payload.buttonText);
    }
    // This comes last because the icons switched and the text set above change what the layout has
    // to place.
    if (UI::Generic::Layout::Layout* layout = _buttonLayout.get()) layout->Align(true);
}
