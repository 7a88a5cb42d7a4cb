#pragma once
#include "engine/Forward.h"
#include "presentation/menu/ModelScreen.h"

#include <string>
#include <string_view>

// The steps the limited board and character popups take alike: placing their
// prefab parts, closing up to themselves, leaving their model screen and writing
// their closing report. Main thread only.
namespace UI::Generic {
class TimerHelper;
}

namespace LimitedPopupSteps {

// A copy of the action button's prefab under the parent (the popup without one), at
// its origin and as wide as the parent, its touch area growing with it.
engine::GameObject* PlaceButton(engine::GameObject& prefab, engine::ui::Widget* parent, engine::Transform& popup);

// A copy of the countdown's prefab under the parent (the popup without one), in the
// discount sticker's colours.
UI::Generic::TimerHelper* PlaceTimer(engine::GameObject& prefab, engine::ui::Widget* parent, engine::Transform& popup);

// Closes the popups up to this one under the name it was opened by (`openedAs`):
// the duo variant's too; `own` where it was opened without one.
void CloseUpTo(const std::string& openedAs, std::string_view own);

// The popup's model screen without its anchor, deactivated.
void LeaveModelScreen(ModelScreen screen);

// The closing event's two lists: "<what> bought;" keys and "yes;" or "no;" values.
struct ClosedReport {
    std::string keys;
    std::string values;

    void Add(const std::string& what, bool bought);
};

} // namespace LimitedPopupSteps
