#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/menus/hooks/SettingsPopupLogin.h"
#include "ui/menus/settings/SettingsButton.h"

#include <cstdint>
#include <vector>

// "SettingsPopup": a scrolling column of settings rows built once from the row
// templates, in a fixed order with divider lines between the groups. Each showing
// decides which rows are visible (tutorial, age restriction, a run, cloud save,
// the social login state), sizes the background to the tutorial state and keeps
// the scroll position when the same number of rows is visible as at the last
// hiding. Below the list: the app version and the short support link. Main thread only.
namespace UI::Generic::Layout {
class VerticalLayout;
}
class SettingsLogInFacebookButton;

class SettingsPopup : public UIPopup, public ISettingsPopupLogin {
public:
    static constexpr int32_t BACKGROUND_FILL_HEIGHT_NORMAL = 432;
    static constexpr int32_t BACKGROUND_FILL_HEIGHT_TUTORIAL = 310;
    static constexpr int32_t BACKGROUND_FILL_HEIGHT_TUTORIAL_OFFSET = 60;
    static constexpr const char* kCloudSaveStatusPopup = "CloudSaveStatusPopup";
    static constexpr const char* kCloudSaveDisabledStatusPopup = "CloudSaveDisabledStatusPopup";

    // ---- template values
    engine::Ref<engine::ui::Sprite> _fill, _outline;
    engine::Ref<UI::Generic::Layout::VerticalLayout> _layout;
    engine::Ref<engine::ui::Label> _titleLabel, _version, _contactInfo;
    engine::Ref<engine::ui::ScrollView> _scrollView;
    engine::Ref<engine::ui::Panel> _panel;
    engine::Ref<engine::GameObject> _debugButton;
    engine::Ref<engine::GameObject> _settingsButtonTemplate, _loginButtonTemplate, _dividerTemplate;

    SettingsPopup() = default;

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }

    void ConnectedToFacebook();
    void LoggedOutOfFacebook() override;
    int32_t GetAmountOfButtons() const;
    // The background's height: the full height after the tutorial, else the
    // tutorial height grown by each tall row shown, at most the full height.
    static int32_t BackgroundHeight(bool tutorialCompleted, int32_t tallRowsShown);

    SettingsButton* languageSelectionButton() const { return _rows._languageSelectionButton.get(); }
    SettingsButton* onlineSaveButton() const { return _rows._onlineSaveButton.get(); }
    SettingsButton* facebookLogoutButton() const { return _rows._facebookLogoutButton.get(); }
    SettingsLogInFacebookButton* facebookLoginButton() const { return _rows._facebookLoginButton.get(); }
    SettingsButton* promoCodeButton() const { return _rows._promoCodeButton.get(); }

protected:
    ENGINE_REFERENCES(SettingsPopup, _fill, _outline, _layout, _titleLabel, _version, _contactInfo, _scrollView, _panel,
                      _debugButton);

private:
    void LoadAllButtons();
    void LoadSoundButtons();
    void LoadRegionButtons();
    void LoadCloudSaveButton();
    void LoadFacebookButtons();
    void LoadPreferenceButtons();
    void LoadHelpButtons();
    SettingsButton* AddButton(const char* name, SettingsButton::SettingsButtonPayload payload);
    void AddDivider(bool extra);
    void UpdateVisibility();
    void UpdatePopupDimension(bool tutorialCompleted);
    void Relayout();
    void FacebookLogout();
    void OnApplicationResumed();

    // The rows it made and where its scroll and panel stood; a copy makes its own rows.
    struct Rows {
        engine::Ref<SettingsButton> _languageSelectionButton, _onlineSaveButton, _facebookLogoutButton,
            _zurEraChallengersButton, _reminderButton, _supportButton, _promoCodeButton, _withdrawConsentButton;
        engine::Ref<SettingsLogInFacebookButton> _facebookLoginButton;
        std::vector<engine::Ref<engine::ui::Sprite>> _extraDividers;
        float _lastScrollPositionY = 0.0f;
        float _instantiatedPanelYPosition = 0.0f;
        int32_t _previousButtonAmount = -1;
    };
    engine::FreshInCopies<Rows> _rows;
    engine::Subscription _resumed;
    engine::Subscription _cloudStateChanged;
};
