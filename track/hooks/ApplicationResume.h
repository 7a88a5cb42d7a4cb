#pragma once
#include "foundation/Event.h"
#include "foundation/HookSlot.h"

#include <functional>

// Where the theme manager hears that the application is back from the background:
// the screen controller's report at the end of the first frame after it. Installed
// by the UI framework (ui/framework); until then nothing is heard, and the global
// shader values stay as they were last sent.
class IApplicationResume {
public:
    virtual ~IApplicationResume() = default;
    virtual Connection SubscribeResumed(std::function<void()> handler) = 0;
};

using ApplicationResume = HookSlot<IApplicationResume>;
