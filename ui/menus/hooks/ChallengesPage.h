#pragma once
#include "foundation/HookSlot.h"

#include <cstdint>
#include <string>

// The challenges screen's pages as the menus ask for them: the name of the page it
// shows ("DailyChallengePage", "MissionsPage" or "WeeklyHuntPage"), which the
// missions button reports as it opens the screen, and the page it opens on next,
// which the mission guides choose. Installed by the challenges screen (ui/rewards);
// until then the page has no name and no page is chosen.
class IChallengesPage {
public:
    virtual ~IChallengesPage() = default;
    virtual std::string GetPageName() const = 0;
    virtual void SelectPage(int32_t page) = 0;
};

class ChallengesPage : public HookSlot<IChallengesPage> {
public:
    static std::string GetPageName() { return Call<&IChallengesPage::GetPageName>(); }
    static void SelectPage(int32_t page) { Call<&IChallengesPage::SelectPage>(page); }
};
