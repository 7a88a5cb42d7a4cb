#pragma once
#include "devtools/selection/SelectionItems.h"
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The chooser of a tester popup: a button that holds the choices and the current
// choice (or choices), shows the choice on its label, opens the shared list popup
// on a click and takes the selection back when that popup hides. Every change
// runs the listeners of onChange in order.
namespace DevTools {

class SelectPopupButton : public engine::Behaviour {
public:
    // ---- template values
    std::vector<std::string> _options;
    bool multiSelect = false;
    bool disablePopup = false;
    engine::Ref<engine::ui::Label> _currentSelectedLabel;

    // ---- state
    std::optional<SelectionItems> _actualOptions;
    bool returningFromSelect = false;
    std::string value;
    SelectionItems multipleValues;
    std::vector<std::function<void()>> onChange;

    SelectPopupButton() = default;
    SelectPopupButton(const SelectPopupButton&) = default;

    // A plain list: each text its own id; selectedIndex must lie inside it.
    void SetItems(const std::vector<std::string>& items, int32_t selectedIndex);
    void SetItems(const SelectionItems& items);
    // Preselects entries of a multi-select chooser; a single-select one ignores it.
    void SetSelected(const std::vector<std::string>& selected);
    void SetSelected(const SelectionItems& selected);

    void OnButtonClick();
    void OnSelectPopupClosed(const SelectionItems& selected);

    engine::ui::Label* label() const;

    void Start() override;
    void OnEnable() override;

protected:
    ENGINE_REFERENCES(SelectPopupButton, _currentSelectedLabel);

private:
    void ShowFirstChoice(const std::string& first);
    void Changed();
    bool _started = false;
};

} // namespace DevTools
