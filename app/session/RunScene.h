#pragma once
#include "app/player/AutomatedPlayer.h"
#include "app/player/HeadlessTutorial.h"
#include "app/player/RunGesture.h"
#include "app/player/SimulatedWait.h"
#include "app/session/SessionRecord.h"
#include "engine/loop/Event.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class PickupManager;

// The run in play: the automated player's gestures (the tutorial's swipes on its track,
// a headstart and a board once a run), the pause of the run when asked, and what the run
// counts into its record (pickups, headstarts, friends passed) until it ends. Part of
// HeadlessSession.
class RunScene {
public:
    explicit RunScene(SessionLog& log) : m_log(log) {}

    // The seeded player of the session.
    void Begin();
    // The record's counts for the run starting; true when it is past the tutorial.
    bool RunStarted();
    std::optional<RunGesture> NextGesture();
    // The pause of the run, with `runSeconds` of it played.
    bool Pausing(double runSeconds);
    // The run's record completed with what the run left.
    void RunEnded(float distanceMeters, float durationSeconds, const std::string& deathCause);
    // Each headstart taken, each friend passed, as they happen.
    void HeadstartTaken() { ++m_log.current.headstarts; }
    void GhostPassed(int32_t score) {
        if (m_log.running) m_log.current.ghostsPassed.push_back(score);
    }
    void Disconnect() { m_pickupCollected = {}; }

private:
    // A player who owns a hoverboard mounts one once a run, with a double tap as soon as
    // the run is under way (a double tap without one would open the sale instead).
    bool WantsBoard() const;
    // The pickups of the game scene's manager go to the run in play.
    void WatchPickups();

    SessionLog& m_log;
    std::unique_ptr<AutomatedPlayer> m_player;
    // What the tutorial run shows the player.
    HeadlessTutorial m_tutorial;
    int32_t m_powerupsAtStart = 0;
    bool m_boardTaken = false;
    int32_t m_boardsAtStart = 0;
    engine::Connection m_pickupCollected;
    const PickupManager* m_pickupSource = nullptr;
    // The run's pause: away for a frame, then the pause screen until the resume tap,
    // then the countdown.
    enum class Pause { None, Away, Shown, Resuming, Done };
    Pause m_pause = Pause::None;
    SimulatedWait m_pauseWait;
    std::optional<engine::Vector2> m_pausePressed;
};
