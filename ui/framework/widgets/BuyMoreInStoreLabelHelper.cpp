/*
 * Puts the localized text for kKey on one label, if it is set; a copied object first remaps that
 * reference through the clone map.
 */
#include "ui/framework/widgets/BuyMoreInStoreLabelHelper.h"

#include "engine/ui/widgets/Label.h"
#include "ui/framework/widgets/LocalizedLabel.h"

namespace UI::Helpers {

void BuyMoreInStoreLabelHelper::OnInstantiated(const engine::CloneMap& map) {
    map.Remap(_buyMoreInStoreLabel);
}

void BuyMoreInStoreLabelHelper::UpdateBuyMoreInStoreLabel() {
    if (engine::ui::Label* label = _buyMoreInStoreLabel.get()) SetLocalizedText(*label, kKey);
}

} // namespace UI::Helpers
