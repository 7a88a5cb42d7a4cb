/*
 * Plays the player's menu visits one frame per call: each visiting method returns true while its
 * visit still needs frames and false when there is nothing to do, be it not yet or no longer.
 * Begin must come first, since it hands the two strip choosers their callbacks and sets up the
 * walks and the between-runs visits from the options. Visits before the first run wait for the
 * host's MenusOpen, while the between-runs visit only needs to be active. Finished visits go into
 * the session's log, and AddNotDone later reads the same state without changing it.
 */
#include "app/session/MenuVisitScene.h"

#include "app/player/HeadlessTaps.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "game/character/Character.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/boards/BoardScreen.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/characters/CharacterScreen.h"
#include "ui/menus/characters/CharacterScrollListSlot.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

using HeadlessTaps::ReachableNamed;

// A screen or popup of a visit that does not come in 2 s is given up.
constexpr double kVisitGiveUpSeconds = 2;

// The character of the id's name on the character screen: its slot, centred when the
// screen's centred slot is it.
HeadlessStripChoice::Strip CharacterStrip(const std::string& name) {
    HeadlessStripChoice::Strip strip;
    strip.screen = UIScreens::CHARACTER_SCREEN;
    strip.footerButton = "CharactersButton";
    strip.kind = "character";
    strip.item = name;
    // The name is captured by copy because the callbacks stay in the strip and run after this
    // function has returned, when the referenced string may be gone.
    strip.findCell = [name]() -> engine::GameObject* {
        // The slot, not its model, which the list names after the character too.
        engine::GameObject* cell = nullptr;
        // Several objects can share the name; the last active one with a slot component wins, and
        // null comes back when none qualifies.
        for (engine::GameObject* slot : engine::ui::Query::FindByName(name))
            if (slot->activeInHierarchy() &&
                slot->GetComponent<UI::Screens::CharacterScreenInternal::CharacterScrollListSlot>())
                cell = slot;
        return cell;
    };
    // Compares object addresses, so the cell must be the slot object findCell gave. No controller,
    // or no such screen in the cache, counts as not centred.
    strip.centred = [](const engine::GameObject& cell) {
        UIScreenController* screens = UIScreenController::Instance();
        auto* screen =
            screens
                ? dynamic_cast<UI::Screens::CharacterScreen*>(screens->GetScreenFromCache(UIScreens::CHARACTER_SCREEN))
                : nullptr;
        const auto* slot = screen ? screen->CenteredSlot() : nullptr;
        return slot && slot->gameObject() == &cell;
    };
    strip.owned = [name] {
        // The option gives text and the manager wants an id, so the table is searched for the id
        // of that text; an unknown name counts as not owned.
        for (const auto& [id, model] : Characters::characterData()) {
            (void)model;
            if (boost::describe::enum_to_string(id, "") == name) return CharacterManager::IsCharacterOwned(id);
        }
        return false;
    };
    strip.selected = [name] {
        return std::string(boost::describe::enum_to_string(PlayerSave::currentCharacterId(), "")) == name;
    };
    strip.current = [] { return std::string(boost::describe::enum_to_string(PlayerSave::currentCharacterId(), "")); };
    return strip;
}

