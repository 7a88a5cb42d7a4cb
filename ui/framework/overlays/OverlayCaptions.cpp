/*
 * Puts caption text into the overlays' labels, moving the string in, and does nothing where a
 * label is missing.
 */
#include "ui/framework/overlays/OverlayCaptions.h"

#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"

ENGINE_REMAP_REFERENCES(InAppPurchaseOverlay, engine::Behaviour)

void InAppPurchaseOverlay::UpdateLabel(std::string text) {
    if (engine::ui::Label* label = titleLabel.get()) label->SetText(std::move(text));
}

ENGINE_REMAP_REFERENCES(CloudSaveOverlay, engine::Behaviour)

void CloudSaveOverlay::UpdateLabel(std::string text) {
    if (engine::ui::Label* label = _titleLabel.get()) label->SetText(std::move(text));
}

void CloudSaveOverlay::TestLabel() {
    // Looked up at each call, so it follows the language then in use.
    UpdateLabel(Localization::Localized("CLOUDSAVE_OVERLAY_TEXT"));
}
