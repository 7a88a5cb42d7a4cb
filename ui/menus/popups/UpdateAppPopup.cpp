/*
 * Decides when to prompt for an app update, fills the prompt with its texts and character, and
 * reports the player's answer. ShowIfNeeded passes a row of gates, ending in the version check,
 * and queues the popup. Its two flags are static, so they outlive the popup object: the buttons
 * clear the on-screen one, AllowAgainThisSession clears the session one, and both must be clear
 * before another prompt is queued.
 */
#include "ui/menus/popups/UpdateAppPopup.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/config/LocalizedOnlineSettings.h"
#include "startup/config/OnlineSettingsManager.h"
#include "storage/save/facades/OnboardingSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

using Localization::Localized;

void LogParseFailure(const std::string& left, const std::string& right) {
    engine::Debug::LogError("Failed to parse versions for comparison: " + left + " and " + right +
                            "  : a part is not a whole number");
}

} // namespace

ENGINE_REMAP_REFERENCES(UpdateAppPopup, CharacterPopup)

void UpdateAppPopup::ResetForTests() {
    _isUpdateNowOnScreen = false;
    _hasShownThisSession = false;
}

// CompareVersions answers by sign, negative when its first argument is the lower version. With
// bundle 1.2.0 and latest 1.3.0 the result is negative and the prompt is due if the OS passes;
// equal versions give 0 and nothing is due.
bool UpdateAppPopup::IsUpdateDue(const std::string& bundleVersion, const std::string& latestVersion,
                                 const std::string& osVersion, const std::optional<std::string>& minimumOsVersion) {
    // Starts as passed, so an absent minimum, or one that fails to compare, leaves the decision to
    // the bundle version alone.
    bool osPasses = true;
    if (minimumOsVersion) {
        const std::optional<int32_t> os = Utility::CompareVersions(osVersion, *minimumOsVersion);
        if (!os) {
            LogParseFailure(osVersion, *minimumOsVersion);
        } else {
            osPasses = *os >= 0;
        }
    }
    const std::optional<int32_t> bundle = Utility::CompareVersions(bundleVersion, latestVersion);
    if (!bundle) {
        LogParseFailure(bundleVersion, latestVersion);
        return false;
    }
    return osPasses && *bundle < 0;
}

void UpdateAppPopup::ShowIfNeeded() {
    UIScreenController* controller = UIScreenController::Instance();
    // These early returns leave both flags untouched, so a prompt held back by the events popup
    // can still be queued by a later call.
    if (!controller || _isUpdateNowOnScreen || controller->GetCurrentPopupName() == UIScreens::EVENTS_POPUP) return;
    if (ConfiguredGlobals::AppStoreURL().empty() || !OnboardingSave::isTutorialCompleted()) return;
    if (!Info::OnlineSettingsManager::isInitialized()) return;
    const Info::OnlineSettingsData& settings = Info::OnlineSettingsManager::data();
    // The latest version is optional and is dereferenced just below, so this check has to come
    // first.
    if (!settings.latestVersion) return;
    if (!IsUpdateDue(DeviceUtility::GetBundleVersion(), *settings.latestVersion, DeviceUtility::GetOSVersion(),
                     settings.latestVersionAndroidMinOsVersion))
        return;
    if (_hasShownThisSession) return;
    controller->QueuePopup(UIScreens::UPDATE_APP_POPUP);
    // Set at queueing rather than in Show, so a second call made before the popup appears does not
    // queue a duplicate.
    _isUpdateNowOnScreen = true;
    _hasShownThisSession = true;
}

void UpdateAppPopup::Init() {
    if (engine::ui::Label* title = _title.get()) title->SetText(Localized("UPDATE_APP_POPUP_TITLE"));
    if (engine::ui::Label* button = _buttonLabel.get()) button->SetText(Localized("UPDATE_APP_POPUP_BUTTON"));
    // Aligned after the button has its text, so the layout works with the final label.
    if (UI::Generic::Layout::Layout* layout = _buttonLayout.get()) layout->Align(false);
    if (engine::ui::Label* changes = _changeListLabel.get()) changes->SetColor(UI::ColorData::instance().midnight);
}

void UpdateAppPopup::Show() {
    SetCharacter(Characters::CharacterId::slick, engine::Vector2{41.0f, 1.0f});
    std::optional<std::string> changeLog;
    if (Info::OnlineSettingsManager::isInitialized())
        changeLog = Info::OnlineSettingsManager::localizedData().latestVersionChangelog();
    // An empty change log counts as a missing one, otherwise the label would be left blank.
    if (!changeLog || changeLog->empty()) {
        // A gap in the downloaded settings, with a text made for it: no fault of the game's
        // (the memory benchmark opens the popup on any device, listed newer version or not).
        engine::Debug::LogWarning("Showing NewVersion popup, but no changeList found in OnlineSettings");
        changeLog = Localized("UPDATE_APP_POPUP_CHANGELOG_DEFAULT");
    }
    if (engine::ui::Label* changes = _changeListLabel.get()) changes->SetText(*changeLog);
}

void UpdateAppPopup::Hide() {
    HideCharacter();
}

void UpdateAppPopup::OkClicked() {
    engine::Application::OpenURL(ConfiguredGlobals::AppStoreURL());
    CloseThisPopup();
    _isUpdateNowOnScreen = false;
    LogPopupResult(kAnalyticsName, "Ok");
}

void UpdateAppPopup::CloseClicked() {
    CloseThisPopup();
    _isUpdateNowOnScreen = false;
    LogPopupResult(kAnalyticsName, "Cancel");
}
