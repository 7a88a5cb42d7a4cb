#pragma once
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>

// "CloudSaveDisabledStatusPopup": what cloud save would do while it is off, and the
// connect-now button (the platform's sign-in, or on devices with Sign in with Apple
// the Game Center and Apple buttons). A connect attempt always ends by closing the
// popup, after the celebration when cloud save became active for the first time;
// while it runs the popup cannot be closed. Main thread only.

namespace Cloud::UI {

class CloudSaveDisabledStatusPopup : public UIPopup {
public:
    static constexpr int32_t BACKGROUND_FILL_HEIGHT_NORMAL = 240;
    static constexpr int32_t BACKGROUND_FILL_HEIGHT_TALL = 290;

    engine::Ref<engine::ui::Label> _headline;
    engine::Ref<engine::ui::Label> _message1;
    engine::Ref<engine::ui::Label> _message2;
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Widget> _skyline;
    engine::Ref<engine::ui::Widget> _glow;
    engine::Ref<engine::GameObject> _closeButton;
    engine::Ref<engine::ui::Sprite> _fill;
    SignInButton _connectNowButton;
    SignInButton _signInWithAppleButton;
    bool _authRoutineRunning = false;

    CloudSaveDisabledStatusPopup() = default;
    CloudSaveDisabledStatusPopup(const CloudSaveDisabledStatusPopup& other);

    void Init() override;
    void Show() override;
    void ClosePopup() override;
    void BackButtonPressed() override;
    float screenOffset() const override { return -13.0f; }

    void ConnectNowButtonClicked() { LoginButtonClicked(false); }
    void SignInWithAppleButtonClicked() { LoginButtonClicked(true); }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(CloudSaveDisabledStatusPopup, _headline, _message1, _message2, _background, _skyline, _glow,
                      _closeButton, _fill, _connectNowButton, _signInWithAppleButton);

private:
    void SetupBasic();
    void UpdatePopupDimension(bool supportsSignInWithApple);
    void ResetPopup();
    void LoginButtonClicked(bool signingInWithApple);
    engine::Routine ButtonClicked_Routine(bool signingInWithApple);
};

} // namespace Cloud::UI
