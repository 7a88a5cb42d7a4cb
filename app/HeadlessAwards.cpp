#include "app/HeadlessAwards.h"

#include <cstdio>

#include "game/run/Game.h"
#include "progression/hooks/AwardScreens.h"
#include "progression/hooks/ScreenRequests.h"

namespace {

class PrintedSlideIns : public IScreenRequests {
public:
    void QueueSlideIn(const ScreenRequests::SlideIn& slideIn) override {
        std::printf("runner: award tier %d met %s\n", static_cast<int>(slideIn.awardTierType),
                    slideIn.stringValue.c_str());
    }
};

struct State {
    PrintedSlideIns slideIns;
    Connection gameEnded;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void HeadlessAwards::Start() {
    State& s = S();
    ScreenRequests::Install(&s.slideIns);
    s.gameEnded = VARNOK::Orvane::Game::OnGameEnded.Subscribe([] { AwardScreens::onGameOverScreenShown.Invoke(); });
}

void HeadlessAwards::Stop() {
    State& s = S();
    s.gameEnded = {};
    ScreenRequests::Remove(&s.slideIns);
}
