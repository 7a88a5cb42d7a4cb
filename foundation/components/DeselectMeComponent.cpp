/*
 * Defines the reference remapping for the redirect target listed in the class.
 */
#include "foundation/components/DeselectMeComponent.h"

namespace VARNOK::Common::Components {

ENGINE_REMAP_REFERENCES(DeselectMeComponent, engine::Behaviour)

} // namespace VARNOK::Common::Components
