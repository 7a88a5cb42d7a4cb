#pragma once
#include <string>
#include <string_view>

// The text a view shows for a localization key, in the current language. A key
// the table lacks gives the empty text like one whose text is empty, so a screen
// shows a blank label rather than its key; the few views that show the key
// instead say so with `MissingText::Key`. The rule holds for both forms: the
// copy, and the view for a caller that must not allocate (a frame's label, a
// banner written mid-run).
namespace Localization {

enum class MissingText {
    Empty, // the empty text
    Key,   // the key itself
};

// The text, copied.
std::string Localized(std::string_view key, MissingText missing = MissingText::Empty);
// The text in the table, valid until the language changes; with `MissingText::Key`
// a missing or empty text is `key` itself, valid as long as the caller's key is.
std::string_view LocalizedView(std::string_view key, MissingText missing = MissingText::Empty);

} // namespace Localization
