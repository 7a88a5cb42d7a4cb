#pragma once
#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

// Trigger volumes. After each fixed step the engine finds the pairs of enabled
// colliders on active objects whose world boxes overlap, where at least one is a
// trigger, and tells the behaviours of both objects through OnTriggerEnter when a
// pair starts to overlap and OnTriggerExit when it stops (also when one side is
// disabled or deactivated). A destroyed collider ends its pairs silently.
namespace engine {

class Collider : public Component {
public:
    ~Collider() override;
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    // World-space axis-aligned box around the collider.
    virtual Bounds bounds() const = 0;
    // Enabled and on an active object.
    bool IsLive() const;

protected:
    Collider();
    Collider(const Collider& other);

private:
    bool m_enabled = true;
    bool m_isTrigger = false;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    Vector3 center{0, 0, 0}; // local space
    Vector3 size{1, 1, 1};   // local space
    Bounds bounds() const override;
};

class Physics {
public:
    // Finds trigger overlaps and sends their notifications; the frame loop runs
    // it after each fixed step.
    static void StepTriggers();
    static size_t ActivePairCount();
    static void ResetForTests();
};

} // namespace engine
