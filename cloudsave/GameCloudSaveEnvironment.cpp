/*
 * Answers the cloud save's questions about device, settings, account and screens by asking the
 * game's own services at the moment of the call, and carries out its requests on them. Nothing is
 * cached here, so two calls in a row can differ when a setting, the sign-in or the scene changes
 * in between. The screen methods look up the controller each time and do without it when there is
 * none: questions get false or an empty text, and requests are dropped.
 */
#include "cloudsave/GameCloudSaveEnvironment.h"

#include "backend/auth/Auth.h"
#include "backend/auth/signin/GameCenterPlugin.h"
#include "backend/auth/signin/SignInWithApplePlugin.h"
#include "backend/http/protocol/Uri.h"
#include "cloudsave/hooks/CloudSaveFrontScreen.h"
#include "cloudsave/sync/CloudServer2.h"
#include "engine/loop/Application.h"
#include "engine/native/SystemInfo.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/hooks/SocialNetwork.h"
#include "startup/config/ConfiguredGlobals.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/slideins/SlideIn.h"

namespace Cloud {

namespace {
namespace Auth = Tessal::Common::Backend::Authentication;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
} // namespace

std::string GameCloudSaveEnvironment::CloudBaseAddress() {
    const BuildConfiguration& build = BuildConfiguration::Get();
    // The tester switch is looked at first, so while it is on the remote setting has no say in the
    // address.
    if (Globals::DEBUG_TEST_CLOUD_SAVE_SERVER_ENABLED) return build.testCloudSaveUrl;
    return Info::OnlineSettings::instance().GetAllowedUrl(CloudSave::ONLINESETTINGS_CLOUD_URL_KEY, build.cloudSaveUrl);
}

bool GameCloudSaveEnvironment::isKindleDevice() {
    return DeviceUtility::isKindleDevice();
}

bool GameCloudSaveEnvironment::cloudSaveDisabledSetting() {
    // The default stands in when the remote settings hold no value for this key.
    return Info::OnlineSettings::instance().GetValue(CloudSave::CLOUD_SAVE_DISABLED_KEY,
                                                     CloudSave::CLOUD_SAVE_DISABLED_DEFAULT);
}

// Tells only that an address exists. CreateServer can still return null after a true here, for
// want of an account or because the set-up throws.
bool GameCloudSaveEnvironment::serviceConfigured() {
    return !CloudBaseAddress().empty();
}

// The caller supplies the fallback, so the interval used without a remote value is decided there
// and not here.
int32_t GameCloudSaveEnvironment::appResumeIntervalSetting(int32_t defaultValue) {
    return Info::OnlineSettings::instance().GetValue(CloudSave::CLOUD_SAVE_APP_RESUME_TIME_INTERVAL_KEY, defaultValue);
}

std::string GameCloudSaveEnvironment::bundleVersion() {
    return DeviceUtility::GetBundleVersion();
}

bool GameCloudSaveEnvironment::internetReachable() {
    // Every answer but NotReachable counts as reachable, whatever the kind of network.
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool GameCloudSaveEnvironment::isEditor() {
    return engine::Application::isEditor();
}

bool GameCloudSaveEnvironment::isIPhone() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

bool GameCloudSaveEnvironment::isAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}

bool GameCloudSaveEnvironment::signInWithAppleCompatible() {
    return Tessal::Common::Plugins::SignIn::SignInWithAppleCompatibility::IsCompatible();
}

std::string GameCloudSaveEnvironment::userDataPath() {
    return DeviceUtility::GetUserDataPath();
}

std::string GameCloudSaveEnvironment::deviceUniqueIdentifier() {
    return engine::SystemInfo::deviceUniqueIdentifier();
}

std::string GameCloudSaveEnvironment::deviceModel() {
    return engine::SystemInfo::deviceModel();
}

std::string GameCloudSaveEnvironment::saveFolder() {
    return SaveManager::GetCloudFolderFullPath();
}

std::string GameCloudSaveEnvironment::cloudFilePath() {
    return SaveManager::GetCloudFileFullPath("");
}

void GameCloudSaveEnvironment::CreateTessalAuth() {
    Auth::Auth::CreateTessalAuth();
}

bool GameCloudSaveEnvironment::authInitialized() {
    return Auth::Auth::isInitialized();
}

bool GameCloudSaveEnvironment::authAuthorized() {
    // Asks for authorization, which is a separate question from the login that nativeSignedIn
    // reports; one must not be used in place of the other.
    return Auth::Auth::isAuthorized();
}

std::string GameCloudSaveEnvironment::tessalTag() {
    return Auth::Auth::tessalTag();
}

bool GameCloudSaveEnvironment::nativeSignedIn() {
    return Auth::Auth::isLoggedIn();
}

// True when Game Center is supported, its player is not authenticated and it has no login view to
// offer. Where Game Center is not supported the answer is false, since the first test fails and
// the player is not asked for.
bool GameCloudSaveEnvironment::gameCenterSignInUnavailable() {
    using Tessal::Common::Plugins::SignIn::GameCenterPlugin;
    return GameCenterPlugin::isSupported() && !GameCenterPlugin::GetLocalPlayer().authenticated &&
           !GameCenterPlugin::hasLoginView();
}

std::string GameCloudSaveEnvironment::platformPretty() {
    return Info::OnlineSettings::GetCurrentPlatformPretty();
}

void GameCloudSaveEnvironment::OpenStorePage() {
    engine::Application::OpenURL(ConfiguredGlobals::AppStoreURL());
}

std::string GameCloudSaveEnvironment::displayName() {
    return Auth::Auth::displayName();
}

engine::RoutineHandle GameCloudSaveEnvironment::AuthInit(bool userActivated) {
    return Auth::Auth::Init(userActivated);
}

void GameCloudSaveEnvironment::AuthResetAndSignOut() {
    // The reset runs before the sign-out; keep both, as this one call stands for the two steps.
    Auth::Auth::Reset();
    Auth::Auth::SignOut();
}

// Returns null when there is no address, no account or the set-up fails, so the caller has to
// check the result before use. The account must already exist when this is called; it is not
// created here.
std::shared_ptr<ICloudServer> GameCloudSaveEnvironment::CreateServer(
    const std::shared_ptr<Tessal::Common::Serialization::TessalSerializer>& serializer) {
    // Read once, so the address tested for emptiness is the very one the server is built with,
    // even if the remote setting changes later.
    const std::string address = CloudBaseAddress();
    const std::shared_ptr<Auth::TessalAuth>& account = Auth::Auth::tessalAuth();
    if (address.empty() || !account) return nullptr;
    // Building the Uri and the server both happen inside the try, so a standard exception from
    // either, such as one about a malformed address, is logged and becomes a null result.
    try {
        return std::make_shared<Tessal::Common::Backend::Cloud::CloudServer2>(Tessal::Common::HTTP::Uri(address),
                                                                              account, serializer);
    } catch (const std::exception& e) {
        CloudSave::LogError(std::string("The cloud-save service cannot be set up: ") + e.what());
        return nullptr;
    }
}

void GameCloudSaveEnvironment::LogOutOfSocialNetwork() {
    // The logout is requested only for a player who is logged in; otherwise the call does nothing.
    if (SocialNetwork::facebookIsLoggedIn()) SocialNetwork::FacebookLogout();
}

bool GameCloudSaveEnvironment::screensExist() {
    return UIScreenController::Instance() != nullptr;
}

std::string GameCloudSaveEnvironment::topScreenName() {
    UIScreenController* screens = UIScreenController::Instance();
    return screens ? screens->GetTopScreenName() : std::string();
}

bool GameCloudSaveEnvironment::anyPopupShown() {
    UIScreenController* screens = UIScreenController::Instance();
    // An open popup is recognised by its name, so an empty name means that none is shown.
    return screens && !screens->GetCurrentPopupName().empty();
}

bool GameCloudSaveEnvironment::anyOverlayActive() {
    UIScreenController* screens = UIScreenController::Instance();
    return screens && screens->IsAnyOverlayActive();
}

bool GameCloudSaveEnvironment::runInProgress() {
    VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    // Without a game instance no run can be going on, so the answer is false and not an error.
    return game && game->IsInGame.Value();
}

void GameCloudSaveEnvironment::PushPopup(const std::string& name) {
    // Without a controller the popup is not kept for later; a caller that depends on it can ask
    // screensExist first.
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushPopup(name);
}

void GameCloudSaveEnvironment::QueueCloudSaveSlideIn(CloudSaveState state) {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    SlideIn slideIn;
    slideIn.type = SlideInType::CloudSave;
    // The slide-in carries the state given at queueing time, so a later change of the cloud save's
    // state does not alter this copy.
    slideIn.cloudSaveState = state;
    screens->QueueSlideIn(slideIn);
}

void GameCloudSaveEnvironment::ShowCloudSaveOverlay() {
    // The text is localized at each showing, so it is looked up anew every time the overlay
    // appears.
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->ShowCloudSaveOverlay(Localization::Localized("CLOUDSAVE_OVERLAY_TEXT"));
}

void GameCloudSaveEnvironment::HideCloudSaveOverlay() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->HideCloudSaveOverlay();
}

void GameCloudSaveEnvironment::HandleConflictsAfterAppResume() {
    CloudSaveFrontScreen::HandleConflictsAfterAppResume();
}

} // namespace Cloud
