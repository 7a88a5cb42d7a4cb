#pragma once
#include <string>
#include <string_view>

// The text a view shows for a localization key: the current language's text, copied.
// A key the table lacks gives the empty text like one whose text is empty, so a
// screen shows a blank label rather than its key; the few views that show the key
// instead say so with `MissingText::Key`.
namespace Localization {

enum class MissingText {
    Empty, // the empty text
    Key,   // the key itself
};

std::string Localized(std::string_view key, MissingText missing = MissingText::Empty);

} // namespace Localization
