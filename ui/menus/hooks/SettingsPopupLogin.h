#pragma once

// What the social log-out button asks of the settings popup that holds it: to swap
// the log-out button for the log-in one. The settings popup implements it and sets
// itself on the button in its template.
class ISettingsPopupLogin {
public:
    virtual ~ISettingsPopupLogin() = default;
    virtual void LoggedOutOfFacebook() = 0;
};
