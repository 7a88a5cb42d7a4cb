#include "analytics/FlurryHousekeeping.h"

#include "analytics/facade/Flurry.h"
#include "platform/flurry/FlurryAnalytics.h"

void FlurryHousekeeping::HandleFlurryUserIDBackup() {
    Flurry::HandleFlurryUserIDBackup();
}

void FlurryHousekeeping::SetUserId() {
    Flurry::SetUserId();
}

void FlurryRemoteConfig::SetAge(int32_t age) {
    Tessal::Common::FlurryAnalytics::FlurryAnalytics::SetAge(age);
}
