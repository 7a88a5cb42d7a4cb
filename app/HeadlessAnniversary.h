#pragma once

// The headless player's look at the anniversary board offer (--anniversary-video):
// once a video is ready for it, on the front screen before the first run, the
// player opens "BirthdayBoardPopup", taps its video button and watches the video on
// the simulated ad networks; the payout unlocks, selects and celebrates the board.
// Prints what came of it. Main thread, from the run's start checks.
class HeadlessAnniversary {
public:
    static void Enable();
    // True while the visit holds the session's first run back.
    static bool WatchingVideo();
};
