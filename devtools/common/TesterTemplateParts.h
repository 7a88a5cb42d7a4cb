#pragma once
#include "devtools/selection/SelectPopupButton.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The parts the tester popups' templates are built of: a row with a caption and a
// chooser button, and an action button whose click calls the popup.
namespace DevTools::testertemplate {

struct ChooserRow {
    engine::GameObject* row = nullptr;
    SelectPopupButton* chooser = nullptr;
};

ChooserRow Chooser(engine::GameObject& body, const std::string& name, float y, bool multiSelect = false,
                   std::vector<std::string> options = {});
engine::GameObject* Action(engine::GameObject& body, const std::string& name, float x, float y,
                           engine::Component& target, engine::ui::ClickEvent::Method method, std::string methodName);

} // namespace DevTools::testertemplate
