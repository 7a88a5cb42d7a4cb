#pragma once
#include "engine/Forward.h"
#include "foundation/HookSlot.h"

// The invisible control that opens the diagnostic popup, laid over a part of a menu
// (the settings popup's version text). Installed by the developer tools (devtools/);
// absent in release builds, where the menus have no such control.
class IDiagnosticControl {
public:
    virtual ~IDiagnosticControl() = default;
    virtual void PlaceOver(engine::GameObject& part) = 0;
};

class DiagnosticControl : public HookSlot<IDiagnosticControl> {};
