#include "analytics/onboarding/OnboardingTracking.h"

#include "analytics/facade/Flurry.h"
#include "engine/resources/PlayerPrefs.h"

namespace Onboarding {

namespace {

using ScreenType = IOnboardingTracking::ScreenType;

struct Flows {
    std::vector<std::string> afterGameover;
    std::vector<std::string> afterFrontscreen;
};

Flows& F() {
    static Flows flows;
    return flows;
}

const char* Key(ScreenType type) {
    return type == ScreenType::Gameover ? OnboardingTracking::PLAYER_PREF_ONBOARDING_GAMEOVER_LOG_KEY
                                        : OnboardingTracking::PLAYER_PREF_ONBOARDING_FRONTSCREEN_LOG_KEY;
}

std::vector<std::string>& List(ScreenType type) {
    return type == ScreenType::Gameover ? F().afterGameover : F().afterFrontscreen;
}

} // namespace

void OnboardingTracking::EnableOnboardingTracking(ScreenType screenType) {
    engine::PlayerPrefs::SetInt(Key(screenType), 1);
    engine::PlayerPrefs::SaveInBackground();
}

void OnboardingTracking::DisableOnboardingTracking(ScreenType screenType) {
    engine::PlayerPrefs::DeleteKey(Key(screenType));
    engine::PlayerPrefs::SaveInBackground();
}

void OnboardingTracking::LogScreenFlow(std::string_view screenName) {
    if (IsTrackingActive()) QueueOnboardingEvents(screenName);
}

bool OnboardingTracking::IsTrackingActive() {
    return IsTrackingActiveFor(ScreenType::FrontScreen) || IsTrackingActiveFor(ScreenType::Gameover);
}

bool OnboardingTracking::IsTrackingActiveFor(ScreenType screenType) {
    return engine::PlayerPrefs::GetInt(Key(screenType), 0) != 0;
}

void OnboardingTracking::QueueOnboardingEvents(std::string_view screenName) {
    if (IsTrackingActiveFor(ScreenType::FrontScreen) &&
        (!F().afterFrontscreen.empty() || screenName == "FrontScreen")) {
        F().afterFrontscreen.emplace_back(screenName);
        DispatchQueuedEventsIfNeeded(ScreenType::FrontScreen);
    }
    if (IsTrackingActiveFor(ScreenType::Gameover) && (!F().afterGameover.empty() || screenName == "GameOverScreen")) {
        F().afterGameover.emplace_back(screenName);
        DispatchQueuedEventsIfNeeded(ScreenType::Gameover);
    }
}

bool OnboardingTracking::LogLimitReached(ScreenType screenType) {
    return List(screenType).size() > LOG_LIMIT - 1;
}

void OnboardingTracking::DispatchQueuedEventsIfNeeded(ScreenType screenType) {
    if (LogLimitReached(screenType)) DispatchEvents(screenType);
}

void OnboardingTracking::DispatchEvents(ScreenType screenType) {
    const std::vector<std::string>& list = List(screenType);
    if (list.size() < 2) return;
    DisableOnboardingTracking(screenType);
    std::string order;
    for (size_t i = 1; i < list.size(); ++i) {
        if (i > 1) order += ",";
        order += list[i];
    }
    Flurry::LogEventWithAParameter(
        screenType == ScreenType::FrontScreen ? "Front screen flow" : "Game over screen flow", "Screen order", order);
}

void OnboardingTracking::OnApplicationQuit() {
    if (!IsTrackingActive()) return;
    // Only the flows still on: one sent earlier keeps its list but must not go twice.
    if (IsTrackingActiveFor(ScreenType::Gameover)) DispatchEvents(ScreenType::Gameover);
    if (IsTrackingActiveFor(ScreenType::FrontScreen)) DispatchEvents(ScreenType::FrontScreen);
}

void OnboardingTracking::ResetForTests() {
    F() = Flows();
}

} // namespace Onboarding
