#pragma once
#include "foundation/HookSlot.h"

// What a run start needs of the store's promotions: whether a triple-item
// promotion gives its multiplier to the run. Installed at start-up by the
// composition root (PromotionSlots over PromotionManager, store/); until then no
// promotion applies.
class IRunTripleItems {
public:
    virtual ~IRunTripleItems() = default;
    virtual bool TripleItemMultiplierActive() const = 0;
};

using RunTripleItems = HookSlot<IRunTripleItems>;
