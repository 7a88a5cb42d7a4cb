/*
 * Picks the login service that fits the device and runs its login and logout as coroutines. The
 * constructor makes the first choice from a Device snapshot; each login then checks the platform
 * last attempted in the user's save and swaps the service if it differs. SetService installs a
 * service and forwards its cancel event, so subscribers of NativeLogin need not know which service
 * is in use. Login and logout both go through Drive, which holds its own reference to the service
 * it runs.
 */
#include "backend/auth/NativeLogin.h"

#include "backend/auth/AppleLogin.h"
#include "backend/auth/GameCenterLogin.h"
#include "backend/auth/GoogleLogin.h"
#include "backend/auth/signin/GameCenterPlugin.h"
#include "backend/auth/signin/GoogleSignInPlugin.h"
#include "backend/auth/signin/SignInWithApplePlugin.h"
#include "engine/loop/Debug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/save/facades/UserSave.h"

#include <boost/describe/enum_to_string.hpp>

#include <utility>

namespace Tessal::Common::Backend::Authentication {

using Utility::CoroutineUtil;

namespace {

struct Makers {
    std::map<CloudSaveAuthPlatform, NativeLogin::ServiceMaker> services;
};

// Built on the first call, so setting a maker does not depend on the order in which other statics
// are initialised.
Makers& M() {
    static Makers makers;
    return makers;
}

} // namespace

// Ignores both flags: the simulated login succeeds after the delay even when neither silent
// sign-in nor a prompt is allowed.
engine::Routine EditorLogin::Login(bool, bool) {
    co_yield engine::WaitForSeconds{SIMULATED_LOGIN_TIME};
    m_isLoggedIn = true;
}

engine::Routine EditorLogin::Logout() {
    co_yield engine::WaitForSeconds{SIMULATED_LOGOUT_TIME};
    m_isLoggedIn = false;
}

// The platform is tested before the editor flag, which counts only when the platform is neither
// iPhone nor Android. On an iPhone compatible with Apple sign-in the last attempt decides: None or
// GameCenter gives Game Center, Apple gives Apple, and another value such as Google gives None, so
// the constructor creates no service. Without that compatibility the choice is Game Center
// whatever was attempted last.
CloudSaveAuthPlatform NativeLogin::ChooseService(const Device& device) {
    switch (device.platform) {
    case engine::RuntimePlatform::IPhonePlayer:
        if (!device.appleSignInCompatible) return CloudSaveAuthPlatform::GameCenter;
        switch (device.lastAttempted) {
        case CloudSaveAuthPlatform::None:
        case CloudSaveAuthPlatform::GameCenter:
            return CloudSaveAuthPlatform::GameCenter;
        case CloudSaveAuthPlatform::Apple:
            return CloudSaveAuthPlatform::Apple;
        default:
            return CloudSaveAuthPlatform::None;
        }
    case engine::RuntimePlatform::Android:
        return CloudSaveAuthPlatform::Google;
    default:
        return device.editor ? CloudSaveAuthPlatform::Editor : CloudSaveAuthPlatform::None;
    }
}

NativeLogin::Device NativeLogin::CurrentDevice() {
    Device device;
    device.platform = engine::Application::platform();
    device.editor = engine::Application::isEditor();
    device.appleSignInCompatible = Plugins::SignIn::SignInWithApplePlugin::IsCompatible();
    device.lastAttempted = UserSave::lastAttemptedCloudSavePlatform();
    return device;
}

void NativeLogin::SetServiceMakerForTests(CloudSaveAuthPlatform platform, ServiceMaker maker) {
    // An empty maker removes the entry, so CreateService goes back to the built-in service for
    // that platform.
    if (maker)
        M().services[platform] = std::move(maker);
    else
        M().services.erase(platform);
}

void NativeLogin::ResetServiceMakersForTests() {
    M() = Makers{};
}

// May return null, which callers must accept. Editor and unknown platforms are settled before the
// makers are looked up, so a maker set for them is not used. For the other three a maker comes
// before the plugin's isSupported test, which lets a test supply a service where the plugin does
// not run.
std::shared_ptr<ILoginService> NativeLogin::CreateService(CloudSaveAuthPlatform platform) {
    if (platform == CloudSaveAuthPlatform::Editor) return std::make_shared<EditorLogin>();
    if (platform != CloudSaveAuthPlatform::Google && platform != CloudSaveAuthPlatform::GameCenter &&
        platform != CloudSaveAuthPlatform::Apple) {
        LogError(std::string("Attempting to authenticate with an unknown platform: ") +
                 boost::describe::enum_to_string(platform, "?"));
        return nullptr;
    }
    auto found = M().services.find(platform);
    if (found != M().services.end()) return found->second();
    if (platform == CloudSaveAuthPlatform::Google && Plugins::SignIn::GoogleSignInPlugin::isSupported())
        return std::make_shared<GoogleLogin>();
    if (platform == CloudSaveAuthPlatform::GameCenter && Plugins::SignIn::GameCenterPlugin::isSupported())
        return std::make_shared<GameCenterLogin>();
    if (platform == CloudSaveAuthPlatform::Apple && Plugins::SignIn::SignInWithApplePlugin::isSupported())
        return std::make_shared<AppleLogin>();
    LogError(std::string("No login service is installed for ") + boost::describe::enum_to_string(platform, "?"));
    return nullptr;
}

NativeLogin::NativeLogin(const Device& device) : m_platform(device.platform) {
    CloudSaveAuthPlatform chosen = ChooseService(device);
    if (chosen != CloudSaveAuthPlatform::None) SetService(CreateService(chosen));
}

void NativeLogin::SetService(std::shared_ptr<ILoginService> service) {
    // The old subscription is given up before the old service, because the event it belongs to is
    // owned by that service and may go with it.
    m_canceled = {};
    m_service = std::move(service);
    if (m_service) m_canceled = m_service->userCanceledLogin().Subscribe([this] { userCanceledLogin.Invoke(); });
}

std::string NativeLogin::displayName() const {
    // Must come first, since the lines below use m_service without a null check.
    if (!isLoggedIn()) return "";
    if (m_platform == engine::RuntimePlatform::IPhonePlayer &&
        m_service->platformName() == CloudSaveAuthPlatform::GameCenter)
        return m_service->alias();
    return m_service->displayName();
}

engine::RoutineHandle NativeLogin::LoginAsync(bool allowSilentSignIn, bool allowSignInPrompt) {
    return CoroutineUtil::StartCoroutine(LoginRoutine(allowSilentSignIn, allowSignInPrompt));
}

engine::RoutineHandle NativeLogin::LogoutAsync() {
    return CoroutineUtil::StartCoroutine(LogoutRoutine());
}

// Not a coroutine itself: the check and the swap happen during the LoginAsync call, and only the
// routine returned by Drive is run later. For example, with Game Center in use and Apple attempted
// last, the service is replaced by an Apple one first; with None recorded the current service
// stays. If CreateService fails, m_service becomes null and Drive gets no service.
engine::Routine NativeLogin::LoginRoutine(bool allowSilentSignIn, bool allowSignInPrompt) {
    if (!m_service) {
        LogError("NativeLogin is not initialized when attempting to login.");
    } else {
        CloudSaveAuthPlatform last = UserSave::lastAttemptedCloudSavePlatform();
        if (last != CloudSaveAuthPlatform::None && last != m_service->platformName()) SetService(CreateService(last));
    }
    // The routine keeps the service alive while it runs, even if a later login replaces it.
    return Drive(m_service, true, allowSilentSignIn, allowSignInPrompt);
}

engine::Routine NativeLogin::LogoutRoutine() {
    // Logs out of the service in use now, without looking at the last attempted platform; the two
    // sign-in flags have no effect on a logout.
    return Drive(m_service, false, false, false);
}

// The service is taken by value, so the coroutine owns a reference across its suspensions. With a
// null service it waits one frame and ends, so a caller waiting for the routine still gets its
// end.
engine::Routine NativeLogin::Drive(std::shared_ptr<ILoginService> service, bool login, bool allowSilentSignIn,
                                   bool allowSignInPrompt) {
    if (!service) {
        co_yield engine::NextFrame{};
        co_return;
    }
    engine::Routine inner = login ? service->Login(allowSilentSignIn, allowSignInPrompt) : service->Logout();
    co_yield std::move(inner);
}

void NativeLogin::LogError(std::string_view message) {
    engine::Debug::LogError("[NativeLogin] " + std::string(message));
}

} // namespace Tessal::Common::Backend::Authentication
