#include "ui/framework/widgets/labels/LocalizedLabel.h"

#include "engine/ui/widgets/Label.h"
#include "localization/Strings.h"

#include <string>

namespace UI::Helpers {

void SetLocalizedText(engine::ui::Label& label, std::string_view key) {
    const std::optional<std::string_view> text = Strings::Get(key);
    label.SetText(text.value_or(std::string_view()), key);
}

} // namespace UI::Helpers
