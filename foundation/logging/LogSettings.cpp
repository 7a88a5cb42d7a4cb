#include "foundation/logging/LogSettings.h"

int32_t LogSettings::GetLogLevel(std::string_view categoryName) const {
    auto found = Categories.find(categoryName);
    return found == Categories.end() ? 0 : found->second.logLevel;
}

bool LogSettings::HasLogLevel(std::string_view categoryName) const {
    return Categories.contains(categoryName);
}
