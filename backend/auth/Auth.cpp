/*
 * Joins two logins kept in one shared instance: the platform's native login and the account
 * client. Init() starts SignInRoutine(), which logs in natively, creates the client if there is
 * none and then authenticates it, with a second attempt when the stored account does not match.
 * Queries about the login need both objects and answer false or empty without them. Which
 * platforms the client gets depends on the one the player last tried, as saved in UserSave.
 */
#include "backend/auth/Auth.h"

#include "backend/auth/GameCenterTessalAuthPlatform.h"
#include "backend/auth/GoogleTessalAuthPlatform.h"
#include "backend/auth/PrivateFileStorage.h"
#include "backend/auth/SignInWithAppleTessalAuthPlatform.h"
#include "backend/auth/TessalAuthError.h"
#include "backend/auth/signin/GameCenterPlugin.h"
#include "backend/auth/signin/GoogleSignInPlugin.h"
#include "backend/auth/signin/SignInWithApplePlugin.h"
#include "backend/hooks/AuthServiceSettings.h"
#include "backend/hooks/DeviceQueries.h"
#include "engine/loop/Debug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/serialization/TessalSerializer.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Tessal::Common::Backend::Authentication {

using Utility::CoroutineUtil;

using Plugins::DeviceUtility::DeviceUtility;

// What one authentication attempt reported, written by the callback and read by the waiting
// routine.
struct Auth::Outcome {
    bool done = false;
    bool success = false;
    std::optional<Error> error;
};

namespace {

// Google first, then Game Center, then Apple.
int Rank(CloudSaveAuthPlatform platform) {
    switch (platform) {
    case CloudSaveAuthPlatform::Google:
        return 0;
    case CloudSaveAuthPlatform::GameCenter:
        return 1;
    case CloudSaveAuthPlatform::Apple:
        return 2;
    default:
        // Any other platform sorts last.
        return 3;
    }
}

// Apple is offered only when the player last tried Apple; the others also when
// nothing was tried yet.
bool Offered(CloudSaveAuthPlatform platform, CloudSaveAuthPlatform last) {
    // With None saved, Google and Game Center are offered but not Apple; with Google saved, only
    // Google; with Apple saved, only Apple.
    if (platform == CloudSaveAuthPlatform::Apple) return last == CloudSaveAuthPlatform::Apple;
    return last == platform || last == CloudSaveAuthPlatform::None;
}

} // namespace

Auth::Auth() : m_options(BuiltInPlatformOptions()) {}

// Listed in the order of Rank(). Each entry carries a factory, so a platform object is made only
// once AddAuthPlatform() has picked it.
std::vector<Auth::PlatformOption> Auth::BuiltInPlatformOptions() {
    namespace SignIn = Plugins::SignIn;
    return {
        {GoogleTessalAuthPlatform::NAME, CloudSaveAuthPlatform::Google,
         [] { return SignIn::GoogleSignInPlugin::isSupported(); },
         [] { return std::make_shared<GoogleTessalAuthPlatform>(); }},
        {GameCenterTessalAuthPlatform::NAME, CloudSaveAuthPlatform::GameCenter,
         [] { return SignIn::GameCenterPlugin::isSupported(); },
         [] { return std::make_shared<GameCenterTessalAuthPlatform>(); }},
        {SignInWithAppleTessalAuthPlatform::NAME, CloudSaveAuthPlatform::Apple,
         [] { return SignIn::SignInWithApplePlugin::isSupported(); },
         [] { return std::make_shared<SignInWithAppleTessalAuthPlatform>(); }},
    };
}

Auth& Auth::instance() {
    static Auth shared;
    return shared;
}

std::string Auth::tessalTag() {
    return isAuthorized() ? instance().m_tessalAuth->tessalTag() : std::string();
}

bool Auth::isAuthorized() {
    // The order matters: m_tessalAuth is null before the client is created and again after
    // Reset().
    return isInitialized() && instance().m_tessalAuth->state() == TessalAuthState::Authorized;
}

bool Auth::isInitialized() {
    return instance().m_tessalAuth && instance().m_native;
}

bool Auth::isLoggedIn() {
    return isInitialized() && instance().m_native->isLoggedIn();
}

std::string Auth::displayName() {
    return isInitialized() ? instance().m_native->displayName() : std::string();
}

bool Auth::IsSupported() {
    return engine::Application::flavour() != engine::DeviceFlavour::Kindle && !DeviceUtility::isKindleDevice();
}

