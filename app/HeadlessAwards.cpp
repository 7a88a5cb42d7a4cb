#include "app/HeadlessAwards.h"

#include <cstdio>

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
};

State& S() {
    static State state;
    return state;
}

} // namespace

void HeadlessAwards::Start() {
    State& s = S();
    AwardScreens::Install(&s.slideIns);
}

void HeadlessAwards::Stop() {
    State& s = S();
    AwardScreens::Remove(&s.slideIns);
}
