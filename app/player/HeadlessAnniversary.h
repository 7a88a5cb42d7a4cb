#pragma once

// The headless player's look at the anniversary board offer (--anniversary-video):
// before the first run the player goes from the front screen to the store (the shop
// button, then the store button) and looks among its limited deals for the one whose
// button opens "BirthdayBoardPopup"; once a video is ready for it the player taps it,
// taps the popup's video button and watches the video on the simulated ad networks
// (the payout unlocks, selects and celebrates the board), and goes back to the front
// screen by the footer's menu button. Where the store shows no such deal the player
// says so. Prints what came of it. Main thread, from the run's start checks.
class HeadlessAnniversary {
public:
    static void Enable();
    // True while the visit holds the session's first run back.
    static bool WatchingVideo();
};
