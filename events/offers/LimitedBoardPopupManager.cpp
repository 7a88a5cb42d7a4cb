/*
 * Chooses the board on offer and answers whether it can be had now and whether its button shows.
 * These answers all go through currentBoardId(), so an override or a debug id changes them
 * together. Initialize subscribes to resumes and popup closings and builds the countdowns, whose
 * ends raise the two static events. The character offer's manager is asked first when the button's
 * visibility is decided.
 */
#include "events/offers/LimitedBoardPopupManager.h"

#include "events/offers/LimitedCharacterPopupManager.h"
#include "foundation/LazyInstance.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/BoardManager.h"
#include "startup/records/Globals.h"
#include "ui/framework/controller/UIScreenController.h"

namespace {

using Made = LazyInstance<LimitedBoardPopupManager>;

using Data::Managers::BoardManager;

} // namespace

LimitedBoardPopupManager& LimitedBoardPopupManager::instance() {
    // The lambdas stand inside this member function because the constructor and Initialize are
    // private.
    return Made::Get([] { return new LimitedBoardPopupManager(); },
                     [](LimitedBoardPopupManager& made) { made.Initialize(); });
}

void LimitedBoardPopupManager::ResetForTests() {
    Made::Reset();
}

void LimitedBoardPopupManager::Initialize() {
    if (_isInitialized) return;
    m_resumed = UIScreenController::OnApplicationResumed.Subscribe([this] { StartTimer(); });
    m_popupClosed =
        UIScreenController::OnPopupClosed.Subscribe([this](const std::string& name) { OnPopupClosed(name); });
    StartTimer();
    _isInitialized = true;
}

// An override wins over the debug id, and the debug id wins over kDefaultBoard.
Info::Boards::BoardId LimitedBoardPopupManager::currentBoardId() const {
    if (_overwrittenBoardForNextShowing) return _overwrittenBoard;
    if (Globals::DEBUG_LIMITED_BOARD_POPUP)
        return static_cast<Info::Boards::BoardId>(Globals::debugLimitedBoardPopupId);
    return kDefaultBoard;
}

// Holds until LimitedBoardPopup closes, however long that takes. Countdowns already running keep
// the dates they were built with until StartTimer runs again.
void LimitedBoardPopupManager::OverrideNextShowingWithBoard(Info::Boards::BoardId board) {
    _overwrittenBoard = board;
    _overwrittenBoardForNextShowing = true;
}

bool LimitedBoardPopupManager::IsBoardAvailable() const {
    if (Globals::DEBUG_LIMITED_BOARD_POPUP_IGNORE_EXPIRE) return true;
    int64_t start = BoardManager::BoardStartAvailabilityDate(currentBoardId()).Ticks();
    int64_t expiry = BoardManager::BoardExpirationDate(currentBoardId()).Ticks();
    int64_t now = Tessal::CDateTime::Now().Ticks();
    // Both bounds are exclusive: at the exact tick of the start or of the expiry the answer is
    // false.
    return start < now && now < expiry;
}

bool LimitedBoardPopupManager::ShouldButtonBeVisible() const {
    if (LimitedCharacterPopupManager::Instance().ShouldButtonBeVisible()) return false;
    UIScreenController* screens = UIScreenController::Instance();
    // Keeps the board's button hidden while the character popup is still open, even if the
    // character's own button has gone, for example because the character is now owned.
    if (screens && screens->GetCurrentPopupName() == "LimitedCharacterPopup") return false;
    if (BoardManager::IsBoardOwned(currentBoardId())) return false;
    return IsBoardAvailable();
}

void LimitedBoardPopupManager::StartTimer() {
    Info::Boards::BoardId board = currentBoardId();
    // The event is raised as it stands when the countdown ends: a listener gone
    // since the start is never called.
    m_timers.Start(
        BoardManager::BoardStartAvailabilityDate(board), BoardManager::BoardExpirationDate(board),
        [] { OnLimitedBoardStartedHandler.Invoke(); }, [] { OnLimitedBoardExpiredHandler.Invoke(); });
}

void LimitedBoardPopupManager::OnPopupClosed(const std::string& name) {
    // Closing another popup must leave a pending override in place.
    if (name != "LimitedBoardPopup") return;
    _overwrittenBoardForNextShowing = false;
    _overwrittenBoard = kDefaultBoard;
}
