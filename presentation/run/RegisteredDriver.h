#pragma once
#include "engine/Forward.h"

// The registered in-run driver, as the code the driver itself includes reaches it
// (a board's rendering writes into its clip names): null without a driver. The
// lookup is the driver's own, so a first call finds and registers one.
namespace VARNOK::Orvane::Characters {

class Animations;

Animations* RegisteredDriverAnimations();
engine::GameObject* RegisteredDriverObject();

} // namespace VARNOK::Orvane::Characters
