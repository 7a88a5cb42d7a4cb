#pragma once
#include <cstdint>
#include <string_view>

// The online settings the social manager and its parts are tuned by, read as whole
// numbers. Main thread.
namespace Social {

// The default when the setting is missing or not wholly a number.
int32_t Setting(std::string_view key, int32_t fallback);

} // namespace Social
