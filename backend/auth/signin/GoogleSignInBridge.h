#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The platform side of Google sign-in. A bridge serves one request of each kind at a
// time (later ones wait their turn) and completes every request: with the native
// side's answer, or with an error when the native side refuses to start, the
// connection is suspended, or no answer comes within REQUEST_TIMEOUT seconds of
// real time (an interactive sign-in waits for the player as long as it takes). Answers are messages to the bridge's
// hidden object. Main thread.
namespace Tessal::Common::Plugins::SignIn {

struct GoogleSignInErrorCode {
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t SERVICE_MISSING = 1;
    static constexpr int32_t SERVICE_VERSION_UPDATE_REQUIRED = 2;
    static constexpr int32_t SERVICE_DISABLED = 3;
    static constexpr int32_t SIGN_IN_REQUIRED = 4;
    static constexpr int32_t INVALID_ACCOUNT = 5;
    static constexpr int32_t RESOLUTION_REQUIRED = 6;
    static constexpr int32_t NETWORK_ERROR = 7;
    static constexpr int32_t INTERNAL_ERROR = 8;
    static constexpr int32_t SERVICE_INVALID = 9;
    static constexpr int32_t DEVELOPER_ERROR = 10;
    static constexpr int32_t LICENSE_CHECK_FAILED = 11;
    static constexpr int32_t CANCELED = 13;
    static constexpr int32_t TIMEOUT = 14;
    static constexpr int32_t INTERRUPTED = 15;
    static constexpr int32_t API_UNAVAILABLE = 16;
    static constexpr int32_t SIGN_IN_FAILED = 17;
    static constexpr int32_t SERVICE_UPDATING = 18;
    static constexpr int32_t SERVICE_MISSING_PERMISSION = 19;
    static constexpr int32_t RESTRICTED_PROFILE = 20;
    static constexpr int32_t DRIVE_EXTERNAL_STORAGE_REQUIRED = 1500;
    static constexpr int32_t SIGN_IN_CANCELLED = 12501;
};

struct GoogleSignInConnectionSuspendedCause {
    static constexpr int32_t CAUSE_SERVICE_DISCONNECTED = 1;
    static constexpr int32_t CAUSE_NETWORK_LOST = 2;
};

struct GoogleProfile {
    std::string displayName;
    std::string photoUrl;
    std::string serverAuthCode;
    std::string userId;
    friend bool operator==(const GoogleProfile&, const GoogleProfile&) = default;
};

class GoogleSignInNotSupportedException : public std::runtime_error {
public:
    explicit GoogleSignInNotSupportedException(const std::string& message) : std::runtime_error(message) {}
};

// One request a bridge serves; a request ended without an answer is canceled and
// carries the reason as its result's error.
template <class T>
struct GoogleSignInBridgeRequest {
    bool done = false;
    bool canceled = false;
    std::optional<T> result;
};

struct GoogleConnectResult {
    std::string errorMessage;
    int32_t errorCode = 0;
};
struct GoogleSignInResult {
    std::optional<GoogleProfile> profile;
    std::string errorMessage;
    int32_t errorCode = 0;
};
struct GoogleSignOutResult {
    int32_t errorCode = 0;
    std::string errorMessage;
};

class IGoogleSignInBridge {
public:
    virtual ~IGoogleSignInBridge() = default;
    virtual bool IsConnected() = 0;
    virtual engine::RoutineHandle Connect(std::shared_ptr<GoogleSignInBridgeRequest<GoogleConnectResult>> request) = 0;
    virtual engine::RoutineHandle SignIn(std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignInResult>> request,
                                         bool silent) = 0;
    virtual engine::RoutineHandle SignOut(std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignOutResult>> request) = 0;
    virtual void Dispose() = 0;
};

class GoogleSignInBridge : public engine::Behaviour, public IGoogleSignInBridge {
public:
    static constexpr float REQUEST_TIMEOUT = 30.0f;

