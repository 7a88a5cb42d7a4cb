#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

// The settings list's social-network login row. A tap takes over the social-login
// payout hook, starts the login and shows the connecting look; the status report
// pays the reward (or shows the success banner) and swaps this row for the logout
// row, or brings the login look back after a failure. The hook goes back to its
// default when the login ends or the row is disabled while it runs. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class SettingsPopup;

class SettingsLogInFacebookButton : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _title, _description;
    engine::Ref<UI::Generic::Layout::Layout> _layout;
    engine::Ref<engine::ui::Sprite> _fbIcon, _spinner;
    engine::Ref<engine::GameObject> _overlay;
    engine::Ref<engine::ui::Sprite> _fill;

    SettingsLogInFacebookButton() = default;

    void InitButton(SettingsPopup& settingsPopup);
    void OnClick();
    void FacebookStatusChanged(bool success);
    void OnFacebookLoginResult(bool loggedIn);
    bool facebookLoginRunning() const { return _login._facebookLoginRunning; }

    void OnEnable() override { ShowLogInLook(); }
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(SettingsLogInFacebookButton, _title, _description, _layout, _fbIcon, _spinner, _overlay, _fill);

private:
    void ShowLogInLook();
    void ShowConnectingLook();
    void EndLogin();

    // The popup it serves and whether a login runs; a copy starts idle.
    struct Login {
        engine::Ref<SettingsPopup> _settingsPopup;
        bool _facebookLoginRunning = false;
    };
    engine::FreshInCopies<Login> _login;
};
