#pragma once
#include "progression/hooks/SocialLinkOverrides.h"

// The free-coin offers' overrides as the backend settings record holds them (after
// its link check). Install with SocialLinkOverrides::Install(&overrides).
class SettingsSocialLinkOverrides : public ISocialLinkOverrides {
public:
    const Map* socialLinkOverrides() const override;
};
