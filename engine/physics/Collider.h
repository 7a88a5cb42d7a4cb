#pragma once
#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/physics/Physics.h"
#include "engine/math/Vector3.h"

// Colliders: trigger volumes and solid shapes. After each fixed step the engine
// finds the pairs of enabled colliders on active objects whose shapes touch, where
// at least one is a trigger, and tells the behaviours of both objects through
// OnTriggerEnter when a pair starts to overlap and OnTriggerExit when it stops
// (also when one side is disabled or deactivated). A destroyed collider ends its
// pairs silently. Ray casts and the layer matrix are in engine/physics/Physics.h.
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
    // The world-space shape that overlaps and ray casts use; a box by default.
    virtual ColliderShape shape() const { return ColliderShape::Box(bounds()); }
    // Enabled and on an active object.
    bool IsLive() const;
    // Whether the collider takes part in trigger pairs and blocks controllers; a
    // character controller with its collisions off does not.
    virtual bool detectsContacts() const { return true; }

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

} // namespace engine
