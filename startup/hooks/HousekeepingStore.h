#pragma once
#include "foundation/HookSlot.h"

// What the housekeeping asks of the store: set up the in-app purchases, keep the
// product information fresh and start the first-purchase bonus check. Installed at
// start-up by the composition root (StoreHousekeeping, store/); until then there is
// no store.
class IHousekeepingStore {
public:
    virtual ~IHousekeepingStore() = default;
    virtual void InitInApps() = 0;
    virtual bool isInitialized() const = 0;
    // Whether the last product request succeeded.
    virtual bool productRequestSucceeded() const = 0;
    virtual void RequestIAPInfo() = 0;
    virtual void StartFirstPurchaseBonusCheck() = 0;
};

using HousekeepingStore = HookSlot<IHousekeepingStore>;
