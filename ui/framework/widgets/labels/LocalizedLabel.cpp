/*
 * Passes a label its translated text together with the key that text came from.
 */
#include "ui/framework/widgets/labels/LocalizedLabel.h"

#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"

#include <string>

namespace UI::Helpers {

void SetLocalizedText(engine::ui::Label& label, std::string_view key) {
    label.SetText(Localization::LocalizedView(key), key);
}

} // namespace UI::Helpers
