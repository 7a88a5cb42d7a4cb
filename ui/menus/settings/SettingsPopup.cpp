/*
 * Builds the settings rows once in Init and afterwards only shows, hides and realigns them. Each
 * Load method fills payloads with callbacks that read the current settings, and AddButton hands
 * them to a new row, so the popup keeps no copy of any setting. Show picks the visible rows, then
 * sizes the background, lays out the list and restores the scroll, in that order, because each
 * step uses the result of the one before. Hide records the scroll offset and row count that the
 * next Show compares. References to rows may be empty, and the helpers that use them skip those.
 */
#include "ui/menus/settings/SettingsPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "localization/Strings.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/notifications/INotifications.h"
#include "platform/notifications/Notifications.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "progression/hooks/SocialNetwork.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/Settings.h"
#include "tournament/IManager.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/countries/CountryManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/FacebookSlideIn.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"
#include "ui/menus/hooks/DiagnosticControl.h"
#include "ui/menus/settings/SettingsLogInFacebookButton.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <string>
#include <utility>

namespace {

using Payload = SettingsButton::SettingsButtonPayload;
using Game = VARNOK::Orvane::Game;
using engine::ui::Label;
using Info::Settings;
using Tessal::Common::Plugins::Notifications::INotifications;
using Tessal::Common::Plugins::Notifications::Notifications;

using Localization::Localized;

// The lambda keeps the bare pointer, so the key must outlive the row; string literals do.
// Localized runs each time the row is set up, not once when it is built.
std::function<void(Label&)> Fixed(const char* key) {
    return [key](Label& label) { label.SetText(Localized(key)); };
}

// Takes the state as a function and asks it on every setup. After a tap has flipped the option,
// the SetupButton that follows reads the new value and picks the other text.
std::function<void(Label&)> OnOff(bool (*state)(), const char* on, const char* off) {
    return [state, on, off](Label& label) { label.SetText(Localized(state() ? on : off)); };
}

// The marker is the opposite of the option: state true hides it, state false shows it.
std::function<void(engine::GameObject&)> OffWhile(bool (*state)()) {
    return [state](engine::GameObject& marker) { marker.SetActive(!state()); };
}

bool GameExists() {
    return Game::Instance() != nullptr;
}

// A Game can exist with no run going on, so this asks more than GameExists does. No game means no
// run.
bool RunUnderWay() {
    const Game* game = Game::Instance();
    return game && game->IsInGame.Value();
}

// The row's text, or that it waits for the run to end.
std::function<void(Label&)> UnlessRunUnderWay(const char* key) {
    // Rows using this text also pass RunUnderWay as shouldDisable. Both are asked in the same
    // SetupButton, so the waiting text and the disabled look go together.
    return [key](Label& label) {
        label.SetText(Localized(RunUnderWay() ? "SETTINGS_POPUP_ONLINESAVE_DESCRIPTION_DISABLED" : key));
    };
}

bool NotificationsAllowed() {
    INotifications* notifications = Notifications::instance();
    return notifications && notifications->areNotificationsEnabled();
}

bool IsIOS() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

// Without a screen controller the request is dropped, not kept for later.
void Push(std::string_view popup) {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushPopup(popup);
}

void Confirm(ConfirmationPopupVariant variant) {
    // The variant is a static shared by all uses of the confirmation popup, so it is set before
    // the push, to be in place when the popup opens.
    ConfirmationPopup::variant = variant;
    Push(UIScreens::CONFIRMATION_POPUP);
}

template <class E>
std::string Name(E value) {
    // Passing nullptr as the default makes an enumerator without a description recognisable. Its
    // number is used instead: a value 7 that has no described name becomes "7".
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? name : std::to_string(static_cast<int32_t>(value));
}

void OpenCloudSaveStatus() {
    using State = CloudSaveStatus::State;
    // The state is read once, so the popup that opens and the state named in the event belong
    // together.
    const State state = CloudSaveStatus::state();
    Push(state == State::Inactive || state == State::OptedOut ? SettingsPopup::kCloudSaveDisabledStatusPopup
                                                              : SettingsPopup::kCloudSaveStatusPopup);
    // An error is logged under the name of its error state, which says more than the plain word
    // for State::Error would.
    const std::string stateName = state == State::Error ? Name(CloudSaveStatus::errorState()) : Name(state);
    Flurry::Parameters parameters;
    parameters.insert_or_assign("Source", "FromSettingsPopup");
    parameters.insert_or_assign("FromSettingsPopup", stateName);
    Flurry::LogEventWithSeveralParameters("CloudSave Status Popup", parameters);
}

const char* CloudIcon() {
    // Every state except Active gets the blank icon, errors included; the row's badge listens for
    // errors and conflicts separately.
    return CloudSaveStatus::state() == CloudSaveStatus::State::Active ? "ic_cloudsave_connected" : "ic_cloudsave_blank";
}

} // namespace

