#pragma once
#include "app/player/SimulatedWait.h"
#include "app/session/SessionRecord.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The front screen before the first run: the player answers the popups its checks queue
// (the age gate and the consent, the welcome-back reward) and, when asked, watches its
// quick video once a session; it also notes what the launch found in the save before
// the player did anything. Part of HeadlessSession.
class FrontScreenScene {
public:
    FrontScreenScene(const SessionLog& log, const SessionHost& host) : m_log(log), m_host(host) {}

    bool AnsweringWelcomeBack();
    bool AnsweringAgeGate();
    bool WatchingQuickVideo();
    // The balance and the video prize place as the launch found them, once.
    void NoteStart();
    // --quick-video, when the menus were never reached.
    void AddNotDone(const std::string& never, std::vector<SessionNotDone>& notDone) const;

    int32_t coinsAtStart() const { return m_coinsAtStart; }
    const std::string& videoPrizeAtStart() const { return m_videoPrizeAtStart; }
    int32_t quickVideosWatched() const { return m_quickVideosWatched; }

private:
    const SessionLog& m_log;
    const SessionHost& m_host;
    // The welcome-back popup's control held down this frame, and how many taps it took.
    std::optional<engine::Vector2> m_welcomeBackPressed;
    int32_t m_welcomeBackTaps = 0;
    SimulatedWait m_welcomeBackWait;
    // The age gate's or the consent's control held down this frame, and the gate's taps made.
    std::optional<engine::Vector2> m_ageGatePressed;
    int32_t m_ageGateTaps = 0;
    // The front screen's quick video, once a session before the first run.
    enum class QuickVideo { Look, Pressed, Paying, Done } m_quickVideo = QuickVideo::Look;
    SimulatedWait m_quickVideoWait;
    std::string m_prizeBeforeQuickVideo;
    std::optional<engine::Vector2> m_quickVideoPressed;
    // What the save held before the player did anything: what the last launch left.
    bool m_startNoted = false;
    int32_t m_coinsAtStart = 0;
    int32_t m_quickVideosWatched = 0;
    std::string m_videoPrizeAtStart;
};

// The video prize sequence's saved place, "intro/random" (the random place with its
// seed only once the intro is over: until then each launch shuffles anew).
std::string VideoPrizePosition();
