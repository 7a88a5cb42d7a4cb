#pragma once
#include "foundation/HookSlot.h"

// Whether this build lets testers at its debug settings and hidden tools. The
// developer tools (devtools) install their answer; until then nothing is allowed
// through here, and callers fall back to the debug-build switch (Globals::DEBUG).
class IDebugSettings {
public:
    virtual ~IDebugSettings() = default;
    virtual bool IsAllowed() const = 0;
};

class DebugSettings : public HookSlot<IDebugSettings> {
public:
    static bool IsAllowed() { return Call<&IDebugSettings::IsAllowed>(); }
};
