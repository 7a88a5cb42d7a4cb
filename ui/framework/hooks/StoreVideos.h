#pragma once
#include "foundation/HookSlot.h"

#include <cstdint>
#include <functional>
#include <string>

// The rewarded videos the store popups offer (coins in the not-enough-currency
// popup, power-ups in the consumables popup): whether a location is switched on and
// has a video cached, showing one there, the random coin amount the coins-for-video
// prize pays, and the ad tracker's counts. Installed by the ad system (ads/, not
// built yet); until then no location is available, nothing is cached, so no video
// is ever offered, and a show request does nothing.
class IStoreVideos {
public:
    virtual ~IStoreVideos() = default;
    virtual bool IsLocationAvailable(const std::string& location) const = 0;
    virtual bool IsCached(const std::string& location) const = 0;
    // onWatched runs once the video was watched to the end.
    virtual void Show(const std::string& location, std::function<void()> onWatched) = 0;
    virtual int32_t CoinsForVideoAmount() = 0;
    virtual void LogAttemptToShowButton(const std::string& location) = 0;
    virtual void LogButtonClick(const std::string& location) = 0;
};

class StoreVideos : public HookSlot<IStoreVideos> {
public:
    static bool IsLocationAvailable(const std::string& location) {
        return Call<&IStoreVideos::IsLocationAvailable>(location);
    }
    static bool IsCached(const std::string& location) { return Call<&IStoreVideos::IsCached>(location); }
    static void Show(const std::string& location, std::function<void()> onWatched) {
        Call<&IStoreVideos::Show>(location, std::move(onWatched));
    }
    static int32_t CoinsForVideoAmount() { return Call<&IStoreVideos::CoinsForVideoAmount>(); }
    static void LogAttemptToShowButton(const std::string& location) {
        Call<&IStoreVideos::LogAttemptToShowButton>(location);
    }
    static void LogButtonClick(const std::string& location) { Call<&IStoreVideos::LogButtonClick>(location); }
};
