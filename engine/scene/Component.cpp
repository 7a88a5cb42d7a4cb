/*
 * Answers a component's questions through its owning object, with fallbacks while it has none, and
 * passes a behaviour's switching and coroutines on to EngineCore and Routines.
 */
#include "engine/scene/Component.h"

#include "engine/loop/Debug.h"
#include "engine/loop/EngineCore.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// tag() returns a reference, so its fallback must outlive the call.
const std::string kEmpty;
}

const std::string& Component::name() const {
    return m_gameObject ? m_gameObject->name() : Object::name();
}

const std::string& Component::tag() const {
    return m_gameObject ? m_gameObject->tag() : kEmpty;
}

bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject && m_gameObject->CompareTag(tag);
}

void Behaviour::SetEnabled(bool enabled) {
    EngineCore::Get().SetEnabled(*this, enabled);
}

bool Behaviour::isActiveAndEnabled() const {
    return m_live;
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // Only the object's state counts here: a disabled behaviour on an active object can still
    // start a routine. The message's name() also works without an object.
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() + "' is inactive!", this);
        return {};
    }
    return Routines::Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    Routines::Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    Routines::StopAll(this);
}

} // namespace engine
