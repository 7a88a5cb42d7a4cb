#pragma once

// The notifications bridge as the options code sees it: whether the operating
// system allows the game's notifications. The bridge sits above the save and
// installs itself here when it is created; until then there is none.
class ISaveNotifications {
public:
    virtual ~ISaveNotifications() = default;
    virtual bool areNotificationsEnabled() const = 0;
};

class SaveNotifications {
public:
    // None until the bridge exists.
    static ISaveNotifications* instance() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetInstance(ISaveNotifications* notifications) { Slot() = notifications; }

private:
    static ISaveNotifications*& Slot() {
        static ISaveNotifications* installed = nullptr;
        return installed;
    }
};
