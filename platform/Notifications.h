#pragma once

// The notifications bridge as the options code sees it: whether the operating
// system allows the game's notifications. The bridge installs itself here when it
// is created; until then there is none.
class INotifications {
public:
    virtual ~INotifications() = default;
    virtual bool areNotificationsEnabled() const = 0;
};

class Notifications {
public:
    // None until the bridge exists.
    static INotifications* instance() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetInstance(INotifications* notifications) { Slot() = notifications; }

private:
    static INotifications*& Slot() {
        static INotifications* installed = nullptr;
        return installed;
    }
};
