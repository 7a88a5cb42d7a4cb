#pragma once
#include "app/player/SimulatedWait.h"
#include "app/session/SessionRecord.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <optional>

// The revive offer at a death ("SaveMePopup"): the player taps its keys button once a run
// while the save holds the price (or, short of keys when the session buys them, buys the
// not-enough-currency popup's first pack), or watches its video when asked, else lets its
// clock run out; the run's record counts the revive and what it cost. Part of HeadlessSession.
class ReviveOffer {
public:
    explicit ReviveOffer(SessionLog& log) : m_log(log) {}

    // The game offered a revive.
    void Offered() { m_offered = true; }
    void RunStarted();
    // Each frame while the runner is dead.
    void WhileDead();

private:
    // Presses the first active button of that name where the hit test finds it (released
    // in the next frame); false when none is there.
    bool PressButtonNamed(const char* name);
    void TapKeysButton();
    bool TapVideoButton();
    void GiveUpWaitingForVideo();
    void TapFirstPack();
    void ReleaseKeysButton();

    SessionLog& m_log;
    bool m_offered = false;
    // The keys button (or a pack's price button) is held down this frame; released in the next.
    std::optional<engine::Vector2> m_keysPressed;
    bool m_keysTapped = false;
    bool m_videoTapped = false;
    // The video popup's wait for a video; given up for the rest of the run.
    SimulatedWait m_videoWait;
    bool m_videoGivenUp = false;
    bool m_packTapped = false;
    int32_t m_keysBeforeTap = 0;
    int32_t m_priceAtTap = 0;
    int32_t m_revivesBeforeTap = 0;
};
