#pragma once
#include "backend/auth/signin/GoogleSignInBridge.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Google sign-in: signs the player in (silently or with the platform's prompt) and
// out over the platform bridge, and holds the signed-in profile. Every request is
// completed: a connect that finds the connection already there goes on to sign in;
// a suspended connection, a refused start or no answer in time is an error code.
// Main thread.
namespace Tessal::Common::Plugins::SignIn {

struct GoogleSignInPluginRequest {
    bool silent = false;
    int32_t errorCode = -1; // set when done; 0 is success
    std::string errorMessage;
    std::optional<GoogleProfile> profile;
    bool done = false;
};

class GoogleSignInPlugin {
public:
    static constexpr const char* JAVA_CLASS = AndroidGoogleSignInBridge::JAVA_CLASS;
    static constexpr int32_t SIGN_IN_CANCELLED = GoogleSignInErrorCode::SIGN_IN_CANCELLED;
    static constexpr int32_t SIGN_IN_REQUIRED = GoogleSignInErrorCode::SIGN_IN_REQUIRED;
    static constexpr int32_t SIGN_IN_FAILED = GoogleSignInErrorCode::SIGN_IN_FAILED;
    static constexpr int32_t INTERNAL_ERROR = GoogleSignInErrorCode::INTERNAL_ERROR;

    using Request = std::shared_ptr<GoogleSignInPluginRequest>;
    using CompleteHandler = std::function<void(const Request&)>;

    static bool isSupported();
    // Creates the plugin once, with the platform's bridge (or the given one); logs and
    // makes none when the platform bridge cannot start.
    static void Init();
    static void Init(IGoogleSignInBridge* bridge);
    static bool isInitialized() { return instance() != nullptr; }
    // None before Init.
    static const std::shared_ptr<GoogleSignInPlugin>& instance();

    // A sign-in or sign-out routine has had its answer since the plugin was made.
    bool profileIsUpdated() const { return m_profileIsUpdated; }
    bool isSignedIn() const { return m_profile.has_value(); }
    const std::optional<GoogleProfile>& profile() const { return m_profile; }
    // (old, new) whenever the held profile changes.
    engine::Event<const std::optional<GoogleProfile>&, const std::optional<GoogleProfile>&> profileUpdated;

    // Both may be empty; onComplete runs once, just before the routine ends.
    engine::RoutineHandle SignIn(Request request, CompleteHandler onComplete);
    engine::RoutineHandle SignOut(Request request, CompleteHandler onComplete);

    // The simulated Java class of the headless game and the tests: one account that
    // an interactive sign-in signs in (or answers with `interactiveErrorCode`), and a
    // silent one finds signed in only after that. Answers arrive in the next frame;
    // with `answers` false they never come.
    struct SimulatedAccount {
        std::string userId = "google-headless-1";
        std::string displayName = "Headless Player";
        int32_t interactiveErrorCode = 0;
        bool signedIn = false;
        bool connected = false;
        bool answers = true;
        int32_t signIns = 0; // interactive and silent calls
    };
    static void RegisterSimulatedNativeClass(std::shared_ptr<SimulatedAccount> account);
    // Drops the plugin and its bridge (the native class stays registered).
    static void ResetForTests();

private:
    static engine::Routine SignInRoutine(std::shared_ptr<GoogleSignInPlugin> self, Request request,
                                         CompleteHandler onComplete);
    static engine::Routine SignOutRoutine(std::shared_ptr<GoogleSignInPlugin> self, Request request,
                                          CompleteHandler onComplete);
    // Connects when needed; false, with the request completed, on a connect failure.
    static engine::Routine EnsureConnected(std::shared_ptr<GoogleSignInPlugin> self, Request request,
                                           std::shared_ptr<bool> connected);
    void UpdateProfile(const std::optional<GoogleProfile>& profile);

    IGoogleSignInBridge* m_bridge = nullptr;
    engine::Ref<engine::Object> m_bridgeObject; // tells when the bridge is gone
    bool m_profileIsUpdated = false;
    std::optional<GoogleProfile> m_profile;
};

} // namespace Tessal::Common::Plugins::SignIn
