#pragma once
#include "app/player/HeadlessMenuVisit.h"
#include "app/player/HeadlessStripChoice.h"
#include "app/player/HeadlessVisits.h"
#include "app/player/SimulatedWait.h"
#include "app/session/SessionRecord.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <vector>

// The menus the player visits by taps: before the first run, when asked, the character
// and the board it picks, the menu walk and the challenges screen from the front
// screen's footer; between runs, from the game over, one menu screen in turn and what it
// buys there (app/player/HeadlessVisits.h). Part of HeadlessSession.
class MenuVisitScene {
public:
    MenuVisitScene(SessionLog& log, SessionHost& host) : m_log(log), m_host(host) {}

    // The strips to pick on and the walks, as the options ask.
    void Begin();
    bool ChoosingCharacter();
    bool ChoosingBoard();
    bool VisitingChallenges();
    bool VisitingMenus();
    bool VisitingBetweenRuns();
    // After the game over of `run` (from 0), when another run follows.
    void StartBetweenRuns(int32_t run) { m_visits.Start(run); }
    bool BetweenRunsActive() const { return m_visits.Active(); }
    // --character, --board, --visit-menus, --visit-friends and --pause-each-run, when not done.
    void AddNotDone(const std::string& never, std::vector<SessionNotDone>& notDone) const;

    bool challengesReached() const { return m_challengesReached; }
    const std::vector<std::string>& menuScreensReached() const { return m_menuVisit.reached(); }
    // What the session bought in the visits between runs.
    const std::vector<HeadlessVisits::Purchase>& purchases() const { return m_purchases; }

private:
    SessionLog& m_log;
    SessionHost& m_host;
    // Picking the session's character and board on their screens.
    HeadlessStripChoice m_characterChoice;
    HeadlessStripChoice m_boardChoice;
    // The visit to the challenges screen before the first run.
    enum class Visit { Start, Opening, Shown, Leaving, Back, Done };
    Visit m_visit = Visit::Start;
    SimulatedWait m_visitWait;
    std::optional<engine::Vector2> m_visitPressed;
    bool m_challengesReached = false;
    // The walks through the menus and the friends group before the first run.
    HeadlessMenuVisit m_menuVisit;
    HeadlessMenuVisit m_friendsWalk;
    // The menu visits between runs, and what the session bought in them.
    HeadlessVisits m_visits;
    std::vector<HeadlessVisits::Purchase> m_purchases;
};
