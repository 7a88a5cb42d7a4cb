/*
 * Owns the process's single bridge and links it to the save. Init picks the bridge, stores it and
 * installs an adapter; the adapter looks the bridge up again on each question, so it holds no
 * pointer that a reset could leave behind.
 */
#include "platform/notifications/Notifications.h"

#include "engine/loop/Application.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/notifications/AndroidNotifications.h"
#include "platform/notifications/DummyNotifications.h"
#include "storage/Exceptions.h"
#include "storage/save/hooks/SaveNotifications.h"

namespace Tessal::Common::Plugins::Notifications {

namespace {

// The save's options read the bridge through this, whichever bridge it is.
class SaveNotificationsAdapter final : public ISaveNotifications {
public:
    bool areNotificationsEnabled() const override {
        INotifications* bridge = Notifications::instance();
        // Reads as not allowed while there is no bridge.
        return bridge && bridge->areNotificationsEnabled();
    }
};

struct NotificationsSlot {
    std::unique_ptr<INotifications> bridge;
    SaveNotificationsAdapter adapter;
};

NotificationsSlot& Slot() {
    static NotificationsSlot slot;
    return slot;
}

bool HasJavaPlugin() {
    return engine::Application::platform() == engine::RuntimePlatform::Android &&
           !DeviceUtility::DeviceUtility::simulatedDevice();
}

} // namespace

INotifications* Notifications::Init(bool receiveNotifications) {
    NotificationsSlot& slot = Slot();
    if (slot.bridge) throw Utility::InvalidOperationException();
    // Assigned before the adapter is installed: if Create throws, the slot stays empty and the
    // save gets no adapter.
    slot.bridge = HasJavaPlugin() ? Internal::AndroidNotifications::Create(receiveNotifications)
                                  : std::make_unique<DummyNotifications>();
    SaveNotifications::Install(&slot.adapter);
    return slot.bridge.get();
}

INotifications* Notifications::instance() {
    return Slot().bridge.get();
}

void Notifications::ResetForTests() {
    NotificationsSlot& slot = Slot();
    // The save lets go of the adapter first, then the bridge goes.
    SaveNotifications::Remove(&slot.adapter);
    slot.bridge.reset();
}

} // namespace Tessal::Common::Plugins::Notifications
