#include "app/HeadlessAwards.h"

#include <cstdio>

#include "game/run/Game.h"
#include "progression/hooks/AwardScreens.h"

namespace {

class PrintedSlideIns : public IAwardScreens {
public:
    void QueueSlideIn(const AwardScreens::SlideIn& slideIn) override {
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
    AwardScreens::Install(&s.slideIns);
    s.gameEnded = VARNOK::Orvane::Game::OnGameEnded.Subscribe([] { AwardScreens::onGameOverScreenShown.Invoke(); });
}

void HeadlessAwards::Stop() {
    State& s = S();
    s.gameEnded = {};
    AwardScreens::Remove(&s.slideIns);
}
