/*
 * Writes the localized text for a fixed key into the referenced label when asked, and does nothing
 * without a label.
 */
#include "ui/framework/widgets/labels/BuyMoreInStoreLabelHelper.h"

#include "engine/ui/widgets/Label.h"
#include "ui/framework/widgets/labels/LocalizedLabel.h"

namespace UI::Helpers {

ENGINE_REMAP_REFERENCES(BuyMoreInStoreLabelHelper, engine::Behaviour)

void BuyMoreInStoreLabelHelper::UpdateBuyMoreInStoreLabel() {
    if (engine::ui::Label* label = _buyMoreInStoreLabel.get()) SetLocalizedText(*label, kKey);
}

} // namespace UI::Helpers
