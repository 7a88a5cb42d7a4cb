/*
 * Drives buttons that flip one developer switch each and show its state on their label. The base
 * class owns the sequence: on enabling it calls Refresh and then writes the label, and on a click
 * it calls Toggle and then writes the label. Subclasses supply the state, which comes from the
 * physics engine, a plain flag or the visibility of an overlay.
 */
#include "devtools/settings/DebugToggleButtons.h"

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/utilities/text/Layers.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/debugging/FPSCounter.h"
#include "ui/framework/debugging/FreeMemoryStatus.h"

#include <string>

namespace DevTools {

using Debugging::FPSCounter;
using Debugging::FreeMemoryStatus;

ENGINE_REMAP_BASE_REFERENCES(DebugToggleButton, engine::Behaviour)

void DebugToggleButton::OnEnable() {
    // Refresh must come before IsOn, which answers from fields that Refresh brings up to date.
    Refresh();
    if (engine::ui::Label* label = _titleLabel.get())
        label->SetText(std::string(Title()) + (IsOn() ? ": ON" : ": OFF"));
}

void DebugToggleButton::OnClick() {
    Toggle();
    if (engine::ui::Label* label = _titleLabel.get())
        label->SetText(std::string(Title()) + (IsOn() ? ": ON" : ": OFF"));
}

void CharacterIgnoreObstaclesButton::Refresh() {
    const Layers& layers = Layers::Instance();
    _characterLayer = layers.Character;
    _hitLayer = layers.Hit;
}

bool CharacterIgnoreObstaclesButton::IsOn() const {
    // Both layers start at -1, so before the first Refresh the switch reads as off and Toggle does
    // nothing.
    if (_characterLayer < 0 || _hitLayer < 0) return false;
    return engine::Physics::GetIgnoreLayerCollision(_characterLayer, _hitLayer);
}

void CharacterIgnoreObstaclesButton::Toggle() {
    if (_characterLayer < 0 || _hitLayer < 0) return;
    // No copy of the state is kept: the current setting is read back from the physics engine and
    // inverted.
    engine::Physics::IgnoreLayerCollision(_characterLayer, _hitLayer, !IsOn());
}

void FPSCounterButton::Refresh() {
    // Without a counter the flag keeps its last value. An overlay under an inactive parent counts
    // as hidden.
    if (FPSCounter* counter = FPSCounter::Instance()) _showCounter = counter->gameObject()->activeInHierarchy();
}

void FPSCounterButton::Toggle() {
    _showCounter = !_showCounter;
    FPSCounter* counter = FPSCounter::Instance();
    if (_showCounter) {
        UIScreenController* screens = UIScreenController::Instance();
        engine::GameObject* layer = screens ? screens->popupLayer() : nullptr;
        // The overlay is created on first showing, under the popup layer; hiding does not create
        // one.
        if (!counter && layer) counter = FPSCounter::Create(*layer);
        if (counter) counter->ToggleVisible(true);
    } else if (counter) {
        counter->ToggleVisible(false);
    }
}

void FreeMemoryButton::Refresh() {
    if (FreeMemoryStatus* status = FreeMemoryStatus::Instance())
        _showingCounter = status->gameObject()->activeInHierarchy();
}

void FreeMemoryButton::Toggle() {
    FreeMemoryStatus* status = FreeMemoryStatus::Instance();
    // The flag changes only once an overlay is there to show or hide. Without a popup layer to
    // create it on, the label therefore stays at OFF.
    if (!_showingCounter) {
        UIScreenController* screens = UIScreenController::Instance();
        engine::GameObject* layer = screens ? screens->popupLayer() : nullptr;
        if (!status && layer) status = FreeMemoryStatus::Create(*layer);
        if (status) {
            status->ToggleVisible(true);
            _showingCounter = true;
        }
    } else if (status) {
        status->ToggleVisible(false);
        _showingCounter = false;
    }
}

} // namespace DevTools
