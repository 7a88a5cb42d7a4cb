/*
 * Checks how the runner's presentation follows an alternate route from its offer through entry,
 * skip, exit and destruction. Offer raises OnAlternateRouteCreated, at which the driver attaches
 * its handlers to the route; the tests then raise the route's own events, or call the driver's
 * methods directly, and look at the clip lists, the recorded calls, the queued hangtime and the
 * pogostick particles. Clip lists are often overwritten with a single known name, so that a pick
 * from them is predictable and a replaced list is noticed.
 */
#include "support/RunPresentationTestSupport.h"

#include "game/hooks/AlternateRoutes.h"
#include "presentation/effects/CharacterRenderingEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace presentationtest;
using Calls = std::vector<std::string>;

namespace {

// A route with clip lists of its own.
class CustomClipRoute : public runtest::StubRoute, public CharacterRendering::ICustomAnimationClipList {
public:
    // Replaces two lists and leaves the others as they were. With one name in each, the clip
    // picked on entry is certain.
    void Initialize(CharacterRendering::Animations& animations, CharacterRendering&) override {
        animations.ROUTE_ENTER = {"customEnter"};
        animations.RUN = {"customRun"};
    }
};

class RoutePresentationTest : public PresentedRunFixture {
protected:
    // The run must have started before this, because the driver has to be listening when the event
    // is raised.
    void Offer(runtest::StubRoute& route) { AlternateRoutes::OnAlternateRouteCreated.Invoke(route); }
    void AddClip(const std::string& name) {
        RunnerAnimation()->AddClip(std::make_shared<engine::AnimationClip>(name, 1.0f), name);
    }
    // Matches the whole recorded text, fade time included, anywhere since the last clear; order is
    // not checked.
    bool Has(const std::string& call) const {
        return std::find(calls.calls.begin(), calls.calls.end(), call) != calls.calls.end();
    }
    // Compares with the RUN list as it is now, so after an exit that replaced the list the new
    // names are looked for. The match is on the whole text without a fade time: "CrossFade() run"
    // counts, while "CrossFade() run , 0.1" and a queued run do not.
    bool RunStarted() const {
        const auto& runs = driver->animations.RUN;
        return std::any_of(calls.calls.begin(), calls.calls.end(), [&](const std::string& call) {
            return std::any_of(runs.begin(), runs.end(),
                               [&](const std::string& run) { return call == "CrossFade() " + run; });
        });
    }
    // Missing particles count as off.
    bool PogostickParticlesOn() const {
        const engine::GameObject* particles = driver->Effects()->PogostickParticles();
        return particles && particles->activeSelf();
    }
};

} // namespace

TEST_F(RoutePresentationTest, HandlersStayOnARouteUntilItsExitOrDestruction) {
    StartPresentedRun();
    struct Case {
        bool exits;
        bool destroyed;
        size_t remaining;
    };
    // Exit removes exited and entry-skipped; destruction removes exited and destructing.
    for (const Case& c : {Case{false, false, 4}, Case{true, false, 2}, Case{false, true, 2}, Case{true, true, 1}}) {
        // A new route per case starts again from four handlers. With both events, the exit takes
        // two away and the destruction finds just its own still there: 4 - 2 - 1 = 1.
        runtest::StubRoute route;
        Offer(route);
        if (c.exits) route.exited.Invoke(route);
        if (c.destroyed) route.destructing.Invoke(route);
        EXPECT_EQ(driver->RouteHandlerCount(route), c.remaining) << c.exits << c.destroyed;
    }
}

TEST_F(RoutePresentationTest, EnteringPlaysTheEntryClipAndQueuesTheNextHangtime) {
    StartPresentedRun();
    CustomClipRoute route;
    Offer(route);
    // Starts the teleport effect before the entry, so that the check for its reset below has
    // something to reset.
    driver->HandleOnTeleboardStart(0.5f, engine::Vector3::zero(), 30.0f);
    calls.calls.clear();
    route.entryStarted.Invoke(route);
    EXPECT_EQ(driver->jumpAnimation, "customEnter") << "the route's own list";
    EXPECT_EQ(driver->animations.RUN, (std::vector<std::string>{"customRun"}));
    EXPECT_TRUE(Has("CrossFade() customEnter , 0.1"));
    EXPECT_TRUE(driver->QueuedHangtime());
    EXPECT_TRUE(PogostickParticlesOn());
    EXPECT_FALSE(driver->IsTeleportFxActive()) << "the teleport effect is reset";
    character->OnEnterRouteEnd.Invoke();
    // The particles may go off at some point within these frames; the end of the entry need not
    // hide them at once.
    Frames(20);
    EXPECT_FALSE(PogostickParticlesOn());
}

