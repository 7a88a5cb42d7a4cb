#pragma once
#include <string_view>

// The ad system's log: only errors are written, as "[AdSystem] [<frame>] <message>"
// on the engine's error log; plain messages and warnings are dropped. Nothing in
// the ad system throws to its callers, so this log is where its refusals show.
namespace Tessal::Common::Ads {

class AdSystemLog {
public:
    // While set, errors are dropped too.
    static inline bool isRunningTests = false;

    static void Log(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogError(std::string_view message);
};

} // namespace Tessal::Common::Ads
