#pragma once
#include <memory>
#include <string>

#include "engine/loop/Event.h"
#include "events/offers/LimitedOfferTimer.h"
#include "progression/hooks/LimitedBoardOffer.h"
#include "progression/records/Boards.h"

// The limited board offer: which board the limited-board popup presents (the
// store's choice for the next showing, else the default), whether the offer runs
// now (strictly between its start and expiry, local time) and whether its button
// shows (the character offer comes first). Counts down to the start and expiry;
// every resume rebuilds the countdowns. Nothing is saved. Main thread.
class LimitedBoardPopupManager : public ILimitedBoardOffer {
public:
    static constexpr Info::Boards::BoardId kDefaultBoard = Info::Boards::BoardId::mumbaiBoard01;

    static inline engine::Event<> OnLimitedBoardStartedHandler;
    static inline engine::Event<> OnLimitedBoardExpiredHandler;

    static LimitedBoardPopupManager& instance();
    static void ResetForTests();

    Info::Boards::BoardId currentBoardId() const override;
    int32_t currentlyShownThemeIndex() const override { return _currentlyShownThemeIndex; }
    void SetCurrentlyShownThemeIndex(int32_t value) { _currentlyShownThemeIndex = value; }
    void OverrideNextShowingWithBoard(Info::Boards::BoardId board);
    bool IsBoardAvailable() const;
    bool ShouldButtonBeVisible() const;
    void StartTimer();
    const LimitedOfferTimer& timers() const { return m_timers; }

private:
    LimitedBoardPopupManager() = default;
    void Initialize();
    void OnPopupClosed(const std::string& name);

    bool _overwrittenBoardForNextShowing = false;
    Info::Boards::BoardId _overwrittenBoard = kDefaultBoard;
    int32_t _currentlyShownThemeIndex = 0;
    bool _isInitialized = false;
    LimitedOfferTimer m_timers;
    engine::Connection m_resumed;
    engine::Connection m_popupClosed;
};
