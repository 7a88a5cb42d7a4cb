#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/input/PointerHandler.h"

#include <any>
#include <string>

// Touch notifications of an object as events, for code that listens from elsewhere
// (a list that hears the taps on its cells). The parameter is whatever the listener's
// owner attaches (the cell's data) and is handed back with each event.
namespace engine {
class GameObject;
}

namespace engine::ui {

class EventListener : public Behaviour, public IPointerHandler {
public:
    std::any parameter;

    UiEvent<EventListener&> onClick;
    UiEvent<EventListener&, bool> onPress;
    UiEvent<EventListener&, bool> onHover;
    UiEvent<EventListener&, bool> onSelect;
    UiEvent<EventListener&> onDragStart;
    UiEvent<EventListener&, Vector2> onDrag;
    UiEvent<EventListener&> onDragEnd;
    UiEvent<EventListener&, std::string_view> onInput;

    EventListener() = default;
    EventListener(const EventListener&) = default;

    // The listener on the object (added when missing).
    static EventListener* Get(GameObject& object);

    void OnClick() override { onClick.Invoke(*this); }
    void OnPress(bool pressed) override { onPress.Invoke(*this, pressed); }
    void OnHover(bool over) override { onHover.Invoke(*this, over); }
    void OnSelect(bool selected) override { onSelect.Invoke(*this, selected); }
    void OnDragStart() override { onDragStart.Invoke(*this); }
    void OnDrag(Vector2 delta) override { onDrag.Invoke(*this, delta); }
    void OnDragEnd() override { onDragEnd.Invoke(*this); }
    void OnInput(std::string_view text) override { onInput.Invoke(*this, text); }
};

} // namespace engine::ui
