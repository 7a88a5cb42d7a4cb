#pragma once
#include "engine/scene/Behaviour.h"

namespace VARNOK::Common::Components {

// An empty component base; it adds nothing at run time.
class ScriptBehaviour : public engine::Behaviour {};

} // namespace VARNOK::Common::Components
