#include "engine/Renderer.h"

#include "engine/Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    if (!t) return m_localBounds;
    const Vector3 lo = m_localBounds.min();
    const Vector3 hi = m_localBounds.max();
    Bounds world(t->TransformPoint(lo), Vector3{0, 0, 0});
    for (int corner = 1; corner < 8; ++corner) {
        Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        world.Encapsulate(t->TransformPoint(p));
    }
    return world;
}

} // namespace engine
