#pragma once
#include "app/player/SimulatedWait.h"
#include "app/session/SessionRecord.h"
#include "engine/math/Vector2.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The tournament's two popups before the first run, when asked (--tournament-popups):
// its introduction by the front screen's friends button while that button's marker
// invites to it (the button then opens the tournament screen with the popup over it),
// closed by its OK button and left by the screen's menu tab; and the tournament's
// country list from the settings popup's country row, closed by its close button, the
// settings popup then by the back key. Part of HeadlessSession.
class TournamentPopupsScene {
public:
    TournamentPopupsScene(const SessionLog& log, const SessionHost& host) : m_log(log), m_host(host) {}

    // True while the player goes through the popups (the run waits).
    bool Visiting();
    // --tournament-popups, when the menus were never reached.
    void AddNotDone(const std::string& never, std::vector<SessionNotDone>& notDone) const;

private:
    // One step: the control tapped (none: the back key), under the screen or popup
    // named, and what shows on top once it has taken the tap.
    struct Leg {
        const char* control;
        const char* under;
        const char* then;
    };
    void Start();
    bool Step();
    void Next();
    void Say(const std::string& what);

    const SessionLog& m_log;
    const SessionHost& m_host;
    enum class Phase { Start, Legs, Done };
    Phase m_phase = Phase::Start;
    std::vector<Leg> m_legs;
    size_t m_leg = 0;
    bool m_tapped = false;
    bool m_backDown = false;
    SimulatedWait m_wait;
    SimulatedWait m_sinceTap;
    std::optional<engine::Vector2> m_pressed;
    std::string m_line; // what the player saw, told once at the end
};