TEST_F(RoutePresentationTest, GroundExitsTakeTheRunningSet) {
    StartPresentedRun();
    runtest::StubRoute route;
    Offer(route);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; route and driver
        // are passed in.
        void (*exit)(runtest::StubRoute&, CharacterRendering&);
        bool runs;
    };
    // The two skips are raised on the same route, so the first must leave the skip handler
    // attached for the second to be heard. The two "done" cases bypass the route's events and call
    // the driver.
    const Case cases[] = {
        {"skipped before the transition",
         [](runtest::StubRoute& r, CharacterRendering&) { r.entrySkipped.Invoke(r, false); }, false},
        {"skipped after the transition",
         [](runtest::StubRoute& r, CharacterRendering&) { r.entrySkipped.Invoke(r, true); }, true},
        {"done while destructing", [](runtest::StubRoute&, CharacterRendering& d) { d.OnRouteDone(true); }, false},
        {"done", [](runtest::StubRoute&, CharacterRendering& d) { d.OnRouteDone(false); }, true},
    };
    for (const Case& c : cases) {
        // No running set contains "marker", so finding it afterwards means that the lists were
        // left alone.
        driver->animations.RUN = {"marker"};
        calls.calls.clear();
        c.exit(route, *driver);
        EXPECT_EQ(RunStarted(), c.runs) << c.name;
        EXPECT_EQ(driver->animations.RUN == std::vector<std::string>{"marker"}, !c.runs)
            << c.name << ": the running set replaces the lists";
    }
}

TEST_F(RoutePresentationTest, AGroundExitOnTheBoardTakesTheRunningSetOnly) {
    StartPresentedRun();
    collection->Add(*collection->Hoverboard());
    Frame();
    ASSERT_TRUE(collection->Hoverboard()->isActive());
    driver->animations.RUN = {"marker"};
    calls.calls.clear();
    driver->OnRouteDone(false);
    EXPECT_NE(driver->animations.RUN, (std::vector<std::string>{"marker"}));
    // On the board the new lists are taken over, but no run clip may be started over what is
    // playing.
    EXPECT_FALSE(RunStarted());
}

TEST_F(RoutePresentationTest, AnAirExitPlaysTheTrickWhenThereIsOneAndArmsOneHangtime) {
    StartPresentedRun();
    struct Case {
        bool hasTrickClip;
        bool rolling;
        bool trickPlays;
    };
    // The case without the clip has to come first, since a clip once added stays on the runner's
    // animation for the cases after it.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        if (c.hasTrickClip) AddClip("bigAirTrick");
        runtest::StubRoute route;
        Offer(route);
        route.entryStarted.Invoke(route);
        ASSERT_TRUE(driver->QueuedHangtime());
        // A roll under way when the route is left suppresses the trick even though its clip
        // exists.
        if (c.rolling) driver->OnRoll();
        calls.calls.clear();
        route.exited.Invoke(route);
        EXPECT_EQ(Has("CrossFade() bigAirTrick , 0.3"), c.trickPlays) << c.hasTrickClip << c.rolling;
        EXPECT_TRUE(driver->QueuedHangtime()) << "held until the next hangtime";
        character->OnHangtime.Invoke();
        EXPECT_FALSE(driver->QueuedHangtime());
        // The handler is one-shot: a later entry's queued hangtime survives a hangtime.
        route.entryStarted.Invoke(route);
        character->OnHangtime.Invoke();
        EXPECT_TRUE(driver->QueuedHangtime());
        // The check above leaves a hangtime queued and the cases share one driver, so the switch,
        // another hangtime and some frames run before the next case begins.
        driver->SwitchFromAlternateRoute(true);
        character->OnHangtime.Invoke();
        Frames(30);
    }
}

TEST_F(RoutePresentationTest, TheCelebrationAndSetPiecesPlayTheirClips) {
    StartPresentedRun();
    driver->animations.ROUTE_CELEBRATE = {"celebrate"};
    driver->animations.HANGTIME = {"hang"};
    calls.calls.clear();
    // The record is read straight after this call with no frame between, so the coroutine has to
    // reach its cross-fade in its first step.
    driver->StartCoroutine(driver->RouteCelebration());
    EXPECT_FALSE(Has("CrossFade() celebrate , 0.1")) << "no such clip: nothing plays";
    AddClip("celebrate");
    driver->StartCoroutine(driver->RouteCelebration());
    EXPECT_TRUE(Has("CrossFade() celebrate , 0.1"));
    driver->Effects()->SetPogostickParticlesActive(true);
    driver->SetPieceTransitionTriggerState_OnHangtime();
    // No clip called "hang" is added here, yet the call is expected: unlike the celebration, the
    // hangtime does not first look for its clip.
    EXPECT_TRUE(Has("CrossFade() hang , 0.2"));
    Frames(20);
    EXPECT_FALSE(PogostickParticlesOn());
}
