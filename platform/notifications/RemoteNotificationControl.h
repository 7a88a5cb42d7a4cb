#pragma once
#include <functional>
#include <optional>
#include <string>

// The push switch. It keeps the player's push choice in the saved preferences,
// gets the device's push token from the notifications bridge (registering with the
// push service first when the device has none), and remembers the last token it
// handed out in the preference store, so that its caller learns when the token
// changed and which old token to retire. Push tokens exist on the Android phone
// (not on Kindle devices); on iOS the token is empty; elsewhere, a simulated device
// included, switching push on delivers nothing. Main thread only.
class RemoteNotificationControl {
public:
    static constexpr const char* CACHED_DEVICE_TOKEN_KEY = "remote_notifications_cached_device_token";

    // `token` is the device's push token (none when a registration gave none);
    // `oldToken` the one it replaced when it differs from the token cached before.
    using RemoteNotificationsEnabledHandler =
        std::function<void(const std::optional<std::string>& token, const std::optional<std::string>& oldToken)>;

    // Switches push on and hands the token to the handler, at once or when the
    // registration ends. `soundToPlay` is not used. Does nothing at all while the
    // developer switch that disables the request is set.
    static void Enable(RemoteNotificationsEnabledHandler completionHandler, const std::string& soundToPlay);
    // Switches push off; the device stays registered and the cached token is kept.
    static void Disable();
    // The token while push is on and usable on the device, else the empty text.
    static std::string GetDeviceToken();

    // Forgets the cached token read in this process (tests).
    static void ResetForTests();

private:
    static bool PushTokensOnDevice();
    static std::optional<std::string> CacheTokenAndGetOldIfChanged(const std::optional<std::string>& token);

    static inline bool _cachedDeviceTokenLoaded = false;
    static inline std::optional<std::string> _cachedDeviceToken;
};
