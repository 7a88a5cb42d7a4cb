#pragma once
#include <string>

// What the character presentation needs of the UI framework: the name of the popup
// being shown. The UI controller installs itself here; without it no popup shows.
class IMenuScreens {
public:
    virtual ~IMenuScreens() = default;
    // The popup at the head of the popup queue, or empty text when none is queued.
    virtual std::string GetCurrentPopupName() const = 0;
};

class MenuScreens {
public:
    static IMenuScreens* instance() { return Slot(); }
    // The object is not owned; whoever installs it removes it before it goes.
    static void SetInstance(IMenuScreens* screens) { Slot() = screens; }

    static std::string GetCurrentPopupName() { return instance() ? instance()->GetCurrentPopupName() : std::string(); }

private:
    static IMenuScreens*& Slot() {
        static IMenuScreens* installed = nullptr;
        return installed;
    }
};
