#include "app/HeadlessAwards.h"

#include <cstdio>

#include "progression/hooks/ScreenRequests.h"

namespace {

// Prints the slide-ins and hands the rest to what was installed before it.
class PrintedSlideIns : public IScreenRequests {
public:
    IScreenRequests* game = nullptr;

    void QueueSlideIn(const ScreenRequests::SlideIn& slideIn) override {
        std::printf("runner: award tier %d met %s\n", static_cast<int>(slideIn.awardTierType),
                    slideIn.stringValue.c_str());
        if (game) game->QueueSlideIn(slideIn);
    }
    void QueuePopup(std::string_view name) override {
        if (game) game->QueuePopup(name);
    }
    void PushPopup(std::string_view name) override {
        if (game) game->PushPopup(name);
    }
    void ClosePopup() override {
        if (game) game->ClosePopup();
    }
    void PushCelebrationPopup() override {
        if (game) game->PushCelebrationPopup();
    }
    bool IsCelebrationPopupBlocked() const override { return !game || game->IsCelebrationPopupBlocked(); }
    void PayoutCelebrationReward(
        const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) override {
        if (game) game->PayoutCelebrationReward(reward);
    }
    void FacebookLogIn(bool loggedIn) override {
        if (game) game->FacebookLogIn(loggedIn);
    }
    void RefreshLoadedScreen(std::string_view name) override {
        if (game) game->RefreshLoadedScreen(name);
    }
};

struct State {
    PrintedSlideIns slideIns;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void HeadlessAwards::Start() {
    State& s = S();
    if (ScreenRequests::instance() == &s.slideIns) return;
    s.slideIns.game = ScreenRequests::instance();
    ScreenRequests::Install(&s.slideIns);
}

void HeadlessAwards::Stop() {
    State& s = S();
    // The game's screens again, unless something replaced the printer meanwhile.
    if (ScreenRequests::instance() == &s.slideIns && s.slideIns.game) ScreenRequests::Install(s.slideIns.game);
    ScreenRequests::Remove(&s.slideIns);
    s.slideIns.game = nullptr;
}
