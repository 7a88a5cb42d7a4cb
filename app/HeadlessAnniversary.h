#pragma once

// The headless player's look at the anniversary board offer (--anniversary-video):
// on the front screen before the first run, the player looks for the control that
// opens "BirthdayBoardPopup" and, once a video is ready for it, taps it, taps the
// popup's video button and watches the video on the simulated ad networks; the payout
// unlocks, selects and celebrates the board. Where the front screen shows no such
// control the player says so and plays on. Prints what came of it. Main thread, from
// the run's start checks.
class HeadlessAnniversary {
public:
    static void Enable();
    // True while the visit holds the session's first run back.
    static bool WatchingVideo();
};