    bool IsConnected() override;
    engine::RoutineHandle Connect(std::shared_ptr<GoogleSignInBridgeRequest<GoogleConnectResult>> request) override;
    engine::RoutineHandle SignIn(std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignInResult>> request,
                                 bool silent) override;
    engine::RoutineHandle SignOut(std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignOutResult>> request) override;
    void Dispose() override;

    // The native messages, by method name.
    void OnGoogleConnected(const std::string& message);
    void OnGoogleConnectionSuspended(const std::string& message);
    void OnGoogleConnectionFailed(const std::string& message);
    void OnGoogleSignInResultReceived(const std::string& message);
    void OnGoogleSignedOut(const std::string& message);

    // A sign-in payload as a result: none when there is no payload; no profile when
    // it has none or its four texts are all empty.
    static std::optional<GoogleSignInResult> ParseSignInResult(const std::string& message);

protected:
    // Listens for the native messages under the bridge object's name.
    void Listen();
    virtual bool PluginIsConnected() = 0;
    virtual void PluginConnect() = 0;
    virtual bool PluginSignIn(bool silent) = 0;
    virtual bool PluginSignOut() = 0;

private:
    struct Pending;
    static engine::Routine ConnectRoutine(GoogleSignInBridge* self, std::shared_ptr<Pending> pending,
                                          std::shared_ptr<GoogleSignInBridgeRequest<GoogleConnectResult>> request);
    static engine::Routine SignInRoutine(GoogleSignInBridge* self, std::shared_ptr<Pending> pending,
                                         std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignInResult>> request,
                                         bool silent);
    static engine::Routine SignOutRoutine(GoogleSignInBridge* self, std::shared_ptr<Pending> pending,
                                          std::shared_ptr<GoogleSignInBridgeRequest<GoogleSignOutResult>> request);

    // Shared so the component stays copyable.
    std::shared_ptr<Pending> m_pending;
    std::shared_ptr<std::vector<engine::Connection>> m_receivers;
};

// Over the Java class com.tessal.google.GoogleSignInPlugin.
class AndroidGoogleSignInBridge : public GoogleSignInBridge {
public:
    static constexpr const char* JAVA_CLASS = "com.tessal.google.GoogleSignInPlugin";
    static bool IsSupported();
    // Throws GoogleSignInNotSupportedException when the Java side does not start.
    static AndroidGoogleSignInBridge* Create();

protected:
    bool PluginIsConnected() override;
    void PluginConnect() override;
    bool PluginSignIn(bool silent) override;
    bool PluginSignOut() override;

private:
    bool CallFlag(const char* method);
    engine::NativeObject m_plugin;
};

// The development stand-in: answers after `latency` seconds of real time through the
// same messages. A silent sign-in before an interactive one is "Sign in required".
class SimulatedGoogleSignInBridge : public GoogleSignInBridge {
public:
    static constexpr const char* PHOTO_URL_FORMAT = "https://pictures.invalid/{0}/photo.png";
    static bool IsSupported() { return true; }
    static SimulatedGoogleSignInBridge* Create();

    std::string userId = "10101010";
    std::string displayName = "Robin Example";
    int32_t signInError = 0;
    std::string signInErrorMessage;
    float latency = 0.1f;

protected:
    bool PluginIsConnected() override { return m_connected; }
    void PluginConnect() override;
    bool PluginSignIn(bool silent) override;
    bool PluginSignOut() override;

private:
    static engine::Routine SendLater(std::string objectName, float delay, std::string method, std::string text);
    bool m_connected = false;
    bool m_signedIn = false;
};

struct GoogleSignInBridgeFactory {
    // Android with the Java class present.
    static bool isPlatformSupported();
    // Throws GoogleSignInNotSupportedException elsewhere.
    static IGoogleSignInBridge* Create();
};

} // namespace Tessal::Common::Plugins::SignIn
