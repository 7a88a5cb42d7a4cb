#pragma once

namespace UI::Screens {

// The online switch "event_hide_timer" that hides the collection screens' event
// countdowns: on only when it reads "true" (any case, blanks around it).
bool EventTimerHidden();

} // namespace UI::Screens
