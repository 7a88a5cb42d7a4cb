#pragma once
#include <string_view>

// What the missions read of the social network and the platform game services:
// whether the player is signed in to each, and the achievement report. The social
// subsystem sits above progression and installs itself here at start-up; until
// then the player is signed in nowhere and reports go nowhere.
class GameServices {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual bool facebookIsLoggedIn() const = 0;
        virtual bool gamecenterIsLoggedIn() const = 0;
        // percentCompleted 0 to 100; the service keeps the highest value it was sent.
        virtual void ReportAchievement(std::string_view achievementId, float percentCompleted) = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static bool facebookIsLoggedIn() { return source() && source()->facebookIsLoggedIn(); }
    static bool gamecenterIsLoggedIn() { return source() && source()->gamecenterIsLoggedIn(); }
    static void ReportAchievement(std::string_view achievementId, float percentCompleted) {
        if (source()) source()->ReportAchievement(achievementId, percentCompleted);
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
