#pragma once
#include "engine/loop/Event.h"
#include "foundation/HookSlot.h"

#include <optional>
#include <string>

// What the character presentation needs of the UI framework: the names of the popup
// and the screen being shown, and word of each change. Installed by the UI
// framework's screen controller (ui/framework/), which raises
// `changedScreen`; without it no popup or screen shows.
class IMenuScreens {
public:
    virtual ~IMenuScreens() = default;
    // The popup at the head of the popup queue, or empty text when none is queued.
    virtual std::string GetCurrentPopupName() const = 0;
    // The top screen of the screen stack, or none when the stack is empty.
    virtual std::optional<std::string> GetTopScreenName() const { return std::nullopt; }
};

class MenuScreens : public HookSlot<IMenuScreens> {
public:
    static std::string GetCurrentPopupName() { return Call<&IMenuScreens::GetCurrentPopupName>(); }
    static std::optional<std::string> GetTopScreenName() { return Call<&IMenuScreens::GetTopScreenName>(); }

    // Raised by the UI after each screen or popup change, with the name shown.
    static engine::Event<const std::string&>& changedScreen() {
        static engine::Event<const std::string&> event;
        return event;
    }
};
