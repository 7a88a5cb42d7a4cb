#pragma once
#include "engine/Forward.h"
#include <string_view>

// A label's text from a localization key (the empty text for an unknown key), with
// the key kept on the label for finding it by key.

namespace UI::Helpers {

void SetLocalizedText(engine::ui::Label& label, std::string_view key);

} // namespace UI::Helpers
