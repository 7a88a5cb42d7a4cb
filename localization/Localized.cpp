/*
 * Both forms share one rule for missing and empty texts: the copying form merely wraps the view
 * form, so a change there reaches both.
 */
#include "localization/Localized.h"

#include "localization/Strings.h"

#include <optional>

namespace Localization {

std::string Localized(std::string_view key, MissingText missing) {
    return std::string(LocalizedView(key, missing));
}

std::string_view LocalizedView(std::string_view key, MissingText missing) {
    const std::optional<std::string_view> text = Strings::Get(key);
    if (text && !text->empty()) return *text;
    return missing == MissingText::Key ? key : std::string_view();
}

} // namespace Localization
