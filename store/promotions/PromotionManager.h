#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Routine.h"
#include "foundation/Event.h"
#include "game/hooks/RunTripleItems.h"
#include "progression/hooks/BoardPromotions.h"
#include "store/promotions/PromotionDefinition.h"

namespace UI::Screens {

// Chooses the promotion the game advertises: of the assets in "Promotions", the
// first active one by ascending priority; a campaign is replaced by the promotion
// of the day's stage. An ordinary choice holds for the process; while nothing is
// chosen (nothing active, or a campaign current) every query chooses again. The
// assets are read from the folder once and kept: a query while nothing is chosen
// re-evaluates only their activity. Two timers announce the current promotion's
// start and expiry. Main thread.
class PromotionManager {
public:
    static constexpr const char* PromotionFolder = "Promotions";
    using PromotionDefinition = VARNOK::Orvane::Promotion::PromotionDefinition;

    static inline Event<> onPromotionStartedHandler;
    static inline Event<> onPromotionExpiredHandler;

    // Created on first use.
    static PromotionManager& Instance();

    std::shared_ptr<PromotionDefinition> TryGetCurrentPromotion();
    template <class T>
    std::shared_ptr<T> TryGetCurrentPromotion() {
        return std::dynamic_pointer_cast<T>(TryGetCurrentPromotion());
    }
    bool IsCurrentPromotionActive();
    void LoadPromotion(bool forceReload);
    void StartTimer();
    void OnPopupClosed(const std::string& window);
    void OnPromotionPurchaseSuccess();
    void OnPromotionPurchaseFailed();
    static int64_t GetCurrentTimestamp();
    void EnableCurrentPromotion(bool enable);
    void DebugModeChanged();

    bool promotionsLoaded() const { return _promotionsLoaded; }
    // Whether start / expiry timers run (tests).
    bool startTimerRunning() const { return engine::Routines::IsRunning(_startTimer); }
    bool expireTimerRunning() const { return engine::Routines::IsRunning(_expireTimer); }

    // Drops the instance and its timers (tests).
    static void ResetForTests();

    PromotionManager(const PromotionManager&) = delete;
    PromotionManager& operator=(const PromotionManager&) = delete;
    ~PromotionManager();

private:
    PromotionManager();
    void LogPopupEvent(const std::optional<std::string>& value);
    static engine::Routine TimerRoutine(int64_t target, bool start);

    bool _promotionsLoaded = false;
    std::shared_ptr<PromotionDefinition> _currentPromotion;
    std::optional<std::vector<std::shared_ptr<PromotionDefinition>>> m_assets; // by priority, once read
    engine::RoutineHandle _startTimer;
    engine::RoutineHandle _expireTimer;
    std::vector<Connection> m_connections;
};

// The promotion manager's answers for the run and the board screens.
class PromotionSlots final : public IBoardPromotions, public IRunTripleItems {
public:
    std::optional<Info::Boards::BoardId> CurrentBoardPromotionBoard() const override;
    std::optional<Info::Boards::BoardId> CurrentCharacterBoardPromotionBoard() const override;
    bool TripleItemMultiplierActive() const override;
};

} // namespace UI::Screens
