#pragma once
#include "engine/loop/Event.h"

// The menu screens that need every bundle of the characters on offer cached, and
// downloads resumed only outside runs. The menus cannot reach start-up, so they
// raise these (through whoever wires them at start-up) and the bundle manager
// listens.
class BundleScreens {
public:
    // The front screen was shown: downloads resume, then the needed bundles are checked.
    static inline engine::Event<> frontScreenShown;
    // The application came back from a pause on the front screen: downloads resume.
    static inline engine::Event<> frontScreenResumed;
    // The character screen was shown or got the focus back: the needed bundles are checked.
    static inline engine::Event<> characterScreenShown;
};
