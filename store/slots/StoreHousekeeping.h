#pragma once
#include "startup/hooks/HousekeepingStore.h"

// The housekeeping's hold on the in-app purchases: it creates the purchase flow at
// start-up and asks it for fresh product information.
class StoreHousekeeping final : public IHousekeepingStore {
public:
    void InitInApps() override;
    bool isInitialized() const override;
    bool productRequestSucceeded() const override;
    void RequestIAPInfo() override;
    void StartFirstPurchaseBonusCheck() override;
};
