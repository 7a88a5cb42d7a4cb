#pragma once
#include "engine/math/Vector3.h"

// An axis-aligned box by centre and half-size (renderer and collider extents, culling).
// Faces count as inside for Contains and Intersects.
namespace engine {

class Bounds {
public:
    Bounds() = default;
    Bounds(Vector3 center, Vector3 size) : m_center(center), m_extents(size * 0.5f) {}

    Vector3 center() const { return m_center; }
    void SetCenter(Vector3 value) { m_center = value; }
    Vector3 extents() const { return m_extents; }
    void SetExtents(Vector3 value) { m_extents = value; }
    Vector3 size() const { return m_extents * 2.0f; }
    void SetSize(Vector3 value) { m_extents = value * 0.5f; }
    Vector3 min() const { return m_center - m_extents; }
    void SetMin(Vector3 value) { SetMinMax(value, max()); }
    Vector3 max() const { return m_center + m_extents; }
    void SetMax(Vector3 value) { SetMinMax(min(), value); }

    void SetMinMax(Vector3 min, Vector3 max) {
        m_extents = (max - min) * 0.5f;
        m_center = min + m_extents;
    }
    // Grows just enough to hold the point or the other box.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& bounds) {
        Encapsulate(bounds.min());
        Encapsulate(bounds.max());
    }
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) { m_extents += Vector3{amount, amount, amount} * 0.5f; }
    void Expand(Vector3 amount) { m_extents += amount * 0.5f; }

    bool Contains(Vector3 point) const {
        Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    bool Intersects(const Bounds& bounds) const {
        Vector3 lo = min(), hi = max(), otherLo = bounds.min(), otherHi = bounds.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
               hi.z >= otherLo.z;
    }
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }
    // Squared distance to the box; 0 inside.
    float SqrDistance(Vector3 point) const { return (point - ClosestPoint(point)).sqrMagnitude(); }

    friend bool operator==(const Bounds& a, const Bounds& b) {
        return a.m_center == b.m_center && a.m_extents == b.m_extents;
    }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

private:
    Vector3 m_center;
    Vector3 m_extents;
};

} // namespace engine
