#pragma once
#include "foundation/HookSlot.h"

// The notifications bridge as the options code sees it: whether the operating
// system allows the game's notifications. The notifications bridge
// (Notifications, platform/notifications/) installs itself when it is created;
// until then there is none.
class ISaveNotifications {
public:
    virtual ~ISaveNotifications() = default;
    virtual bool areNotificationsEnabled() const = 0;
};

using SaveNotifications = HookSlot<ISaveNotifications>;
