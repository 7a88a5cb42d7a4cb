#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// Google sign-in through the phone's native bridge. A sign-in or sign-out is a call
// on the native class with a request number; the native side answers later with a
// message to "GoogleSignInPlugin" / "OnResult" holding a JSON object: "requestId",
// "errorCode" (0 on success, 12501 when the player cancelled), "errorMessage" and,
// after a sign-in, "profile" ("displayName", "photoUrl", "serverAuthCode",
// "userId"). The headless game registers a simulated native class with one account.
// Main thread.
namespace Tessal::Common::Plugins::SignIn {

struct GoogleProfile {
    std::string displayName;
    std::string photoUrl;
    std::string serverAuthCode;
    std::string userId;
};

struct GoogleSignInPluginRequest {
    bool silent = false;
    int32_t errorCode = -1; // set when done
    std::string errorMessage;
    std::optional<GoogleProfile> profile;
    bool done = false;
};

class GoogleSignInPlugin {
public:
    static constexpr const char* NATIVE_CLASS = "GoogleSignInBridge";
    static constexpr const char* RECEIVER = "GoogleSignInPlugin";
    static constexpr const char* RESULT_METHOD = "OnResult";
    static constexpr int32_t SIGN_IN_CANCELLED = 12501;
    static constexpr int32_t SIGN_IN_REQUIRED = 4;
    static constexpr int32_t INTERNAL_ERROR = 8;

    using Request = std::shared_ptr<GoogleSignInPluginRequest>;
    using CompleteHandler = std::function<void(const Request&)>;

    // A native Google sign-in class is registered.
    static bool isSupported();
    // Creates the plugin once.
    static void Init();
    // None before Init.
    static const std::shared_ptr<GoogleSignInPlugin>& instance();

    // A sign-in has finished since the plugin was made.
    bool profileIsUpdated() const { return m_profileIsUpdated; }
    bool isSignedIn() const { return m_profile.has_value(); }
    const std::optional<GoogleProfile>& profile() const { return m_profile; }

    // The routine ends once the native side has answered; onComplete (may be empty)
    // then runs with the filled request.
    engine::RoutineHandle SignIn(Request request, CompleteHandler onComplete);
    engine::RoutineHandle SignOut(Request request, CompleteHandler onComplete);

    // The simulated native side: one account that an interactive sign-in signs in
    // (or answers with `interactiveErrorCode` when that is not 0) and a silent one
    // finds signed in only after that. Answers arrive on the next frame.
    struct SimulatedAccount {
        std::string userId = "google-headless-1";
        std::string displayName = "Headless Player";
        int32_t interactiveErrorCode = 0;
        bool signedIn = false;
        int32_t signIns = 0; // interactive and silent calls
    };
    static void RegisterSimulatedNativeClass(std::shared_ptr<SimulatedAccount> account);
    // Drops the plugin (the native class stays registered).
    static void ResetForTests();

private:
    static engine::Routine Run(std::shared_ptr<GoogleSignInPlugin> self, std::string method, Request request,
                               CompleteHandler onComplete);
    void OnResult(const std::string& message);

    bool m_profileIsUpdated = false;
    std::optional<GoogleProfile> m_profile;
    int64_t m_nextRequestId = 1;
    std::map<int64_t, Request> m_pending;
    engine::Connection m_receiver;
};

} // namespace Tessal::Common::Plugins::SignIn
