#pragma once
#include <string_view>

// The in-run floating message label as the screen controller drives it: a
// component of the controller's messageHelper object. It shows one message at a
// time and, once the message has faded, calls the controller's
// ReadyForNextMessage; the controller hides it whenever a screen other than the
// run's is shown.
class IMessageLabel {
public:
    virtual ~IMessageLabel() = default;
    // In the large or the normal size.
    virtual void ShowMessage(std::string_view message, bool large) = 0;
    virtual void DisableShowLabel() = 0;
};
