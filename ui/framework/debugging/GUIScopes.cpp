/*
 * Gives the gizmo colour scope its two halves: save and set, then put back.
 */
#include "ui/framework/debugging/GUIScopes.h"

#include "engine/gui/Gizmos.h"

namespace Debugging {

GizmosColor::GizmosColor(engine::Color color) : InternalColor(engine::Gizmos::color()) {
    engine::Gizmos::SetColor(color);
}

void GizmosColor::Close() {
    engine::Gizmos::SetColor(m_previousColor);
}

} // namespace Debugging
