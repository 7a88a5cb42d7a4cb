#pragma once
#include "cloudsave/CloudSaveConflictResolver.h"
#include "foundation/utilities/time/DateTime.h"

#include <string>

// Names, icons and value texts of the compared progress values, as the conflict
// popups show them.
namespace Cloud::Internal {

class CloudSaveDecorator {
public:
    static std::string GetName(CloudSaveComparisonElement element);
    static std::string GetIconName(CloudSaveComparisonElement element);
    // How long ago; "-" for the minimum date-time (no time known).
    static std::string FormatDateTime(DateTime dateTime);
    // The advanced table's value texts: "-" for counts that are nothing.
    static std::string FormatValue(CloudSaveComparisonElement element, float value);
    // A progress cell's text: the value with the value's name.
    static std::string FormatValueWithTitle(CloudSaveComparisonElement element, float value);
};

} // namespace Cloud::Internal
