/*
 * Records the push choice and brings the device's token to a handler, together with the previous
 * token when it changed. On Android, Enable takes the id the bridge already has or registers for
 * one, and compares it with a token cache kept in memory and in PlayerPrefs. Enable's second
 * parameter is ignored.
 */
#include "platform/notifications/RemoteNotificationControl.h"

#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/notifications/Notifications.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/PreferencesSave.h"

#include <utility>

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Plugins::Notifications::INotifications;
using Tessal::Common::Plugins::Notifications::Notifications;

bool OnPlayer(engine::RuntimePlatform platform) {
    return !DeviceUtility::simulatedDevice() && engine::Application::platform() == platform;
}

} // namespace

bool RemoteNotificationControl::PushTokensOnDevice() {
    return OnPlayer(engine::RuntimePlatform::Android) && !DeviceUtility::isKindleDevice();
}

void RemoteNotificationControl::Enable(RemoteNotificationsEnabledHandler completionHandler, const std::string&) {
    // With the debug switch on, nothing is saved and the handler is not called.
    if (Globals::DEBUG_DISABLE_NOTIFICATION_REQUEST) return;
    PreferencesSave::SetRemoteNotificationsEnabled(true);
    if (OnPlayer(engine::RuntimePlatform::IPhonePlayer)) {
        if (completionHandler) completionHandler(GetDeviceToken(), std::nullopt);
        return;
    }
    if (!PushTokensOnDevice()) return;
    INotifications* bridge = Notifications::instance();
    if (!bridge) {
        SDebug::LogError("[RemoteNotificationControl] No notifications bridge: push stays without a token");
        return;
    }
    std::string token = bridge->registrationId();
    // With no id yet the handler waits for the registration to end, which may bring none; with an
    // id it runs before Enable returns.
    if (token.empty()) {
        bridge->RegisterForRemoteNotifications(
            [handler = std::move(completionHandler)](const std::optional<std::string>& registrationId) {
                std::optional<std::string> old = CacheTokenAndGetOldIfChanged(registrationId);
                if (handler) handler(registrationId, old);
            });
    } else if (completionHandler) {
        // Cached just when a handler takes the result, so without one the change is still there
        // for a later call to report.
        std::optional<std::string> old = CacheTokenAndGetOldIfChanged(token);
        completionHandler(token, old);
    }
}

void RemoteNotificationControl::Disable() {
    PreferencesSave::SetRemoteNotificationsEnabled(false);
}

std::string RemoteNotificationControl::GetDeviceToken() {
    if (!PreferencesSave::remoteNotificationsEnabled() || !PushTokensOnDevice()) return {};
    INotifications* bridge = Notifications::instance();
    return bridge ? bridge->registrationId() : std::string();
}

std::optional<std::string>
RemoteNotificationControl::CacheTokenAndGetOldIfChanged(const std::optional<std::string>& token) {
    // A separate flag is needed because none is a valid loaded value: it means no key is stored.
    if (!_cachedDeviceTokenLoaded) {
        _cachedDeviceToken = engine::PlayerPrefs::HasKey(CACHED_DEVICE_TOKEN_KEY)
                                 ? std::optional(engine::PlayerPrefs::GetString(CACHED_DEVICE_TOKEN_KEY))
                                 : std::nullopt;
        _cachedDeviceTokenLoaded = true;
    }
    // With "A" cached, "B" stores "B" and returns "A"; "B" again returns none; no token then
    // deletes the key and returns "B". A first token with nothing cached also returns none.
    if (token == _cachedDeviceToken) return std::nullopt;
    std::optional<std::string> old = std::move(_cachedDeviceToken);
    if (token)
        engine::PlayerPrefs::SetString(CACHED_DEVICE_TOKEN_KEY, *token);
    else
        engine::PlayerPrefs::DeleteKey(CACHED_DEVICE_TOKEN_KEY);
    _cachedDeviceToken = token;
    return old;
}

// The stored key stays, so the next comparison reads it again.
void RemoteNotificationControl::ResetForTests() {
    _cachedDeviceTokenLoaded = false;
    _cachedDeviceToken.reset();
}
