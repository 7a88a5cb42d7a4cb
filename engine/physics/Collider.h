#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <cstring>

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
    void SetEnabled(bool enabled) {
        if (enabled != m_enabled) detail::ContactCollidersChanged();
        m_enabled = enabled;
    }
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    // World-space axis-aligned box around the collider.
    Bounds bounds() const { return shape().bounds(); }
    // The world-space shape that overlaps and ray casts use. Kept between calls and
    // built again only when the transform's pose or the collider's own values
    // changed, so a physics step builds each shape once and the ray casts after it
    // reuse it.
    const ColliderShape& shape() const;
    // Enabled and on an active object.
    bool IsLive() const;
    // Whether the collider takes part in trigger pairs and blocks controllers; a
    // character controller with its collisions off does not.
    virtual bool detectsContacts() const { return true; }

protected:
    Collider();
    Collider(const Collider& other);

    // The collider's own values that its shape is built from; a change of any of
    // them builds the shape again.
    struct ShapeInputs {
        Vector3 center;
        Vector3 size;
        float radius = 0;
        float height = 0;
        int32_t direction = 0;
        // Bit for bit: any change of a value builds the shape again (vectors compare
        // approximately, which kept a shape whose centre moved by less than 1e-5).
        bool operator==(const ShapeInputs& other) const { return std::memcmp(this, &other, sizeof(ShapeInputs)) == 0; }
    };
    static_assert(sizeof(ShapeInputs) == 9 * sizeof(float), "no padding between the values compared bit for bit");
    virtual ShapeInputs Inputs() const = 0;
    // The world shape for the current pose and values.
    virtual ColliderShape BuildShape() const = 0;

private:
    bool m_enabled = true;
    bool m_isTrigger = false;
    // The kept shape, for the pose version, the world pose and the values it was
    // built from; a copy starts without one. A pose written again with the values it
    // had changes the version only: the shape is kept.
    mutable ColliderShape m_shape;
    mutable ShapeInputs m_shapeInputs;
    mutable uint64_t m_shapePoseVersion = 0;
    mutable Matrix4x4 m_shapeMatrix;
    mutable Vector3 m_shapeScale;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    Vector3 center{0, 0, 0}; // local space
    Vector3 size{1, 1, 1};   // local space

protected:
    ShapeInputs Inputs() const override { return {center, size, 0, 0, 0}; }
    ColliderShape BuildShape() const override;
};

} // namespace engine
