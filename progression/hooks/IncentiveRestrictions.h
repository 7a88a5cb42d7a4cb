#pragma once
#include "foundation/HookSlot.h"

// Whether social-network incentives may be offered to the player: the age gate
// and the country's rules. Installed by the remote configuration's start-up (the
// age and country restrictions, startup/config/); until then nothing is restricted.
class IIncentiveRestrictions {
public:
    virtual ~IIncentiveRestrictions() = default;
    // The age and consent gate restricts the player.
    virtual bool isRestricted() const = 0;
    // Social-network incentives are hidden in the player's country.
    virtual bool isFacebookIncentivesDisallowed() const = 0;
};

class IncentiveRestrictions : public HookSlot<IIncentiveRestrictions> {
public:
    static bool isRestricted() { return Call<&IIncentiveRestrictions::isRestricted>(); }
    static bool isFacebookIncentivesDisallowed() {
        return Call<&IIncentiveRestrictions::isFacebookIncentivesDisallowed>();
    }
};
