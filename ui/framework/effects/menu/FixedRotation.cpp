/*
 * Overwrites the world rotation in LateUpdate, once the parents' Update movement is done.
 */
#include "ui/framework/effects/menu/FixedRotation.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace UI::Effects {

void FixedRotation::LateUpdate() {
    transform()->SetRotation(engine::Quaternion::Euler(_eulerAngles));
}

} // namespace UI::Effects
