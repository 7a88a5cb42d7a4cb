#pragma once
#include "foundation/HookSlot.h"
#include "progression/freecoins/SocialLinkOverrideInfo.h"

// The social-link overrides of the backend settings record, which belongs to the
// start-up above progression. Installed at start-up by the composition root (the
// settings' overrides, startup/config/); until then there are none and every offer
// keeps its built-in form.
class ISocialLinkOverrides {
public:
    using Map = Info::SocialLinkOverrideMap;

    virtual ~ISocialLinkOverrides() = default;
    // None when the settings record has no overrides. Valid during the call.
    virtual const Map* socialLinkOverrides() const = 0;
};

class SocialLinkOverrides : public HookSlot<ISocialLinkOverrides> {
public:
    using Map = ISocialLinkOverrides::Map;

    static const Map* socialLinkOverrides() { return Call<&ISocialLinkOverrides::socialLinkOverrides>(); }
};