// The board of the id's name on the board screen: its tap cell (named by its place
// and the id), centred when the screen shows that board.
HeadlessStripChoice::Strip BoardStrip(const std::string& name) {
    HeadlessStripChoice::Strip strip;
    strip.screen = UIScreens::BOARD_SCREEN;
    strip.footerButton = "BoardsButton";
    strip.kind = "board";
    strip.item = name;
    strip.findCell = [name]() -> engine::GameObject* {
        UIScreenController* screens = UIScreenController::Instance();
        auto* screen =
            screens ? dynamic_cast<UI::Screens::BoardScreen*>(screens->GetScreenFromCache(UIScreens::BOARD_SCREEN))
                    : nullptr;
        const engine::ui::Grid* grid = screen ? screen->_scrollGrid.get() : nullptr;
        if (!grid) return nullptr;
        const engine::Transform* cells = grid->transform();
        for (int32_t i = 0; i < cells->childCount(); ++i) {
            engine::GameObject* cell = cells->GetChild(i)->gameObject();
            const std::string& cellName = cell->name();
            // The cell's name has exactly three characters before the id. For "star" it must be 7
            // long, so the 10-character cell of "allstar" is refused although it ends in "star"
            // too.
            if (cell->activeInHierarchy() && cellName.size() == name.size() + 3 && cellName.ends_with(name))
                return cell;
        }
        return nullptr;
    };
    // Asks the manager which board is shown and ignores the cell passed in.
    strip.centred = [name](const engine::GameObject&) {
        const auto shown = BoardScreenManager::Instance().currentlyShownBoardId;
        return std::string(boost::describe::enum_to_string(shown, "")) == name;
    };
    strip.owned = [name] {
        for (const auto& [id, board] : Info::Boards::boardData()) {
            (void)board;
            if (boost::describe::enum_to_string(id, "") == name) return Data::Managers::BoardManager::IsBoardOwned(id);
        }
        return false;
    };
    strip.selected = [name] {
        return std::string(boost::describe::enum_to_string(PlayerSave::currentBoardId(), "")) == name;
    };
    strip.current = [] { return std::string(boost::describe::enum_to_string(PlayerSave::currentBoardId(), "")); };
    return strip;
}

} // namespace

// Both choosers are begun whatever the options say, the two walks only when asked for.
// VisitingMenus steps both walks regardless, so it relies on a walk not begun here returning
// false.
void MenuVisitScene::Begin() {
    m_characterChoice.Begin(CharacterStrip(m_log.options.character));
    // Held in a local so the theme button can be added before the strip is moved away: boardTheme
    // 2 gives "2BoardThemeBtn", and 0 leaves thenPress alone.
    HeadlessStripChoice::Strip boards = BoardStrip(m_log.options.board);
    // The theme row's buttons are named by their place in it.
    if (m_log.options.boardTheme > 0) boards.thenPress = std::to_string(m_log.options.boardTheme) + "BoardThemeBtn";
    m_boardChoice.Begin(std::move(boards));
    if (m_log.options.visitMenus) m_menuVisit.Begin(HeadlessMenuVisit::MenuWalk());
    if (m_log.options.visitFriends) m_friendsWalk.Begin(HeadlessMenuVisit::FriendsWalk(), "friends walk");
    m_visits.Begin(m_log.options.seed);
}

// Appends to the caller's list. Entries with the third field true were already told when they
// happened, so HeadlessSession::Finish does not print them again but still passes them to the
// report.
void MenuVisitScene::AddNotDone(const std::string& never, std::vector<SessionNotDone>& notDone) const {
    const auto strip = [&](const char* option, const HeadlessStripChoice& choice) {
        if (choice.Waiting())
            notDone.push_back({option, never});
        else if (!choice.notDone().empty())
            notDone.push_back({option, choice.notDone(), true});
    };
    strip("--character", m_characterChoice);
    strip("--board", m_boardChoice);
    if (m_log.options.visitMenus) {
        if (m_menuVisit.Waiting())
            notDone.push_back({"--visit-menus", never});
        else if (m_menuVisit.outcome().starts_with("stopped"))
            notDone.push_back({"--visit-menus", "the menu walk " + m_menuVisit.outcome(), true});
    }
    if (m_log.options.visitFriends) {
        if (m_friendsWalk.Waiting())
            notDone.push_back({"--visit-friends", never});
        else if (m_friendsWalk.outcome().starts_with("stopped"))
            notDone.push_back({"--visit-friends", "the friends walk " + m_friendsWalk.outcome(), true});
    }
    // Any state past Start, a visit given up included, adds nothing here.
    if (m_log.options.pauseEachRun && m_visit == Visit::Start)
        notDone.push_back({"--pause-each-run", "its visit to the challenges screen: " + never});
}

