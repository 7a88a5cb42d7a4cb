#pragma once
#include <string_view>

#include "foundation/HookSlot.h"

// What the collection asks of the screen controller: queue, push and close popups,
// show the celebration popup for the pending rewards, refresh a loaded screen's
// colours, and hear that the player logged in to the social network. The UI framework sits above progression and
// installs itself here; until then no popup is shown and the calls do nothing.
class IPopupScreens {
public:
    virtual ~IPopupScreens() = default;
    // Shown at once when no popup is active, else after those before it.
    virtual void QueuePopup(std::string_view name) = 0;
    // At the head of the queue, in front of a popup already shown.
    virtual void PushPopup(std::string_view name) = 0;
    // Closes the popup being shown.
    virtual void ClosePopup() = 0;
    // Shows the celebration popup when rewards wait for it.
    virtual void PushCelebrationPopup() = 0;
    // Reports the social-network login to the missions when loggedIn.
    virtual void FacebookLogIn(bool loggedIn) = 0;
    // Has the screen of that name, when it is loaded, apply its colours again.
    virtual void RefreshLoadedScreen(std::string_view name) = 0;
};

class PopupScreens : public HookSlot<IPopupScreens> {
public:
    static void QueuePopup(std::string_view name) {
        if (instance()) instance()->QueuePopup(name);
    }
    static void PushPopup(std::string_view name) {
        if (instance()) instance()->PushPopup(name);
    }
    static void ClosePopup() {
        if (instance()) instance()->ClosePopup();
    }
    static void PushCelebrationPopup() {
        if (instance()) instance()->PushCelebrationPopup();
    }
    static void FacebookLogIn(bool loggedIn) {
        if (instance()) instance()->FacebookLogIn(loggedIn);
    }
    static void RefreshLoadedScreen(std::string_view name) {
        if (instance()) instance()->RefreshLoadedScreen(name);
    }
};
