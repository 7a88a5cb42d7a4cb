#pragma once
#include "foundation/Event.h"

// The screen controller's notifications that code outside the UI listens to: its
// wake-up at start-up and each application pause. The controller itself comes
// with the UI framework, which raises them.
class UIScreenController {
public:
    static inline Event<> OnAwake;
    static inline Event<> OnApplicationPaused;
};
