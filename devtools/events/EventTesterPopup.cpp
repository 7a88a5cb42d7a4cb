/*
 * Lets the tester choose an event's type, character, board, category and hours, and switches the
 * game between that event and the normal schedule. Each chooser reports a change to its own
 * handler, which stores the choice as text and, while the tester is on, offers the update button.
 * Enabling hands the stored texts to EventTesterManager and, if they are accepted, sets the global
 * flag, requests screen refreshes and a settings download, and closes popups. Init must have
 * connected the choosers first, since the choices arrive through their listeners.
 */
#include "devtools/events/EventTesterPopup.h"

#include "devtools/common/EnumNames.h"
#include "devtools/events/EventTesterManager.h"
#include "devtools/selection/SelectPopupButton.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/menus/boards/BoardScreenManager.h"

#include <vector>

namespace DevTools {

namespace {

// Adds the listener before the items, so that setting them reports the first entry.
void Fill(SelectPopupButton* chooser, EventTesterPopup& popup, void (EventTesterPopup::*selected)(),
          const std::vector<std::string>* items) {
    if (!chooser) return;
    // The listener holds a reference that is looked up at each call rather than a bare pointer, so
    // a change reported after the popup is gone does nothing.
    engine::Ref<EventTesterPopup> self(&popup);
    chooser->onChange.push_back([self, selected] {
        if (EventTesterPopup* live = self.get()) (live->*selected)();
    });
    // With no items given, the chooser keeps the list it has and nothing is reported from here.
    if (items && !items->empty()) chooser->SetItems(*items, 0);
}

} // namespace

std::string EventTesterPopup::TypeEntry(int32_t type) {
    // Indexed by the type's numeric value: 1 gets "(Wed)", 8 gets "(Sat/Sun)", while 0 and values
    // outside the table show the bare name. Reordering the enum means reordering this table.
    static const char* const kSuffixes[] = {"",      "(Wed)", "(Fri)", "(Wed)",    "(Tue)",
                                            "(Mon)", "(Wed)", "(Thu)", "(Sat/Sun)"};
    const std::string name = MemberName(static_cast<OvEventType>(type));
    const bool known = type >= 0 && type < static_cast<int32_t>(std::size(kSuffixes));
    return name + (known ? kSuffixes[type] : "");
}

ENGINE_REMAP_REFERENCES(EventTesterPopup, UIPopup)

void EventTesterPopup::Init() {
    std::vector<std::string> types;
    // Goes from name to number because TypeEntry looks up the day by number; value() relies on
    // each listed name parsing back to its member.
    for (const std::string& name : MemberNames<OvEventType>())
        types.push_back(TypeEntry(static_cast<int32_t>(ParseMember<OvEventType>(name, false).value())));
    const std::vector<std::string> characters = MemberNames<Characters::CharacterId>();
    const std::vector<std::string> boards = Info::Boards::GetAllBoardNames();
    const std::vector<std::string> categories = MemberNames<OvEventCategory>();
    Fill(_eventTypePopupButton.get(), *this, &EventTesterPopup::EventTypeSelected, &types);
    Fill(_charPopupButton.get(), *this, &EventTesterPopup::CharSelected, &characters);
    Fill(_boardPopupButton.get(), *this, &EventTesterPopup::BoardSelected, &boards);
    Fill(_eventCategoryPopupButton.get(), *this, &EventTesterPopup::EventCategorySelected, &categories);
    // The hours come from the template.
    Fill(_hoursLeftPopupButton.get(), *this, &EventTesterPopup::NewTimeLimitSelected, nullptr);
}

void EventTesterPopup::EventTypeSelected() {
    // All three choosers are hidden first, so at most the one the new type needs is shown, and
    // none when the selection is empty.
    refparts::SetActive(characterTypeButton, false);
    refparts::SetActive(boardTypeButton, false);
    refparts::SetActive(_eventCategoryButton, false);
    SelectPopupButton* chooser = _eventTypePopupButton.get();
    if (!chooser || chooser->value.empty()) return;
    const std::string before = _eventType;
    // Cuts off the day that TypeEntry appended: "Name(Wed)" becomes "Name". Without a bracket find
    // gives npos and the whole text is kept. UpdateInfo needs the bare name, as the text with its
    // day is no member name.
    _eventType = chooser->value.substr(0, chooser->value.find('('));
    // The character and board cases match those in EventTesterManager::ValueFor; a type that
    // starts using either choice has to be added in both places.
    switch (ParseMember<OvEventType>(_eventType, true).value_or(OvEventType::None)) {
    case OvEventType::CharacterDay:
    case OvEventType::ExpiredLimitedCharacter:
        refparts::SetActive(characterTypeButton, true);
        break;
    case OvEventType::ExpiredLimitedBoard:
    case OvEventType::SpecialPowerBoard:
        refparts::SetActive(boardTypeButton, true);
        break;
    case OvEventType::CharacterName:
    case OvEventType::BiggerJackpot:
        refparts::SetActive(_eventCategoryButton, true);
        break;
    default:
        break;
    }
    CheckDirty(before, _eventType);
}

void EventTesterPopup::CharSelected() {
    TakeChoice(_charPopupButton, _charType);
}

void EventTesterPopup::BoardSelected() {
    TakeChoice(_boardPopupButton, _boardType);
}

void EventTesterPopup::EventCategorySelected() {
    TakeChoice(_eventCategoryPopupButton, _eventCategory);
}

void EventTesterPopup::NewTimeLimitSelected() {
    TakeChoice(_hoursLeftPopupButton, _hoursLeft);
}

// Writes straight into the member passed as choice. If the chooser is missing, the choice stays as
// it was and CheckDirty sees no difference.
void EventTesterPopup::TakeChoice(const engine::Ref<SelectPopupButton>& chooser, std::string& choice) {
    const std::string before = choice;
    if (SelectPopupButton* button = chooser.get()) choice = button->value;
    CheckDirty(before, choice);
}

void EventTesterPopup::CheckDirty(const std::string& before, const std::string& after) {
    // While the tester is off there is no running event to update. The comparison is with the
    // previous choice, not with the stored schedule, so going from A to B and back to A still
    // leaves the update button showing.
    if (!Globals::DEBUG_USE_EVENT_TESTER || before == after) return;
    refparts::SetActive(_updateButton, true);
    refparts::SetActive(disableButton, false);
}

void EventTesterPopup::SwitchTo(bool on) {
    refparts::SetActive(enableButton, !on);
    refparts::SetActive(_updateButton, false);
    refparts::SetActive(disableButton, on);
    // Set before AfterSwitch, so that the refresh and the download it starts already run under the
    // new setting.
    Globals::DEBUG_USE_EVENT_TESTER = on;
    AfterSwitch();
}

void EventTesterPopup::AfterSwitch() {
    // Both flags are raised before the popups close, so they are already in place when the screens
    // beneath come back.
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = true;
    CharacterScreens::forceRefreshOnCharacterScreen = true;
    Info::OnlineSettings::instance().DownloadNow();
    // The tester popup and the two developer popups beneath it.
    if (UIScreenController* screens = UIScreenController::Instance())
        for (int i = 0; i < 3; ++i)
            screens->ClosePopup();
}

void EventTesterPopup::EnableEvent() {
    // A selection the schedule cannot read (no hours chosen yet) enables nothing.
    if (!EventTesterManager::Instance().UpdateInfo(_eventType, _charType, _boardType, _eventCategory, _hoursLeft)) {
        SDebug::LogError("EventTesterPopup: the selection '" + _eventType + "', '" + _eventCategory + "', '" +
                         _hoursLeft + "' cannot be enabled");
        // Leaves the flag, the buttons and the open popups untouched, so the tester can correct
        // the selection.
        return;
    }
    // Reached only once the schedule is written, so the flag is not turned on ahead of the data it
    // points readers to.
    SwitchTo(true);
}

void EventTesterPopup::DisableEvent() {
    // Only the flag, the buttons and the screens change; the manager keeps its stored schedule.
    SwitchTo(false);
}

void EventTesterPopup::UpdateEvent() {
    DisableEvent();
    EnableEvent();
}

} // namespace DevTools
