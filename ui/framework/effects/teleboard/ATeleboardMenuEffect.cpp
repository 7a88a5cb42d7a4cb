/*
 * Supplies the reference remapping for the abstract base of the board effects.
 */
#include "ui/framework/effects/teleboard/ATeleboardMenuEffect.h"

#include "engine/scene/Transform.h"

namespace UI::Effects {

ENGINE_REMAP_BASE_REFERENCES(ATeleboardMenuEffect, engine::Behaviour)

} // namespace UI::Effects
