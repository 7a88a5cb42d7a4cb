#pragma once
#include "foundation/HookSlot.h"

#include <functional>

// The rewarded video that multiplies a mystery box's prize, at the ad location of
// double-up videos: whether one is cached and showing it. Installed by the ad system
// (ads/, not built yet); until then there is no video to show, so the celebration
// offers no double-up.
class IDoubleUpVideos {
public:
    virtual ~IDoubleUpVideos() = default;
    virtual bool IsCached() const = 0;
    // onWatched runs once the video was watched to its end.
    virtual void Show(std::function<void()> onWatched) = 0;
};

class DoubleUpVideos : public HookSlot<IDoubleUpVideos> {
public:
    static bool IsInstalled() { return instance() != nullptr; }
    static bool IsCached() { return instance() && instance()->IsCached(); }
    static void Show(std::function<void()> onWatched) {
        if (IDoubleUpVideos* videos = instance()) videos->Show(std::move(onWatched));
    }
};
