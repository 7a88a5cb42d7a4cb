#include "ads/core/AdSystemLog.h"

#include "engine/loop/Time.h"
#include "foundation/logging/SDebug.h"

#include <string>

namespace Tessal::Common::Ads {

void AdSystemLog::LogError(std::string_view message) {
    if (isRunningTests) return;
    std::string text = "[AdSystem] [" + std::to_string(engine::Time::frameCount()) + "] ";
    text += message;
    SDebug::LogError(text);
}

} // namespace Tessal::Common::Ads
