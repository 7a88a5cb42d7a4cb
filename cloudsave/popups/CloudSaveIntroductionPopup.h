#pragma once
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <string>

// "CloudSaveIntroductionPopup": offers cloud save to a player who has played a
// while without it (the front screen queues it at most once a day). Save now signs
// in and switches it on; a player already signed in with the platform gets it
// switched on even by closing the popup. Dismissed or answered, the popup counts as
// shown. Main thread only.

namespace Cloud::UI {

class CloudSaveIntroductionPopup : public UIPopup {
public:
    enum class HideAction : int32_t { None = 0, Closed = 1, Saved = 2, Refreshed = 3 };
    static constexpr int32_t BACKGROUND_FILL_HEIGHT_NORMAL = 356;
    static constexpr int32_t BACKGROUND_FILL_HEIGHT_TALL = 422;

    engine::Ref<engine::ui::Label> _header;
    engine::Ref<engine::ui::Label> _speechBubbleText;
    engine::Ref<engine::ui::Label> _bottomText;
    engine::Ref<engine::ui::Widget> _skyline;
    engine::Ref<engine::ui::Widget> _skylineFiller;
    engine::Ref<engine::ui::Sprite> _fill;
    SignInButton _saveNowButton;
    SignInButton _signInWithAppleButton;
    bool _isLoggedInNative = false;
    bool _authRoutineRunning = false;
    HideAction _hideSourceAction = HideAction::None;

    CloudSaveIntroductionPopup() = default;
    CloudSaveIntroductionPopup(const CloudSaveIntroductionPopup& other);

    void Init() override;
    void Show() override;
    void Hide() override;
    float screenOffset() const override { return -13.0f; }

    void CloseClicked();
    void SaveNowButtonClicked() { LoginButtonClicked(false); }
    void AppleSignInButtonClicked() { LoginButtonClicked(true); }
    void LocalizeLoggedIn();
    void LocalizeLoggedOut();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(CloudSaveIntroductionPopup, _header, _speechBubbleText, _bottomText, _skyline, _skylineFiller,
                      _fill, _saveNowButton, _signInWithAppleButton);

private:
    // Signed in with the platform, and on Apple devices through Game Center or Google.
    bool AlreadySignedIn() const;
    void SetupBasic();
    void Localize();
    void LoginButtonClicked(bool signedInWithApple);
    engine::Routine LoginRoutine(bool signedInWithApple);
    void LogLastShownTime();
    void FlurryLogCloudSaveEnabled();
    void FlurryLogPopupShown(const std::string& clickType);
};

} // namespace Cloud::UI
