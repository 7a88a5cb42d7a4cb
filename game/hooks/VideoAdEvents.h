#pragma once
#include "foundation/Event.h"

// A video ad starting and ending, for the run-length tracker, which leaves that time
// out. The ad system, above the game, raises them; they live here, with their
// lowest listener, so that the tracker can subscribe before the ad system exists.
class VideoAdEvents {
public:
    static inline Event<> onWillShowVideo;
    static inline Event<> onFinishedWatchingVideo;
    static inline Event<> onFailedToShowVideo;
    static inline Event<> onDismissedVideo;
};
