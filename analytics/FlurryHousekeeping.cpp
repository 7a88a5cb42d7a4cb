/*
 * Passes analytics requests from the start-up hooks straight on to the static trackers; the two
 * classes hold no state of their own, so order and repetition are left to the caller.
 */
#include "analytics/FlurryHousekeeping.h"

#include "analytics/facade/Flurry.h"
#include "analytics/onboarding/InRunLogging.h"
#include "analytics/onboarding/OnboardingTracking.h"
#include "analytics/publisher/PublisherManager.h"
#include "analytics/publisher/RunTracker.h"
#include "platform/flurry/FlurryAnalytics.h"

void FlurryHousekeeping::HandleFlurryUserIDBackup() {
    Flurry::HandleFlurryUserIDBackup();
}

void FlurryHousekeeping::SetUserId() {
    Flurry::SetUserId();
}

void FlurryHousekeeping::InitializePublisherTracker(bool forceSampling) {
    Tessal::Analytics::Manager::Initialize(forceSampling);
}

void FlurryHousekeeping::InitializeRunTracker() {
    Tessal::Analytics::RunTracker::Initialize();
}

void FlurryHousekeeping::InitInRunLogging() {
    InRunLogging::Init();
}

void FlurryHousekeeping::ReportOnboardingQuit() {
    Onboarding::OnboardingTracking::OnApplicationQuit();
}

void FlurryRemoteConfig::LogEvent(EventType eventType, bool overrideSample, std::string_view extra) {
    // The value is converted by number, not by name, so the hook's EventType and the tracker's
    // have to keep the same numbering when either one gains a value.
    Tessal::Analytics::Manager::LogEvent(static_cast<Tessal::Analytics::EventType>(eventType), overrideSample, extra);
}

void FlurryRemoteConfig::SetAge(int32_t age) {
    Tessal::Common::FlurryAnalytics::FlurryAnalytics::SetAge(age);
}
