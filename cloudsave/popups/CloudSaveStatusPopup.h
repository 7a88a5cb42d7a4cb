#pragma once
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>

// "CloudSaveStatusPopup": cloud save as it stands while it is on: saved, an error
// (offline, signed out, an outdated game) with the button that mends it, or a
// conflict with the button to the comparison; and the disconnect link. The view is
// rebuilt from the cloud save's state on every showing, regained focus and the end
// of each sign-in. While a sign-in runs the popup cannot be closed. Main thread only.

namespace Cloud::UI {

class CloudSaveStatusPopup : public UIPopup {
public:
    enum class Status : int32_t { Ok = 0, Error = 1, Conflict = 2 };
    enum class ErrorType : int32_t { None = 0, Offline = 1, Unauthenticated = 2, GameOutdated = 3 };
    static constexpr int32_t BACKGROUND_FILL_HEIGHT_NORMAL = 286;
    static constexpr int32_t BACKGROUND_FILL_HEIGHT_TALL = 340;
    // The offline retry on devices with Sign in with Apple only waits and looks again.
    static constexpr float REFRESH_DELAY = 2.0f;

    Status _screenStatus = Status::Ok;
    ErrorType _screenErrorType = ErrorType::None;
    engine::Ref<engine::ui::Label> _headline;
    engine::Ref<engine::ui::Label> _subline;
    engine::Ref<engine::ui::Label> _bannerTopLabel;
    engine::Ref<engine::ui::Label> _bannerBottomLabel;
    engine::Ref<engine::ui::Label> _disconnectLabel;
    engine::Ref<engine::ui::Label> _statusLabel;
    engine::Ref<engine::ui::Sprite> _banner;
    engine::Ref<engine::ui::Widget> _skyline;
    engine::Ref<engine::ui::Sprite> _statusSprite;
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::GameObject> _rays;
    engine::Ref<engine::GameObject> _closeButton;
    engine::Ref<engine::ui::Sprite> _fill;
    SignInButton _reconnectButton;
    SignInButton _signInWithAppleButton;
    bool _authRoutineRunning = false;
    bool _buttonRefreshRunning = false;

    CloudSaveStatusPopup() = default;
    CloudSaveStatusPopup(const CloudSaveStatusPopup& other);

    void Init() override;
    void Show() override;
    void GainFocus() override;
    void ClosePopup() override;
    void BackButtonPressed() override;
    float screenOffset() const override { return -13.0f; }

    void ButtonClicked() { Internal_ButtonClicked(false); }
    void AppleSignInButtonClicked() { Internal_ButtonClicked(true); }
    void DisconnectClicked();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(CloudSaveStatusPopup, _headline, _subline, _bannerTopLabel, _bannerBottomLabel, _disconnectLabel,
                      _statusLabel, _banner, _skyline, _statusSprite, _background, _rays, _closeButton, _fill,
                      _reconnectButton, _signInWithAppleButton);

private:
    void SetupBasic();
    void SetupStatus();
    void ResetPopup();
    void SetupSavedStatus();
    void SetupErrorStatus();
    void SetupConflictStatus();
    void SetView(engine::Color background, engine::Color skyline, engine::Color status, engine::Color outline,
                 bool rays, const char* icon, const std::string& text);
    void Internal_ButtonClicked(bool signedInWithApple);
    std::string StatusName() const;
    engine::Routine AuthRoutine(bool signedInWithApple);
    engine::Routine DelayedPopupRefresh();
    engine::Routine DelayedGainFocus();
};

} // namespace Cloud::UI
