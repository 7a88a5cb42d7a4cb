#pragma once
#include "engine/loop/Event.h"

#include <cstdint>
#include <memory>
#include <string>

// Game Center through the phone's native bridge (iOS only). Init asks the native side
// to authenticate the local player; each answer is a message to "GameCenterPlugin" /
// "OnAuthentication" holding a JSON object: "success", "errorCode" (2 when the
// player cancelled), "errorMessage" and "hasLoginView" (a login view waits to be
// shown). The local player is read with the native "getLocalPlayer", a JSON object
// of the record's fields. Main thread.
namespace Tessal::Common::Plugins::SignIn {

struct GameCenterPlayer {
    std::string playerID;
    std::string alias;
    std::string displayName; // the alias when no display name is set
    bool underage = false;
    bool authenticated = false;
};

class GameCenterPlugin {
public:
    static constexpr const char* NATIVE_CLASS = "GameCenterBridge";
    static constexpr const char* RECEIVER = "GameCenterPlugin";
    static constexpr const char* AUTHENTICATION_METHOD = "OnAuthentication";
    static constexpr int32_t ERROR_CANCELLED = 2;

    // iOS with a native Game Center class.
    static bool isSupported();
    // Once: listens for answers and, where supported, starts the first authentication.
    static void Init();
    // (success, error code, error text) of each authentication answer.
    static engine::Event<bool, int32_t, const std::string&>& authenticationEvent();
    static bool initialAuthenticationComplete();
    static bool hasLoginView();
    // Shows the waiting login view and clears the flag.
    static void ShowLoginView();
    // An empty record where not supported or when the native call fails.
    static GameCenterPlayer GetLocalPlayer();

    // The simulated native side: the first authentication needs the login view when
    // `needsLoginView`; showing it answers with `loginViewErrorCode` (0 signs in).
    struct SimulatedPlayer {
        std::string playerID = "G:headless-1";
        std::string alias = "HeadlessAlias";
        std::string displayName = "Headless Player";
        bool needsLoginView = true;
        int32_t loginViewErrorCode = 0;
        bool authenticated = false;
        int32_t viewsShown = 0;
    };
    static void RegisterSimulatedNativeClass(std::shared_ptr<SimulatedPlayer> player);
    static void ResetForTests();
};

} // namespace Tessal::Common::Plugins::SignIn
