#pragma once
#include <optional>
#include <string>

// The headless game's device and language. The simulated device bridge stands in
// for the phone; its locale is the desktop's (LC_ALL, LC_MESSAGES or LANG) unless
// --language names one. The game's language is then chosen as on a phone at
// start-up: the player's saved preference, else the device locale.
namespace headless {

// Installs the simulated device; false, with a message on stderr, when `language`
// names no culture.
bool StartDevice(const std::optional<std::string>& language);
// After the save is loaded: the text lookup and its start-up language. Returns
// what the summary says of it, such as: de (device locale de-DE) "Zum Spielen tippen".
std::string StartLocalization();
// The same description of the language already chosen (by the housekeeping's start-up).
std::string DescribeLanguage();

} // namespace headless
