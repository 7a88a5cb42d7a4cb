#pragma once
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <string>

namespace DevTools {
class SelectPopupButton;
}

// "EventTesterPopup": fills the event tester's schedule from its choosers (event
// type with the weekday it normally runs, character, board, category, hours left)
// and turns the tester's override on and off. Enabling restarts the window now;
// the scheduler takes the override at the next settings download.
namespace DevTools {

class EventTesterPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<SelectPopupButton> _eventTypePopupButton;
    engine::Ref<SelectPopupButton> _charPopupButton;
    engine::Ref<SelectPopupButton> _boardPopupButton;
    engine::Ref<SelectPopupButton> _hoursLeftPopupButton;
    engine::Ref<SelectPopupButton> _eventCategoryPopupButton;
    engine::Ref<engine::GameObject> boardTypeButton;
    engine::Ref<engine::GameObject> characterTypeButton;
    engine::Ref<engine::GameObject> _eventCategoryButton;
    engine::Ref<engine::GameObject> enableButton;
    engine::Ref<engine::GameObject> disableButton;
    engine::Ref<engine::GameObject> _updateButton;

    EventTesterPopup() = default;
    EventTesterPopup(const EventTesterPopup&) = default;

    void Init() override;

    void EnableEvent();
    void DisableEvent();
    void UpdateEvent();

    void EventTypeSelected();
    void CharSelected();
    void BoardSelected();
    void EventCategorySelected();
    void NewTimeLimitSelected();

    const std::string& eventType() const { return _eventType; }
    const std::string& hoursLeft() const { return _hoursLeft; }

    // The type's name and the weekday it normally runs: "CharacterDay(Thu)".
    static std::string TypeEntry(int32_t type);

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(EventTesterPopup, _eventTypePopupButton, _charPopupButton, _boardPopupButton,
                      _hoursLeftPopupButton, _eventCategoryPopupButton, boardTypeButton, characterTypeButton,
                      _eventCategoryButton, enableButton, disableButton, _updateButton);

private:
    // The chooser's value becomes the choice; a change marks the settings dirty.
    void TakeChoice(const engine::Ref<SelectPopupButton>& chooser, std::string& choice);
    void CheckDirty(const std::string& before, const std::string& after);
    // The tester's event on or off: the buttons that fit it shown, the switch set.
    void SwitchTo(bool on);
    void AfterSwitch();

    std::string _hoursLeft;
    std::string _charType;
    std::string _boardType;
    std::string _eventType;
    std::string _eventCategory;
};

} // namespace DevTools
