#pragma once
#include "foundation/HookSlot.h"

// Whether the celebration popup may show now, and showing it when rewards wait. The
// screen controller sits above progression and installs itself here; until then
// the popup is blocked and queued rewards wait for the next celebration.
class ICelebrationScreen {
public:
    virtual ~ICelebrationScreen() = default;
    virtual bool IsCelebrationPopupBlocked() const = 0;
    virtual void PushCelebrationPopup() = 0;
};

class CelebrationScreen : public HookSlot<ICelebrationScreen> {
public:
    static bool IsCelebrationPopupBlocked() { return !instance() || instance()->IsCelebrationPopupBlocked(); }
    static void PushCelebrationPopup() {
        if (instance()) instance()->PushCelebrationPopup();
    }
};
