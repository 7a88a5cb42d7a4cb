#pragma once
#include "backend/auth/NativeLogin.h"
#include "backend/auth/TessalAuth.h"
#include "backend/records/CloudSaveAuthPlatform.h"
#include "engine/loop/Routine.h"
#include "foundation/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game's one entry to sign-in: signs the player in on the phone platform, then
// authenticates the backend account with the platform accounts; when the service
// says the platform account belongs to another backend account, the stored login
// is dropped and the login tried once more. Not on Kindle devices. The backend login
// platforms (Google, Game Center, Sign in with Apple) are offered where their sign-in
// plugin runs. One shared instance; main thread.
namespace Tessal::Common::Backend::Authentication {

class Auth {
public:
    static constexpr const char* ONLINESETTINGS_AUTH_URL_KEY = "tessalauth_url";
    static constexpr bool ALLOW_ANONYMOUS_IN_EDITOR = true;
    static constexpr int32_t LOGIN_VERSION = 1;

    // A backend login platform and when it is offered.
    struct PlatformOption {
        std::string name; // "Google", "GameCenter", "SignInWithApple"
        CloudSaveAuthPlatform platform = CloudSaveAuthPlatform::None;
        std::function<bool()> isSupported;
        std::function<std::shared_ptr<ITessalAuthPlatform>()> make;
    };

    static Auth& instance();

    static std::string tessalTag();
    static bool isAuthorized();
    static bool isInitialized();
    static bool isLoggedIn();
    static const std::shared_ptr<TessalAuth>& tessalAuth() { return instance().m_tessalAuth; }
    static std::string displayName();
    static Connection SubscribeAuthenticated(std::function<void()> handler) {
        return instance().authenticatedEvent.Subscribe(std::move(handler));
    }

    static bool IsSupported();
    // An empty handle when not supported.
    static engine::RoutineHandle Init(bool userActivated);
    static engine::RoutineHandle SignOut();
    static void Reset();
    static void CreateTessalAuth();
    static void DeleteTessalAuthDebug();

    // The flags the sign-in routine starts the native login with.
    struct SignInFlags {
        bool allowSilentSignIn = false;
        bool allowSignInPrompt = false;
    };
    static SignInFlags Flags(bool userActivated);

    // Replaces the built-in option of the same name (offered in the order Google, Game
    // Center, Apple).
    static void SetPlatformOptionForTests(PlatformOption option);
    // Restores the built-in options, drops the native login and the backend client,
    // keeping the stored login.
    static void ResetForTests();

    bool allowAnonymous() const { return engine::Application::isEditor() && ALLOW_ANONYMOUS_IN_EDITOR; }
    const std::vector<std::string>& associatedPlatforms() const { return m_tessalAuthAssociatedPlatforms; }
    NativeLogin* native() const { return m_native.get(); }

    Event<> authenticatedEvent;

private:
    Auth();
    static std::vector<PlatformOption> BuiltInPlatformOptions();
    static engine::Routine SignInRoutine(bool allowSilentSignIn, bool allowSignInPrompt);
    struct Outcome;
    static engine::Routine AuthenticateOnce(std::shared_ptr<TessalAuth> auth, std::shared_ptr<Outcome> outcome);
    static bool IsAccountMismatch(const std::optional<Error>& error);
    void CreateTessalAuthInternal();
    void AddAuthPlatform();
    static void LogError(std::string_view message);

    std::unique_ptr<NativeLogin> m_native;
    std::shared_ptr<TessalAuth> m_tessalAuth;
    std::vector<std::string> m_tessalAuthAssociatedPlatforms;
    std::vector<PlatformOption> m_options;
    Connection m_canceled;
    bool m_toldNoAddress = false; // that the build has no account service address
};

} // namespace Tessal::Common::Backend::Authentication
