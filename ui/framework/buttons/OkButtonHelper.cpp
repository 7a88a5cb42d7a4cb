/*
 * Sets the label's text on enabling and passes taps on to the subscribers of OkButtonClicked.
 */
#include "ui/framework/buttons/OkButtonHelper.h"

#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"

namespace UI::ButtonHelpers {

ENGINE_REMAP_REFERENCES(OkButtonHelper, engine::Behaviour)

void OkButtonHelper::OnEnable() {
    engine::ui::Label* label = _okButtonLabel.get();
    // The label is optional: without one the button still reports taps.
    if (!label) return;
    label->SetText(Localization::Localized("OK"), "OK");
}

void OkButtonHelper::OnClick() {
    if (OkButtonClicked.HasSubscribers()) OkButtonClicked.Invoke();
}

} // namespace UI::ButtonHelpers
