#pragma once
#include <functional>

// The social-network login started from the free-stuff screen's login card: the card
// shows its loading look while the login runs; once the friends are consolidated
// the one-time reward is paid (or, already paid, the connected slide-in shows) and
// the screen rebuilds. A failed login shows the failure slide-in once and only then
// makes the card active again. One per process. Main thread.
class FreeStuffFBManager {
public:
    static FreeStuffFBManager& instance();
    // Drops the instance and the running flag (tests).
    static void ResetForTests();

    // Set by the login card when it is set up, and by the screen.
    std::function<void()> setButtonToActiveState;
    std::function<void()> setButtonToLoadingState;
    std::function<void()> updateScreen;

    // The card's button. False when the social manager refused to start a login.
    bool FacebookLoginClicked();
    // The housekeeping payout action while the login runs.
    void FacebookStatusChanged(bool success);
    void OnFacebookLoginResult(bool loggedIn);
    void OnFailSlideInFinish();
    static bool facebookLoginRunning() { return _facebookLoginRunning; }

private:
    static inline bool _facebookLoginRunning = false;
};
