#pragma once
#include "platform/notifications/INotifications.h"

#include <memory>

// The one notifications bridge of the process. Init makes it once: the Android
// bridge over the game's Java plugin on the phone, DummyNotifications where there is
// no plugin (a simulated device, any other platform). The bridge is also what the
// save's options ask whether notifications are allowed. Main thread only.
namespace Tessal::Common::Plugins::Notifications {

class Notifications {
public:
    // Throws InvalidOperationException when the bridge exists already. A bridge that
    // fails to start leaves none, so Init may be called again.
    static INotifications* Init(bool receiveNotifications);
    // None until Init.
    static INotifications* instance();

    // Forgets the bridge (tests).
    static void ResetForTests();
};

} // namespace Tessal::Common::Plugins::Notifications
