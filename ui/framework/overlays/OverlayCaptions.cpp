#include "ui/framework/overlays/OverlayCaptions.h"

#include "engine/ui/widgets/Label.h"
#include "localization/Strings.h"

void InAppPurchaseOverlay::UpdateLabel(std::string text) {
    if (engine::ui::Label* label = titleLabel.get()) label->SetText(std::move(text));
}

void CloudSaveOverlay::UpdateLabel(std::string text) {
    if (engine::ui::Label* label = _titleLabel.get()) label->SetText(std::move(text));
}

void CloudSaveOverlay::TestLabel() {
    constexpr std::string_view key = "CLOUDSAVE_OVERLAY_TEXT";
    UpdateLabel(std::string(Strings::Get(key).value_or(key)));
}
