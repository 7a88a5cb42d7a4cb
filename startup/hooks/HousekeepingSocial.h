#pragma once
#include "foundation/HookSlot.h"
#include "foundation/SharedEvent.h"

#include <cstdint>
#include <string>

// What the housekeeping asks of the social manager: set it up, hear when the
// friends are consolidated (or know that they are already), announce the player to
// the friends, and the profile the notifications address by name. Whether a
// session is open comes from progression's SocialNetwork. Installed at start-up by
// the composition root (SocialServices over SocialManager, social/); until then
// there is no profile.
class IHousekeepingSocial {
public:
    static constexpr int32_t RELATION_FACEBOOK_MASK = 1;

    virtual ~IHousekeepingSocial() = default;
    virtual void Init() = 0;
    virtual SharedEvent<bool>& friendsConsolidated() = 0;
    virtual bool consolidatedFriendsCompleted() const = 0;
    virtual void AnnounceToFriends(int32_t relationMask) = 0;
    virtual bool HasFacebookProfile() const = 0;
    virtual std::string profileName() const = 0;
};

using HousekeepingSocial = HookSlot<IHousekeepingSocial>;
