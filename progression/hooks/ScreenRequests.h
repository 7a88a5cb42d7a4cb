#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "foundation/HookSlot.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/PersistentAwardProgress.h"

// What progression asks of the screen controller: popups to queue, push and close,
// the celebration popup and whether it may show, rewards paid without a celebration,
// the awards' slide-ins, a loaded screen's colours and the social-network login.
// Installed at start-up by the composition root (the screen controller of the UI
// framework, ui/framework/). Until then no popup, celebration or slide-in shows,
// the celebration popup counts as blocked and pending rewards stay pending; each
// method below does what its forwarder does without an install.
class IScreenRequests {
public:
    // A slide-in of the awards kind: the text shown and the tier whose badge it shows.
    struct SlideIn {
        std::string stringValue;
        AwardTierType awardTierType = AwardTierType::None;
    };

    virtual ~IScreenRequests() = default;
    // Shown at once when no popup is active, else after those before it.
    virtual void QueuePopup(std::string_view) {}
    // At the head of the queue, in front of a popup already shown.
    virtual void PushPopup(std::string_view) {}
    // Closes the popup being shown.
    virtual void ClosePopup() {}
    // Shows the celebration popup when rewards wait for it.
    virtual void PushCelebrationPopup() {}
    virtual bool IsCelebrationPopupBlocked() const { return true; }
    // Credits one pending reward by its type and ends with RewardManager::RewardPaidOut(reward).
    virtual void PayoutCelebrationReward(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>&) {}
    virtual void QueueSlideIn(const SlideIn&) {}
    // Reports the social-network login to the missions when loggedIn.
    virtual void FacebookLogIn(bool) {}
    // Has the screen of that name, when it is loaded, apply its colours again.
    virtual void RefreshLoadedScreen(std::string_view) {}
};

class ScreenRequests : public HookSlot<IScreenRequests> {
public:
    using SlideIn = IScreenRequests::SlideIn;

    static void QueuePopup(std::string_view name) { Call<&IScreenRequests::QueuePopup>(name); }
    static void PushPopup(std::string_view name) { Call<&IScreenRequests::PushPopup>(name); }
    static void ClosePopup() { Call<&IScreenRequests::ClosePopup>(); }
    static void PushCelebrationPopup() { Call<&IScreenRequests::PushCelebrationPopup>(); }
    static bool IsCelebrationPopupBlocked() { return CallOr<&IScreenRequests::IsCelebrationPopupBlocked>(true); }
    static void
    PayoutCelebrationReward(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) {
        Call<&IScreenRequests::PayoutCelebrationReward>(reward);
    }
    static void QueueSlideIn(const SlideIn& slideIn) { Call<&IScreenRequests::QueueSlideIn>(slideIn); }
    static void FacebookLogIn(bool loggedIn) { Call<&IScreenRequests::FacebookLogIn>(loggedIn); }
    static void RefreshLoadedScreen(std::string_view name) { Call<&IScreenRequests::RefreshLoadedScreen>(name); }
};
