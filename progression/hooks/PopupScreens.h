#pragma once
#include <string_view>

// What the collection asks of the screen controller: queue, push and close popups,
// show the celebration popup for the pending rewards, refresh a loaded screen's
// colours, and hear that the player logged in to the social network. The UI framework sits above progression and
// installs itself here; until then no popup is shown and the calls do nothing.
class PopupScreens {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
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

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static void QueuePopup(std::string_view name) {
        if (source()) source()->QueuePopup(name);
    }
    static void PushPopup(std::string_view name) {
        if (source()) source()->PushPopup(name);
    }
    static void ClosePopup() {
        if (source()) source()->ClosePopup();
    }
    static void PushCelebrationPopup() {
        if (source()) source()->PushCelebrationPopup();
    }
    static void FacebookLogIn(bool loggedIn) {
        if (source()) source()->FacebookLogIn(loggedIn);
    }
    static void RefreshLoadedScreen(std::string_view name) {
        if (source()) source()->RefreshLoadedScreen(name);
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