Auth::SignInFlags Auth::Flags(bool userActivated) {
    SignInFlags flags;
    flags.allowSilentSignIn = !userActivated;
    // A player's own request always allows the prompt. An automatic start allows it only if cloud
    // save was not opted out of, no cancel is stored for this LOGIN_VERSION and Apple was not the
    // last platform tried. A new LOGIN_VERSION therefore lets players who cancelled earlier be
    // asked again.
    flags.allowSignInPrompt =
        userActivated ||
        (!PreferencesSave::cloudSaveOptedOut() && UserSave::nativeLoginCanceledVersion() != LOGIN_VERSION &&
         UserSave::lastAttemptedCloudSavePlatform() != CloudSaveAuthPlatform::Apple);
    return flags;
}

engine::RoutineHandle Auth::Init(bool userActivated) {
    if (!IsSupported()) return {};
    SignInFlags flags = Flags(userActivated);
    return CoroutineUtil::StartCoroutine(SignInRoutine(flags.allowSilentSignIn, flags.allowSignInPrompt));
}

engine::Routine Auth::SignInRoutine(bool allowSilentSignIn, bool allowSignInPrompt) {
    Auth& self = instance();
    // The native login is made once and kept between sign-ins. A cancel stores LOGIN_VERSION,
    // which Flags() reads to hold back later automatic prompts.
    if (!self.m_native) {
        self.m_native = std::make_unique<NativeLogin>();
        self.m_canceled =
            self.m_native->userCanceledLogin.Subscribe([] { UserSave::SetNativeLoginCanceledVersion(LOGIN_VERSION); });
    }
    self.AddAuthPlatform();
    co_yield self.m_native->LoginAsync(allowSilentSignIn, allowSignInPrompt);

    self.CreateTessalAuthInternal();
    // This copy keeps the client alive across the yields below, even if Reset() clears the member
    // meanwhile.
    std::shared_ptr<TessalAuth> auth = self.m_tessalAuth;
    if (!auth) co_return;
    if (!self.m_native || !self.m_native->isLoggedIn()) {
        auth->Reset();
        co_return;
    }

    auto outcome = std::make_shared<Outcome>();
    engine::Routine first = AuthenticateOnce(auth, outcome);
    co_yield std::move(first);
    // Any other error ends the sign-in without a second attempt.
    if (!outcome->success && IsAccountMismatch(outcome->error)) {
        // The stored login belongs to another account than the signed-in platform
        // account: log in with the platform credentials alone, once.
        auth->Reset();
        engine::Routine retry = AuthenticateOnce(auth, outcome);
        co_yield std::move(retry);
    }
    // Raised once, whichever of the two attempts succeeded.
    if (outcome->success) self.authenticatedEvent.Invoke();
}

// Turns the callback into something a routine can wait for. The outcome is cleared first: with
// `done` still true from the first attempt, the wait of the second would end at once.
engine::Routine Auth::AuthenticateOnce(std::shared_ptr<TessalAuth> auth, std::shared_ptr<Outcome> outcome) {
    *outcome = Outcome{};
    Outcome* result = outcome.get();
    auth->AuthenticateAsync([outcome](bool success, const std::optional<Error>& error) {
        outcome->done = true;
        outcome->success = success;
        outcome->error = error;
    });
    // The bare pointer stays valid because the suspended coroutine holds `outcome` itself. The
    // callback has its own shared copy, as it may come after the routine is gone.
    engine::WaitUntil finished{[result] { return result->done; }};
    co_yield std::move(finished);
}

bool Auth::IsAccountMismatch(const std::optional<Error>& error) {
    if (!error) return false;
    // Only these Game Center and Google errors bring on the second attempt.
    switch (TessalAuthErrorExtensions::GetTessalAuthError(*error)) {
    case TessalAuthError::GameCenterAccountAlreadyUsed:
    case TessalAuthError::GameCenterAccountMismatch:
    case TessalAuthError::GoogleAccountAlreadyUsed:
    case TessalAuthError::GoogleAccountMismatch:
        return true;
    default:
        return false;
    }
}

engine::RoutineHandle Auth::SignOut() {
    // The lambda is gone once SignOut() returns, while its coroutine may still run. It must
    // therefore capture nothing, and fetches the instance inside.
    auto routine = []() -> engine::Routine {
        Auth& self = instance();
        if (!self.m_native) co_return;
        engine::Routine logout = self.m_native->LogoutRoutine();
        co_yield std::move(logout);
    };
    return CoroutineUtil::StartCoroutine(routine());
}

