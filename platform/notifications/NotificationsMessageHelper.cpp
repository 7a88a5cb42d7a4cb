/*
 * Connects three Java message names to three events when the object awakes.
 */
#include "platform/notifications/NotificationsMessageHelper.h"

#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"

namespace Tessal::Common::Plugins::Notifications::Internal {

void NotificationsMessageHelper::Awake() {
    const std::string& name = gameObject()->name();
    // Builds one callback per event. The inner lambda copies the member pointer, so it stays valid
    // after Awake returns, but it also holds `this`, so the registrations are kept as members of
    // the same object.
    auto forward = [this](engine::Event<const std::string&> NotificationsMessageHelper::*event) {
        return [this, event](const std::string& text) { (this->*event).Invoke(text); };
    };
    m_onNotificationReceived = engine::NativeBridge::RegisterReceiver(
        name, kNotificationReceived, forward(&NotificationsMessageHelper::notificationReceived));
    m_onRegisterCompleted = engine::NativeBridge::RegisterReceiver(
        name, kRegisterCompleted, forward(&NotificationsMessageHelper::registerForRemoteNotificationsCompleted));
    m_onUnregisterCompleted = engine::NativeBridge::RegisterReceiver(
        name, kUnregisterCompleted, forward(&NotificationsMessageHelper::unregisterForRemoteNotificationsCompleted));
}

} // namespace Tessal::Common::Plugins::Notifications::Internal
