#pragma once
#include "engine/scene/Behaviour.h"

// The base of trigger components that start track events. The tag
// "TrackEventTrigger" marks the volumes that moving cars react to.
class TrackEventTrigger : public engine::Behaviour {};
