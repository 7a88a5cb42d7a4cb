/*
 * Drives the onboarding screen flows and the power-up report from outside and checks the events
 * that reach Flurry. Screen names go in through the installed tracker, while game events reach
 * InRunLogging through the delegates it listens to. A recorder installed as Flurry's target keeps
 * what would be sent. The trackers hold static state, and the flow switches lie in PlayerPrefs, so
 * the fixture resets the trackers around each test and installs its own objects in between.
 */
#include "analytics/onboarding/OnboardingTracking.h"
#include "analytics/onboarding/InRunLogging.h"

#include "analytics/facade/Flurry.h"
#include "analytics/publisher/PublisherManager.h"
#include "analytics/publisher/RunTracker.h"
#include "engine/resources/PlayerPrefs.h"
#include "game/run/Game.h"
#include "platform/PlatformFixture.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Onboarding::OnboardingTracking;
using ScreenType = IOnboardingTracking::ScreenType;
using Sent = std::pair<std::string, OrderedMap<std::string, std::string>>;

// Stands in for the Flurry target. It copies the name because a string_view may point at text that
// is gone once the call returns.
class RecordingFlurry final : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        events.emplace_back(std::string(name), parameters);
    }
    std::vector<Sent> events;
};

class OnboardingTrackingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        OnboardingTracking::ResetForTests();
        InRunLogging::ResetForTests();
        Tessal::Analytics::Manager::ResetForTests();
        Tessal::Analytics::RunTracker::ResetForTests();
        // Flurry is handed a plain pointer to a fixture member, so TearDown has to remove it
        // before the fixture is destroyed.
        Flurry::Install(&flurry);
        ::OnboardingTracking::Install(&tracking);
    }
    void TearDown() override {
        ::OnboardingTracking::Remove(&tracking);
        Flurry::Remove(&flurry);
        OnboardingTracking::ResetForTests();
        InRunLogging::ResetForTests();
        Tessal::Analytics::Manager::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        PlatformTest::TearDown();
    }
    // The tutorial's end switches both flows on.
    void TutorialEnded() {
        ::OnboardingTracking::instance()->EnableOnboardingTracking(ScreenType::FrontScreen);
        ::OnboardingTracking::instance()->EnableOnboardingTracking(ScreenType::Gameover);
    }
    // Reports the screens in the order given, as if the player had walked through them.
    void Show(std::initializer_list<const char*> screens) {
        for (const char* screen : screens)
            ::OnboardingTracking::instance()->LogScreenFlow(screen);
    }

    // Two classes share this name. Inside this namespace the plain name means
    // Onboarding::OnboardingTracking, the implementation with the static switches; the leading ::
    // picks the global class through which the installed tracker is reached.
    OnboardingTracking tracking;
    RecordingFlurry flurry;
};

TEST_F(OnboardingTrackingTest, TheFiveScreensAfterTheFrontScreenGoOnceAndSwitchThatFlowOff) {
    Show({"FrontScreen", "A"});
    EXPECT_TRUE(flurry.events.empty()) << "nothing before the tutorial ends";
    TutorialEnded();
    // StoreScreen comes before the front screen and is not part of the flow. FrontScreen starts
    // the list without entering it, and A to D make four names, one short of a report.
    Show({"StoreScreen", "FrontScreen", "A", "B", "C", "D"});
    EXPECT_TRUE(flurry.events.empty());
    // E is the fifth name and triggers the event. F comes after the flow was switched off and adds
    // nothing.
    Show({"E", "F"});
    ASSERT_EQ(flurry.events.size(), 1u);
    EXPECT_EQ(flurry.events[0].first, "Front screen flow");
    EXPECT_EQ(flurry.events[0].second.at("Screen order"), "A,B,C,D,E");
    EXPECT_FALSE(OnboardingTracking::IsTrackingActiveFor(ScreenType::FrontScreen));
    // No game-over screen was shown, so that flow is still waiting; finishing one flow must leave
    // the other's switch alone.
    EXPECT_TRUE(OnboardingTracking::IsTrackingActiveFor(ScreenType::Gameover));
}

// Each flow's switch is stored under the key that names the other flow. Uncrossing the keys would
// swap the meaning of switches already stored on devices.
TEST_F(OnboardingTrackingTest, TheSwitchesLieUnderTheirCrossedKeys) {
    ::OnboardingTracking::instance()->EnableOnboardingTracking(ScreenType::Gameover);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShouldLogFrontScreenFlow", 0), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ShouldLogGameoverScreenFlow"));
    // A switch stored by an earlier version keeps its meaning.
    engine::PlayerPrefs::SetInt("ShouldLogGameoverScreenFlow", 1);
    EXPECT_TRUE(OnboardingTracking::IsTrackingActiveFor(ScreenType::FrontScreen));
    OnboardingTracking::DisableOnboardingTracking(ScreenType::Gameover);
    // Disabling removes the key altogether instead of storing 0.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ShouldLogFrontScreenFlow"));
}

TEST_F(OnboardingTrackingTest, AQuitSendsTheFlowsAsFarAsTheyGotAndNoFlowTwice) {
    TutorialEnded();
    // X precedes the game-over screen and is left out, so the unfinished flow holds just Y when
    // the application quits.
    Show({"X", "GameOverScreen", "Y"});
    OnboardingTracking::OnApplicationQuit();
    ASSERT_EQ(flurry.events.size(), 1u) << "the front-screen flow never started";
    EXPECT_EQ(flurry.events[0].first, "Game over screen flow");
    EXPECT_EQ(flurry.events[0].second.at("Screen order"), "Y");

    Show({"FrontScreen"});
    OnboardingTracking::OnApplicationQuit();
    EXPECT_EQ(flurry.events.size(), 1u) << "the starting screen alone is no flow, the sent one goes no more";
    // The front-screen flow had started before the previous quit, which sent nothing for it. It is
    // still open, so Z joins it and the next quit reports it.
    Show({"Z"});
    OnboardingTracking::OnApplicationQuit();
    ASSERT_EQ(flurry.events.size(), 2u);
    EXPECT_EQ(flurry.events[1].first, "Front screen flow");
    EXPECT_EQ(flurry.events[1].second.at("Screen order"), "Z");
}

TEST_F(OnboardingTrackingTest, PowerUpsUsedInARunAreReportedAtTheMenuAfterIt) {
    // Has to run before the first event is invoked, since this is where the logging hooks itself
    // to the game's delegates.
    InRunLogging::Init();
    using VARNOK::Orvane::Game;
    Game::OnMenuScreenShown.Invoke();
    EXPECT_TRUE(flurry.events.empty()) << "the menu at start-up follows no run";
    Game::OnGameStarted.Invoke();
    SlideinPowerupHelper::OnHeadstartActivated.Invoke(1);
    SlideinPowerupHelper::OnHeadstartActivated.Invoke(2);
    Game::OnMenuScreenShown.Invoke();
    ASSERT_EQ(flurry.events.size(), 1u);
    EXPECT_EQ(flurry.events[0].first, "Powerups used in run");
    // The activations carry 1 and 2 and the report says 2, so the arguments are not added up to 3.
    EXPECT_EQ(flurry.events[0].second.at("Headstart"), "2");
    EXPECT_EQ(flurry.events[0].second.at("Scoreboost"), "0");
    Game::OnGameStarted.Invoke();
    Game::OnMenuScreenShown.Invoke();
    // The second run used no power-up and reports 0, which shows that the counts start afresh with
    // each run.
    EXPECT_EQ(flurry.events[1].second.at("Headstart"), "0");
}

} // namespace