ENGINE_REMAP_REFERENCES(SettingsPopup, UIPopup)

void SettingsPopup::Init() {
    if (Label* title = _titleLabel.get()) {
        title->SetText(Localized("SETTINGS_TITLE"));
        title->SetColor(UI::ColorData::instance().midnight);
    }
    if (Label* version = _version.get()) {
        version->SetText("v" + Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
        if (IDiagnosticControl* diagnostics = DiagnosticControl::instance())
            diagnostics->PlaceOver(*version->gameObject());
    }
    if (Label* contact = _contactInfo.get()) contact->SetText(ConfiguredGlobals::GetContactSupportShortUrl());
    // The button survives only when both flags are set. Otherwise it is destroyed and the
    // reference emptied, so that nothing later reaches for it.
    if (engine::GameObject* debug = _debugButton.get(); debug && !(Globals::DEBUG_POPUP && Globals::DEBUG)) {
        engine::Destroy(debug);
        _debugButton = {};
    }
    LoadAllButtons();
}

// Returns null when the template or the layout is missing, or when the new row has no
// SettingsButton; in that last case the row still stays in the list. The row is made active before
// InitButton, which is why SettingsButton::OnEnable has to cope with a missing payload.
SettingsButton* SettingsPopup::AddButton(const char* name, Payload payload) {
    const engine::GameObject* prefab = _settingsButtonTemplate.get();
    UI::Generic::Layout::VerticalLayout* layout = _layout.get();
    if (!prefab || !layout) return nullptr;
    engine::GameObject* row = engine::Instantiate(prefab, layout->transform());
    row->SetName(name);
    row->SetActive(true);
    SettingsButton* button = row->GetComponent<SettingsButton>();
    if (button) button->InitButton(std::move(payload));
    return button;
}

void SettingsPopup::AddDivider(bool extra) {
    const engine::GameObject* prefab = _dividerTemplate.get();
    UI::Generic::Layout::VerticalLayout* layout = _layout.get();
    if (!prefab || !layout) return;
    engine::GameObject* divider = engine::Instantiate(prefab, layout->transform());
    divider->SetName("divider");
    divider->SetActive(true);
    if (engine::ui::Sprite* line = divider->GetComponent<engine::ui::Sprite>()) {
        // A copy of the palette colour, so halving the alpha affects this line and not other users
        // of the colour.
        engine::Color colour = UI::ColorData::instance().push;
        colour.a = 0.5f;
        line->SetColor(colour);
        // Only these dividers are remembered, and UpdateVisibility shows them once the tutorial is
        // completed. The others stay visible at all times.
        if (extra) _rows._extraDividers.emplace_back(line);
    }
}

// The rows top to bottom, group by group; the dividers go with the groups.
void SettingsPopup::LoadAllButtons() {
    LoadSoundButtons();
    LoadRegionButtons();
    LoadCloudSaveButton();
    LoadFacebookButtons();
    LoadPreferenceButtons();
    LoadHelpButtons();
}

void SettingsPopup::LoadSoundButtons() {
    Payload music;
    music.iconName = "icon_musicOn";
    music.iconOffset = {-2.0f, 0.0f, 0.0f};
    music.setTitle = Fixed("SETTINGS_POPUP_MUSIC");
    music.setDescription = OnOff(Settings::optionMusic, "SETTINGS_POPUP_ON", "SETTINGS_POPUP_OFF");
    music.setOfflineIndicator = OffWhile(Settings::optionMusic);
    // The toggle only changes the setting. The row's OnClick calls SetupButton right after it,
    // which renews the text and the off marker through the callbacks above.
    music.onClick = Settings::ToggleCurrentMusicOption;
    AddButton("musicButton", std::move(music));

    Payload sfx;
    sfx.iconName = "icon_soundOn";
    sfx.setTitle = Fixed("SETTINGS_POPUP_SFX");
    sfx.setDescription = OnOff(Settings::optionSfx, "SETTINGS_POPUP_ON", "SETTINGS_POPUP_OFF");
    sfx.setOfflineIndicator = OffWhile(Settings::optionSfx);
    sfx.onClick = Settings::ToggleCurrentSfxOption;
    AddButton("sfxButton", std::move(sfx));
    AddDivider(false);
}

void SettingsPopup::LoadRegionButtons() {
    Payload country;
    country.iconName = "icon_country_settings";
    country.iconOffset = {-1.0f, 0.0f, 0.0f};
    country.setTitle = Fixed("SETTINGS_POPUP_COUNTRY_TITLE");
    // The country is looked up at each setup. A choice made in the pushed popup appears when this
    // popup regains focus, because GainFocus enables the rows again.
    country.setDescription = [](Label& label) {
        label.SetText(Localized(CountryManager::instance().GetCurrentTournamentCountry().displayNameID));
    };
    country.onClick = [] { Push(UIScreens::COUNTRY_POPUP); };
    AddButton("countryButton", std::move(country));

    Payload language;
    language.iconName = "icon_language_settings";
    language.iconOffset = {-1.0f, 0.0f, 0.0f};
    language.setTitle = Fixed("SETTINGS_POPUP_LANGUAGE_TITLE");
    language.setDescription = [](Label& label) {
        const Strings::Language& current = Strings::language();
        // Either the language or its locale may be absent; the label then becomes empty instead of
        // keeping the template's text.
        label.SetText(current && current->locale ? current->locale->nativeName : std::string());
    };
    language.onClick = [] { Push(UIScreens::LANGUAGE_SELECTION_POPUP); };
    _rows._languageSelectionButton = AddButton("languageSelectionButton", std::move(language));
    // Cloud save that is offered only later gets no divider of its own.
    if (CloudSaveStatus::isAvailable()) AddDivider(false);
}

void SettingsPopup::LoadCloudSaveButton() {
    Payload cloud;
    // This name is used once, by InitButton. Later changes come through setIcon, which asks
    // CloudIcon again on every Refresh.
    cloud.iconName = CloudIcon();
    cloud.setTitle = Fixed("SETTINGS_POPUP_ONLINESAVE_TITLE");
    cloud.setDescription = UnlessRunUnderWay("SETTINGS_POPUP_ONLINESAVE_DESCRIPTION");
    cloud.setIcon = [](engine::ui::Sprite& icon) { icon.SetSpriteName(CloudIcon()); };
    cloud.shouldDisable = RunUnderWay;
    cloud.breadcrumbEvents = std::vector<Breadcrumb::BreadcrumbEvent>{Breadcrumb::BreadcrumbEvent::CloudSaveConflict,
                                                                      Breadcrumb::BreadcrumbEvent::CloudSaveError};
    cloud.onClick = OpenCloudSaveStatus;
    _rows._onlineSaveButton = AddButton("onlineSaveButton", std::move(cloud));
    // The handler holds a reference to the row instead of a raw pointer or the popup, and checks
    // it on each event. It calls only Refresh, so a state change renews the icon while texts,
    // layout and disabled state wait for the next SetupButton.
    engine::Ref<SettingsButton> cloudRow = _rows._onlineSaveButton;
    _cloudStateChanged = CloudSaveStatus::stateChanged.Subscribe([cloudRow](CloudSaveStatus::State) {
        if (SettingsButton* row = cloudRow.get()) row->Refresh();
    });
    AddDivider(true);
}

// Logged out and logged in: the showing picks one of the two.
void SettingsPopup::LoadFacebookButtons() {
    Payload logout;
    logout.iconName = "settings_facebook_icon";
    logout.setTitle = Fixed("SETTINGS_POPUP_FB_TITLE");
    logout.descriptionID = "SETTINGS_POPUP_FB_LOG_OUT_DESC";
    // The callback captures the popup itself, so the row must not be tapped after the popup is
    // gone.
    logout.onClick = [this] { FacebookLogout(); };
    _rows._facebookLogoutButton = AddButton("fbLogOutButton", std::move(logout));

    // The login row has its own template and component, so it cannot go through AddButton. Its
    // OnEnable draws the login look without needing the popup, which is why InitButton may follow
    // the activation.
    if (const engine::GameObject* prefab = _loginButtonTemplate.get(); prefab && _layout) {
        engine::GameObject* row = engine::Instantiate(prefab, _layout.get()->transform());
        row->SetName("facebookLoginButton");
        row->SetActive(true);
        _rows._facebookLoginButton = row->GetComponent<SettingsLogInFacebookButton>();
        if (SettingsLogInFacebookButton* login = _rows._facebookLoginButton.get()) login->InitButton(*this);
    }
}

void SettingsPopup::LoadPreferenceButtons() {
    Payload challengers;
    challengers.iconName = "icon_top_run_settings";
    challengers.setTitle = Fixed("SETTINGS_POPUP_ZURERAFRIENDS");
    challengers.setDescription = OnOff(Settings::optionZurEraChallengers, "SETTINGS_POPUP_ZURERAFRIENDS_SHOWN",
                                       "SETTINGS_POPUP_ZURERAFRIENDS_HIDDEN");
    challengers.setOfflineIndicator = OffWhile(Settings::optionZurEraChallengers);
    // Reads the option and writes its opposite. From shown (true) it stores false, and the
    // SetupButton after the tap then gives the hidden text and an active off marker.
    challengers.onClick = [] { Settings::SetOptionZurEraChallengers(!Settings::optionZurEraChallengers()); };
    _rows._zurEraChallengersButton = AddButton("zurEraChallengersButton", std::move(challengers));

    Payload reminders;
    reminders.iconName = "icon_reminder";
    reminders.setTitle = Fixed("SETTINGS_POPUP_REMINDERS");
    reminders.setDescription = OnOff(Settings::optionReminder, "SETTINGS_POPUP_ENABLED", "SETTINGS_POPUP_DISABLED");
    reminders.setOfflineIndicator = OffWhile(Settings::optionReminder);
    reminders.onClick = Settings::ToggleOptionReminders;
    _rows._reminderButton = AddButton("reminderButton", std::move(reminders));
    AddDivider(false);
}

void SettingsPopup::LoadHelpButtons() {
    Payload support;
    support.iconName = "icon_support";
    support.setTitle = Fixed("SETTINGS_POPUP_CONTACT_SUPPORT_TITLE");
    support.descriptionID = "SETTINGS_POPUP_SUPPORT_DESCRIPTION";
    support.onClick = [] { Confirm(ConfirmationPopupVariant::ContactSupport); };
    _rows._supportButton = AddButton("contactSupportButton", std::move(support));

    // On iOS no promo row is made: its reference stays empty, promoCodeButton() returns null and
    // UpdateVisibility passes over it.
    if (!IsIOS()) {
        Payload promo;
        promo.iconName = "ic_promo_codes";
        promo.iconOffset = {-1.0f, 0.0f, 0.0f};
        promo.setTitle = Fixed("PROMO_CODES_SETTINGS_TITLE");
        promo.setDescription = UnlessRunUnderWay("PROMO_CODES_SETTINGS_SUBTITLE");
        promo.shouldDisable = RunUnderWay;
        promo.onClick = [] { Push(UIScreens::PROMO_CODE_POPUP); };
        _rows._promoCodeButton = AddButton("promoCodeButton", std::move(promo));
    }

    Payload withdraw;
    withdraw.iconName = "icon_consent";
    withdraw.iconOffset = {0.0f, 1.0f, 0.0f};
    withdraw.setTitle = Fixed("SETTINGS_POPUP_WITHDRAW_CONSENT");
    // This row has no description. Its setter switches the label off on each setup, before the
    // row's layout is aligned.
    withdraw.setDescription = [](Label& label) { label.gameObject()->SetActive(false); };
    withdraw.onClick = [] { Push(UIScreens::WITHDRAW_CONSENT_POPUP); };
    _rows._withdrawConsentButton = AddButton("withdrawConsentButton", std::move(withdraw));

    Payload privacy;
    privacy.iconName = "popup_settings_i";
    privacy.iconOffset = {0.0f, 1.0f, 0.0f};
    privacy.setTitle = Fixed("SETTINGS_POPUP_PRIVACY");
    privacy.descriptionID = "SETTINGS_POPUP_OPEN_BROWSER";
    privacy.onClick = [] { Confirm(ConfirmationPopupVariant::OpenPrivacyPolicy); };
    AddButton("privacyPolicyButton", std::move(privacy));
}

// The logout comes first, so the tournament refresh already runs without the login. The two rows
// are then swapped directly, without a new UpdateVisibility. The manager can be absent, and then
// only the refresh is left out.
void SettingsPopup::FacebookLogout() {
    SocialNetwork::FacebookLogout();
    FacebookSlideIn::Queue(FacebookSlideInState::LoggedOut);
    if (ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager()) manager->RefreshTournament();
    LoggedOutOfFacebook();
}

namespace {

// Called as ::Show because inside SettingsPopup the plain name finds the member Show. Empty
// references, such as a row that was never made, are ignored.
template <class B>
void Show(const engine::Ref<B>& button, bool visible) {
    if (B* b = button.get()) b->gameObject()->SetActive(visible);
}

// Asks for the row's own flag, not whether its parents are active, so the answer also holds while
// the popup or the list is switched off.
template <class B>
bool Shown(const engine::Ref<B>& button) {
    const B* b = button.get();
    return b && b->gameObject()->activeSelf();
}

} // namespace

// Works out all conditions once and applies them to the rows; the variable tutorial means that the
// tutorial is completed. During a run the language row and both login rows disappear, while the
// cloud save and promo rows may stay and are merely disabled by their payloads. It must run before
// UpdatePopupDimension, which counts the rows it leaves visible.
void SettingsPopup::UpdateVisibility() {
    const bool tutorial = OnboardingSave::isTutorialCompleted();
    const bool restricted = Info::AgeRestriction::isRestricted();
    const bool game = GameExists();
    const bool run = RunUnderWay();
    const Globals::LogInState login = ConfiguredGlobals::GetLoginState();
    const bool facebook = login == Globals::LogInState::Facebook || login == Globals::LogInState::Both;
    // The common condition for both login rows. With the tutorial completed, no restriction and no
    // run, a login state of Both shows the logout row and hides the login row; if any part fails,
    // both are hidden.
    const bool social = tutorial && !restricted && !run;
    ::Show(_rows._reminderButton, tutorial && NotificationsAllowed());
    ::Show(_rows._zurEraChallengersButton, tutorial);
    ::Show(_rows._supportButton, tutorial);
    ::Show(_rows._withdrawConsentButton, !restricted);
    ::Show(_rows._languageSelectionButton, game && !run);
    ::Show(_rows._onlineSaveButton, CloudSaveStatus::isAvailable());
    for (const engine::Ref<engine::ui::Sprite>& divider : _rows._extraDividers)
        if (engine::ui::Sprite* line = divider.get()) line->gameObject()->SetActive(tutorial);
    ::Show(_rows._promoCodeButton, tutorial && game);
    ::Show(_rows._facebookLogoutButton, social && facebook);
    ::Show(_rows._facebookLoginButton, social && !facebook);
}

// During the tutorial, no tall row gives 310, one gives 370 and two give 430. Three would give 490
// and are held at 432, the height used after the tutorial.
int32_t SettingsPopup::BackgroundHeight(bool tutorialCompleted, int32_t tallRowsShown) {
    if (tutorialCompleted) return BACKGROUND_FILL_HEIGHT_NORMAL;
    return std::clamp(BACKGROUND_FILL_HEIGHT_TUTORIAL + BACKGROUND_FILL_HEIGHT_TUTORIAL_OFFSET * tallRowsShown,
                      BACKGROUND_FILL_HEIGHT_TUTORIAL, BACKGROUND_FILL_HEIGHT_NORMAL);
}

void SettingsPopup::UpdatePopupDimension(bool tutorialCompleted) {
    engine::ui::Sprite* fill = _fill.get();
    if (!fill) return;
    // Only these three rows are counted, and they are read from their active flags, so visibility
    // has to be settled before this point.
    const int32_t tall = static_cast<int32_t>(Shown(_rows._languageSelectionButton)) +
                         static_cast<int32_t>(Shown(_rows._withdrawConsentButton)) +
                         static_cast<int32_t>(Shown(_rows._onlineSaveButton));
    fill->SetHeight(BackgroundHeight(tutorialCompleted, tall));
    // Sent after the height is set, so that widgets anchored to the background adjust to the new
    // size.
    engine::ui::Messages::Broadcast(*fill->gameObject(), "ResetAndUpdateAnchors");
}

// Rows are aligned first, because the scroll view's bounds depend on where they end up. Call this
// after any change to which rows are visible.
void SettingsPopup::Relayout() {
    if (UI::Generic::Layout::VerticalLayout* layout = _layout.get()) layout->Align(false);
    if (engine::ui::ScrollView* view = _scrollView.get()) view->InvalidateBounds();
}

void SettingsPopup::Show() {
    _resumed = UIScreenController::OnApplicationResumed.Subscribe([this] { OnApplicationResumed(); });
    UpdateVisibility();
    UpdatePopupDimension(OnboardingSave::isTutorialCompleted());
    for (engine::ui::Widget* anchored :
         {static_cast<engine::ui::Widget*>(_outline.get()), static_cast<engine::ui::Widget*>(_version.get()),
          static_cast<engine::ui::Widget*>(_contactInfo.get())})
        if (anchored) anchored->ResetAndUpdateAnchors();
    Relayout();
    engine::ui::ScrollView* view = _scrollView.get();
    // The list goes back to its resting place before the panel's height is read, so the stored
    // value contains no scroll. If the panel rests at 20 and stood at 140 on hiding, Hide keeps
    // 120, and the next showing moves the list by that much.
    if (view) view->ResetPosition();
    if (engine::ui::Panel* panel = _panel.get())
        _rows._instantiatedPanelYPosition = panel->transform()->localPosition().y;
    // The old offset fits only a list with as many rows as before. The stored amount starts at -1,
    // which no count can equal, so the first showing stays at the top.
    if (view && GetAmountOfButtons() == _rows._previousButtonAmount)
        view->MoveRelative({0.0f, _rows._lastScrollPositionY, 0.0f});
}

void SettingsPopup::Hide() {
    UpdatePopupDimension(OnboardingSave::isTutorialCompleted());
    // Ends the subscription made in Show, so a resume while the popup is hidden changes nothing;
    // the next Show checks the permission anyway.
    _resumed.reset();
    // How far the list was moved from where the last showing reset it: the panel's
    // own resting height is no part of the scroll.
    const engine::ui::Panel* panel = _panel.get();
    _rows._lastScrollPositionY =
        panel ? panel->transform()->localPosition().y - _rows._instantiatedPanelYPosition : 0.0f;
    // Counted now and not in Show, since a login, a logout or a resume may have changed the rows
    // in between.
    _rows._previousButtonAmount = GetAmountOfButtons();
}

// Switching the list off and on makes every visible row run its OnEnable. Setting rows call their
// callbacks again and so pick up what another popup changed; the login row returns to its login
// look, and its OnDisable ends a login that is still running.
void SettingsPopup::GainFocus() {
    if (UI::Generic::Layout::VerticalLayout* layout = _layout.get()) {
        engine::GameObject* list = layout->gameObject();
        list->SetActive(false);
        list->SetActive(true);
    }
}

// Notification permission can be changed in the system settings while the app is in the
// background, so the reminder row is checked again. The other rows keep the visibility Show gave
// them.
void SettingsPopup::OnApplicationResumed() {
    ::Show(_rows._reminderButton, OnboardingSave::isTutorialCompleted() && NotificationsAllowed());
    Relayout();
}

// Swaps the two rows without asking the conditions of UpdateVisibility again. The background keeps
// its height, since neither row counts as tall.
void SettingsPopup::ConnectedToFacebook() {
    ::Show(_rows._facebookLogoutButton, true);
    ::Show(_rows._facebookLoginButton, false);
    Relayout();
}

void SettingsPopup::LoggedOutOfFacebook() {
    ::Show(_rows._facebookLogoutButton, false);
    ::Show(_rows._facebookLoginButton, true);
    Relayout();
}

// Walks the layout's children, which also include dividers, and counts those that are active
// themselves and carry a SettingsButton. Without a layout the count is 0. Show and Hide must both
// use this method, or their amounts could not be compared.
int32_t SettingsPopup::GetAmountOfButtons() const {
    const UI::Generic::Layout::VerticalLayout* layout = _layout.get();
    if (!layout) return 0;
    int32_t count = 0;
    const engine::Transform* list = layout->transform();
    for (int32_t i = 0; i < list->childCount(); ++i) {
        const engine::GameObject* row = list->GetChild(i)->gameObject();
        if (row->activeSelf() && row->GetComponent<SettingsButton>()) ++count;
    }
    return count;
}
