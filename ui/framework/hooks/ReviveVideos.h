#pragma once
#include "foundation/Event.h"
#include "foundation/HookSlot.h"

#include <functional>

// The rewarded video that pays for a revive, at the ad location of revive videos:
// whether one is cached, showing it, whether its overlay is up, and the ad
// tracker's button counts, for the revive offer above the ad system. Installed at
// start-up by the composition root (AdSystemReviveVideos over AdSystemManager,
// ads/); until then no video is ever cached, a show
// request fails at once (which still revives, as a failed video does) and the
// tracker counts nothing. The ad system raises the events, whoever installs it.
class IReviveVideos {
public:
    virtual ~IReviveVideos() = default;
    virtual bool IsCached() const = 0;
    // onFinished runs once the video ends, paid out or not.
    virtual void Show(std::function<void()> onFinished) = 0;
    virtual bool IsVideoOverlayVisible() const = 0;
    virtual void LogAttemptToShowButton() = 0;
    virtual void LogButtonClick() = 0;
};

class ReviveVideos : public HookSlot<IReviveVideos> {
public:
    // A revive video that could not be shown.
    static inline Event<> onShowVideoFailure;
    // The video overlay closed by hand before the video.
    static inline Event<> onVideoOverlayClosed;
    // A revive video dismissed before it paid out.
    static inline Event<> onDismissedVideo;

    static bool IsCached() { return Call<&IReviveVideos::IsCached>(); }
    static bool IsVideoOverlayVisible() { return Call<&IReviveVideos::IsVideoOverlayVisible>(); }
    static void Show(std::function<void()> onFinished) {
        if (IReviveVideos* videos = instance()) {
            videos->Show(std::move(onFinished));
            return;
        }
        onShowVideoFailure.Invoke();
    }
    static void LogAttemptToShowButton() { Call<&IReviveVideos::LogAttemptToShowButton>(); }
    static void LogButtonClick() { Call<&IReviveVideos::LogButtonClick>(); }
};
