#pragma once
#include "platform/CultureInfo.h"

#include <optional>
#include <string>

// The headless game's device language: the desktop's locale (LC_ALL, LC_MESSAGES
// or LANG) unless --language names one. The game's language is then chosen as on
// a phone at start-up: the player's saved preference, else the device locale.
namespace headless {

// The simulated device's culture; none, with a message on stderr, when `language`
// names no culture.
std::optional<CultureInfo> DeviceCulture(const std::optional<std::string>& language);
// The language the housekeeping's start-up chose, as the summary says it, such as:
// de (device locale de-DE) "Zum Spielen tippen".
std::string DescribeLanguage();

} // namespace headless
