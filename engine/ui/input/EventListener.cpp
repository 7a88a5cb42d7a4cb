#include "engine/ui/input/EventListener.h"

#include "engine/scene/GameObject.h"

namespace engine::ui {

EventListener* EventListener::Get(GameObject& object) {
    EventListener* listener = object.GetComponent<EventListener>();
    return listener ? listener : object.AddComponent<EventListener>();
}

} // namespace engine::ui
