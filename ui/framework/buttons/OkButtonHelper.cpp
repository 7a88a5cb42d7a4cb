#include "ui/framework/buttons/OkButtonHelper.h"

#include "engine/ui/widgets/Label.h"
#include "localization/Strings.h"

namespace UI::ButtonHelpers {

ENGINE_REMAP_REFERENCES(OkButtonHelper, engine::Behaviour)

void OkButtonHelper::OnEnable() {
    engine::ui::Label* label = _okButtonLabel.get();
    if (!label) return;
    const std::optional<std::string_view> text = Strings::Get("OK");
    label->SetText(std::string(text.value_or("")), "OK");
}

void OkButtonHelper::OnClick() {
    if (OkButtonClicked.HasSubscribers()) OkButtonClicked.Invoke();
}

} // namespace UI::ButtonHelpers
