#pragma once
#include "engine/scene/Behaviour.h"

// The component that settings objects are kept on in a scene; it has no state.
namespace VARNOK::Components::Settings {

class SettingsBehaviour : public engine::Behaviour {};

} // namespace VARNOK::Components::Settings
