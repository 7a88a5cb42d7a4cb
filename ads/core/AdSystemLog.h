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

    // Dropped messages come in pieces, so that none is put together for nothing
    // (the expiry check asks a slot without a provider to cache every round).
    template <class... Pieces>
    static void Log(const Pieces&...) {}
    template <class... Pieces>
    static void LogWarning(const Pieces&...) {}
    static void LogError(std::string_view message);
};

} // namespace Tessal::Common::Ads