// Lets go of the account client but leaves the native login alone. Unless anonymous accounts are
// allowed, the platforms added here are removed and the client is reset first.
void Auth::Reset() {
    Auth& self = instance();
    if (!self.m_tessalAuth) return;
    if (!self.allowAnonymous()) {
        for (const std::string& name : self.m_tessalAuthAssociatedPlatforms)
            if (self.m_tessalAuth->HasPlatform(name)) self.m_tessalAuth->RemovePlatform(name);
        self.m_tessalAuthAssociatedPlatforms.clear();
        self.m_tessalAuth->Reset();
    }
    self.m_tessalAuth = nullptr;
}

void Auth::CreateTessalAuth() {
    if (IsSupported()) instance().CreateTessalAuthInternal();
}

// Does nothing when a client exists. Without an address or after an exception m_tessalAuth stays
// null, so callers must test it, as SignInRoutine() does.
void Auth::CreateTessalAuthInternal() {
    if (m_tessalAuth) return;
    try {
        auto serializer = std::make_shared<Serialization::TessalSerializer>();
        auto storage = std::make_shared<PrivateFileStorage>(DeviceQueries::GetUserDataPath(), serializer);
        // The built-in addresses are deployment values of the build, read by start-up.
        std::string base = AuthServiceSettings::AuthBaseAddress();
        if (base.empty()) {
            // A build made without the service, not a fault; the save asks again at each
            // record it recovers, so it is told once.
            if (!m_toldNoAddress)
                engine::Debug::Log("[Auth] No account client: this build has no account service address");
            m_toldNoAddress = true;
            return;
        }
        m_tessalAuth = TessalAuth::Create(HTTP::Uri(base), storage, allowAnonymous(), serializer);
    } catch (const std::exception& e) {
        // A bad address or a missing user-data folder leaves the player signed out
        // instead of ending the sign-in routine with an exception.
        LogError(std::string("Could not create the account client: ") + e.what());
        return;
    }
    AddAuthPlatform();
}

void Auth::AddAuthPlatform() {
    if (!m_tessalAuth) {
        LogError("Tessal Auth needs to be instantiated before platforms can be added");
        return;
    }
    CloudSaveAuthPlatform last = UserSave::lastAttemptedCloudSavePlatform();
    for (const PlatformOption& option : m_options) {
        // An option with no support check counts as unsupported.
        if (!Offered(option.platform, last) || !option.isSupported || !option.isSupported()) continue;
        // Makes repeated calls harmless: a platform the client already has is neither made nor
        // listed again.
        if (m_tessalAuth->HasPlatform(option.name)) continue;
        std::shared_ptr<ITessalAuthPlatform> platform = option.make ? option.make() : nullptr;
        if (!platform) continue;
        m_tessalAuth->AddPlatform(std::move(platform));
        // Reset() goes by this list to remove the platforms.
        m_tessalAuthAssociatedPlatforms.push_back(option.name);
    }
}

void Auth::SetPlatformOptionForTests(PlatformOption option) {
    std::vector<PlatformOption>& options = instance().m_options;
    std::erase_if(options, [&](const PlatformOption& o) { return o.name == option.name; });
    options.push_back(std::move(option));
    // The new option was put at the end, so without sorting a replaced Google entry would come
    // after Apple. Equal ranks keep their order.
    std::stable_sort(options.begin(), options.end(), [](const PlatformOption& a, const PlatformOption& b) {
        return Rank(a.platform) < Rank(b.platform);
    });
}

void Auth::DeleteTessalAuthDebug() {
    if (!AuthServiceSettings::debugEnabled()) {
        LogError("DEBUG is not enabled - you cannot delete files with current project settings!");
        return;
    }
    try {
        // Opens its own storage on the user-data folder, so the stored login can be deleted
        // without an account client.
        PrivateFileStorage storage(DeviceQueries::GetUserDataPath(),
                                   std::make_shared<Serialization::TessalSerializer>());
        if (storage.ItemExists(TessalAuth::STORAGE_KEY)) storage.Delete(TessalAuth::STORAGE_KEY);
    } catch (const std::exception& e) {
        LogError(std::string("Could not delete the stored login: ") + e.what());
    }
}

void Auth::ResetForTests() {
    Auth& self = instance();
    // The subscription is dropped while the login it listens to still exists.
    self.m_canceled = {};
    self.m_native.reset();
    self.m_tessalAuth.reset();
    self.m_tessalAuthAssociatedPlatforms.clear();
    self.m_options = BuiltInPlatformOptions();
    self.m_toldNoAddress = false;
}

void Auth::LogError(std::string_view message) {
    engine::Debug::LogError("[Auth] " + std::string(message));
}

} // namespace Tessal::Common::Backend::Authentication
