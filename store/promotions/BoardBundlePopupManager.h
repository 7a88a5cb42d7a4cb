#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Routine.h"
#include "foundation/Event.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/records/Boards.h"
#include "progression/records/HoverboardThemes.h"
#include "store/purchase/InAppPurchaseTypes.h"

namespace UI::Screens {

// The timed sale of one board bundle (a board with its two themes, in two tiers):
// the board and themes come from the tier 2 product, the sale's start and end
// from the board's availability dates, each announced by an event. The sale itself
// is switched off (BOARD_BUNDLE_ACTIVE) while its timers and events run. Buying
// goes through the purchase flow; only the outcome of the product asked for
// counts. Main thread.
class BoardBundlePopupManager {
public:
    static constexpr const char* BUNDLE_TIER_01 = "com.tessal.orvaneboard.mumbai.bundletier1";
    static constexpr const char* BUNDLE_TIER_02 = "com.tessal.orvaneboard.mumbai.bundletier2";
    static constexpr bool BOARD_BUNDLE_ACTIVE = false;

    static inline Event<> onBoardBundleStartedHandler;
    static inline Event<> onBoardBundleExpiredHandler;

    static BoardBundlePopupManager& instance();

    void StartTimer();
    bool IsBoardBundleSaleActive() const;
    bool ShouldButtonBeVisible() const;
    TimeSpan GetTimeLeft() const;
    std::optional<std::string> GetBundleIconName() const;
    Info::Boards::BoardId GetBoardType() const { return BOARD_TYPE; }
    HoverboardThemes::ThemeIdentifier firstCustomSet() const { return m_firstCustomSet; }
    HoverboardThemes::ThemeIdentifier secondCustomSet() const { return m_secondCustomSet; }
    const std::string& bundleBoardProductId() const { return BUNDLE_BOARD; }

    void PurchaseBoardBundle(const std::string& productId, std::function<void()> onSuccess);
    void OnPurchaseSuccess(const std::string& productId, bool restored);
    void OnPurchaseFailedOrCancelled(const std::string& productId, InAppPurchase::PurchaseResult result);

    bool startTimerRunning() const { return engine::Routines::IsRunning(m_startTimer); }
    bool expireTimerRunning() const { return engine::Routines::IsRunning(m_expireTimer); }

    static void ResetForTests();

    BoardBundlePopupManager(const BoardBundlePopupManager&) = delete;
    BoardBundlePopupManager& operator=(const BoardBundlePopupManager&) = delete;
    ~BoardBundlePopupManager();

private:
    BoardBundlePopupManager();
    void Unsubscribe();
    static engine::Routine TimerRoutine(int64_t end, bool start);

    Info::Boards::BoardId BOARD_TYPE = Info::Boards::BoardId::normal;
    HoverboardThemes::ThemeIdentifier m_firstCustomSet{};
    HoverboardThemes::ThemeIdentifier m_secondCustomSet{};
    std::string BUNDLE_BOARD;
    engine::RoutineHandle m_startTimer;
    engine::RoutineHandle m_expireTimer;
    std::function<void()> _onSuccess;
    std::optional<std::string> m_pendingProductId;
    std::vector<Connection> m_purchaseConnections;
    Connection m_resumed;
};

} // namespace UI::Screens
