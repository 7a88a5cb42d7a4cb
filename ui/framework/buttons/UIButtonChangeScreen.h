#pragma once
#include "ui/framework/buttons/UIBasicButton.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A menu button that changes the screen or a popup by name: it pushes a screen,
// replaces the top one, goes back, or queues, pushes or closes a popup through the
// screen controller. Every send counts the target for the A/B page statistics, a
// send to the store popup logs "More coins button clicked", and one to the pause
// screen (or to the run's screen from the consumables popup) tells the run's input
// that the tap was the interface's; the change itself needs the button enabled on
// an active object. Main thread only.
class UIButtonChangeScreen : public UIBasicButton {
public:
    enum class ScreenChangeType : int32_t {
        PushScreen = 0,
        SwitchScreen = 1,
        BackToPrevious = 2,
        QueuePopup = 3,
        ClosePopup = 4,
        PushPopup = 5,
    };
    BOOST_DESCRIBE_NESTED_ENUM(ScreenChangeType, PushScreen, SwitchScreen, BackToPrevious, QueuePopup, ClosePopup,
                               PushPopup)

    ScreenChangeType screenChangeType = ScreenChangeType::PushScreen;
    // Target of PushScreen and SwitchScreen.
    std::string _screenName;

    UIButtonChangeScreen();
    UIButtonChangeScreen(const UIButtonChangeScreen&) = default;

    // Target of QueuePopup and PushPopup.
    const std::string& PopupName() const { return _popupName; }
    void SetPopupName(std::string name) { _popupName = std::move(name); }

    // The screen name, the popup name, or empty for going back and closing.
    std::string GetScreenOrPopupName() const;
    bool ShowScreens() const;
    bool ShowPopups() const;
    // The names a designer chooses from, taken from the registry and sorted.
    const std::vector<std::string>& popups() const { return _popups; }
    const std::vector<std::string>& screens() const { return _screens; }
    void UpdateAndSortLists();

    void Send() override;

    // "More coins button clicked" with the top screen's name, or bare without one.
    static void LogMoreCoinsClicked();

private:
    std::string _popupName;
    std::vector<std::string> _popups;
    std::vector<std::string> _screens;
};
