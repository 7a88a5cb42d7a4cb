#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <type_traits>

// Base of every scripted component. The engine calls, in its usual order:
//   Awake (once, when the object is first active), OnEnable, Start (before the
//   first Update), FixedUpdate (each fixed step), Update, LateUpdate (after all
//   Updates), OnDisable, OnDestroy; plus the application notifications.
// Per-frame callbacks are opt-in: only behaviours that override Update,
// LateUpdate or FixedUpdate are put in the frame lists. Override callbacks as
// public members so the engine can tell which ones a class has.
namespace engine {

class Collider;

class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the routine up to its first wait; fails (empty handle, error logged)
    // on an inactive object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

    enum Callback : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    template <class T>
    static constexpr uint8_t CallbacksOf() {
        uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kFixedUpdate;
        return mask;
    }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) {}

private:
    friend class EngineCore;
    friend class GameObject;
    uint8_t m_callbacks = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false; // OnEnable ran and the behaviour is in the frame lists
    bool m_startQueued = false;
    int32_t m_slots[3] = {-1, -1, -1}; // positions in the Update, LateUpdate, FixedUpdate lists
};

} // namespace engine
