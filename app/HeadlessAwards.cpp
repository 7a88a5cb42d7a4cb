#include "app/HeadlessAwards.h"

#include <cstdio>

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
};

State& S() {
    static State state;
    return state;
}

} // namespace

void HeadlessAwards::Start() {
    State& s = S();
    ScreenRequests::Install(&s.slideIns);
}

void HeadlessAwards::Stop() {
    State& s = S();
    ScreenRequests::Remove(&s.slideIns);
}
