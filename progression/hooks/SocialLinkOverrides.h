#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/HookSlot.h"
#include "foundation/random/containers/OrderedMap.h"

// The remote override of one free-coin offer, from the backend settings record.
struct SocialLinkOverrideInfo {
    bool enabled = true;
    std::optional<std::string> link;                                  // used only when it is an absolute https address
    std::optional<OrderedMap<std::string, std::string>> title;        // language -> text
    std::optional<OrderedMap<std::string, std::string>> buttonString; // language -> text
    // Coins to pay; -1 keeps a built-in offer's amount, another negative value hides it.
    int32_t reward = -1;
    int32_t cooldown = 0; // seconds; above 0 makes a custom link repeatable
};

// The overrides keyed by the member name of an offer id or a custom link's key.
// The backend settings belong to start-up, above progression, which installs them
// here; until then there are none.
class ISocialLinkOverrides {
public:
    using Map = OrderedMap<std::string, SocialLinkOverrideInfo>;

    virtual ~ISocialLinkOverrides() = default;
    // None when the settings record has no overrides. Valid during the call.
    virtual const Map* socialLinkOverrides() const = 0;
};

class SocialLinkOverrides : public HookSlot<ISocialLinkOverrides> {
public:
    using Map = ISocialLinkOverrides::Map;

    static const Map* socialLinkOverrides() { return instance() ? instance()->socialLinkOverrides() : nullptr; }
};
