#include "platform/flurry/FlurryAnalyticsSimulated.h"

namespace Tessal::Common::FlurryAnalytics::Internal {

FlurryAnalyticsSimulated& FlurryAnalyticsSimulated::CreatePlugin() {
    static FlurryAnalyticsSimulated instance;
    return instance;
}

} // namespace Tessal::Common::FlurryAnalytics::Internal
