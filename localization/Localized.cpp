#include "localization/Localized.h"

#include "localization/Strings.h"

#include <optional>

namespace Localization {

std::string Localized(std::string_view key, MissingText missing) {
    const std::optional<std::string_view> text = Strings::Get(key);
    if (text && !text->empty()) return std::string(*text);
    return missing == MissingText::Key ? std::string(key) : std::string();
}

} // namespace Localization