// The chooser is not stepped until the menus are open, so until then it keeps its state and the
// call returns false.
bool MenuVisitScene::ChoosingCharacter() {
    return m_log.active && m_host.MenusOpen() && m_characterChoice.Step();
}

bool MenuVisitScene::ChoosingBoard() {
    return m_log.active && m_host.MenusOpen() && m_boardChoice.Step();
}

// Each call moves at most one state on, from Start to Done, and Done is final. A press and its
// release fall in separate calls.
bool MenuVisitScene::VisitingChallenges() {
    if (!m_log.active || !m_log.options.pauseEachRun || !m_host.MenusOpen()) return false;
    // Returns false with nothing pressed when the button cannot be reached; the state then stays
    // and the next frame tries again.
    const auto press = [this](std::string_view name) {
        const std::optional<engine::Vector2> target = ReachableNamed(name);
        if (target) HeadlessTaps::Press(m_visitPressed, *target);
        return target.has_value();
    };
    const auto release = [this] { HeadlessTaps::LetGo(m_visitPressed); };
    switch (m_visit) {
    case Visit::Start:
        // The front screen's footer leads there (once its row has slid in); the game over's does not.
        if (TopScreenName() != UIScreens::FRONT_SCREEN || m_visitWait.Tick() > kVisitGiveUpSeconds) {
            m_visit = Visit::Done;
            return false;
        }
        if (!engine::ui::Readiness::IsReady() || !press("MissionsButton")) return true;
        m_visit = Visit::Opening;
        return true;
    case Visit::Opening:
        release();
        m_visit = Visit::Shown;
        // The wait is shared by the states, so it restarts here; otherwise time spent in Start
        // would count against the 2 s for the challenges screen.
        m_visitWait.Reset();
        return true;
    case Visit::Shown:
        // The mission tutorial may come first: then the flow does not lead there yet.
        if (m_visitWait.Tick() > kVisitGiveUpSeconds) {
            m_visit = Visit::Done;
            return false;
        }
        if (TopScreenName() != UIScreens::CHALLENGES_SCREEN) return true;
        // Noted before the page has settled, so the screen counts as reached even if the way back
        // is given up.
        m_challengesReached = true;
        // Back to the menu once the page has settled.
        if (!engine::ui::Readiness::IsReady() || !press("Menu Button")) return true;
        m_visit = Visit::Leaving;
        return true;
    case Visit::Leaving:
        release();
        m_visit = Visit::Back;
        m_visitWait.Reset();
        return true;
    case Visit::Back:
        // Arriving and running out of time end the visit alike, so the run is not held up.
        if (TopScreenName() == UIScreens::FRONT_SCREEN || m_visitWait.Tick() > kVisitGiveUpSeconds) {
            m_visit = Visit::Done;
            return false;
        }
        return true;
    case Visit::Done:
        return false;
    }
    return false;
}

bool MenuVisitScene::VisitingMenus() {
    // The friends walk is stepped only in frames where the menu walk returns false, so the two
    // never tap in the same frame.
    return m_log.active && m_host.MenusOpen() && (m_menuVisit.Step() || m_friendsWalk.Step());
}

bool MenuVisitScene::VisitingBetweenRuns() {
    // MenusOpen cannot be asked here: it is false while a between-runs visit is active, so the
    // visit would never move.
    if (!m_log.active || !m_visits.Active()) return false;
    // What a celebration on the way offers is collected first.
    if (m_host.Celebrating()) return true;
    const bool busy = m_visits.Step();
    if (std::optional<HeadlessVisits::Visit> visit = m_visits.TakeFinished()) {
        // Purchases are copied before the visit is moved into the log, as the move may empty them.
        m_purchases.insert(m_purchases.end(), visit->purchases.begin(), visit->purchases.end());
        // The visit belongs to the run just ended, the last one recorded: after the second run
        // that is index 1, the number RunEnded passed to StartBetweenRuns.
        if (!m_log.runs.empty()) m_log.runs.back().visit = std::move(*visit);
    }
    return busy;
}
