#pragma once
#include <string_view>

#include "foundation/HookSlot.h"

// What the missions read of the social network and the platform game services:
// whether the player is signed in to each, and the achievement report. Installed
// at start-up by the composition root (SocialServices over SocialManager, social/);
// until then the player is signed in nowhere and reports go nowhere.
class IGameServices {
public:
    virtual ~IGameServices() = default;
    virtual bool facebookIsLoggedIn() const = 0;
    virtual bool gamecenterIsLoggedIn() const = 0;
    // percentCompleted 0 to 100; the service keeps the highest value it was sent.
    virtual void ReportAchievement(std::string_view achievementId, float percentCompleted) = 0;
};

class GameServices : public HookSlot<IGameServices> {
public:
    static bool facebookIsLoggedIn() { return Call<&IGameServices::facebookIsLoggedIn>(); }
    static bool gamecenterIsLoggedIn() { return Call<&IGameServices::gamecenterIsLoggedIn>(); }
    static void ReportAchievement(std::string_view achievementId, float percentCompleted) {
        Call<&IGameServices::ReportAchievement>(achievementId, percentCompleted);
    }
};
