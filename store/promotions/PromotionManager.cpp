/*
 * Picks one promotion to offer from a priority-ordered set of definitions and tells listeners when
 * its time window opens or closes. Queries and event handlers go through LoadPromotion first, so
 * they act on a selection that is cached or freshly made. Two coroutine timers, restarted when the
 * application resumes, raise the started and expired handlers. Popup closings and purchase results
 * become analytics events tagged with the promotion's id, and PromotionSlots answers board and
 * multiplier questions from the same selection.
 */
#include "store/promotions/PromotionManager.h"

#include <algorithm>

#include "analytics/facade/Flurry.h"
#include "engine/resources/Resources.h"
#include "foundation/LazyInstance.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "startup/records/Globals.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/WindowTimers.h"
#include "ui/framework/controller/UIScreenController.h"

namespace UI::Screens {

namespace {

using namespace VARNOK::Orvane::Promotion;
using Tessal::Common::Utility::CoroutineUtil;

using Made = LazyInstance<PromotionManager>;

constexpr const char* kPopupEvent = "Front Screen Promotion Popup";

} // namespace

PromotionManager& PromotionManager::Instance() {
    return Made::Get(
        [] {
            // Registration comes before construction, hence before this instance can load any
            // definitions through LoadPromotion.
            RegisterPromotionTypes();
            return new PromotionManager();
        },
        [](PromotionManager& made) { made.StartTimer(); });
}

void PromotionManager::ResetForTests() {
    Made::Reset();
}

PromotionManager::PromotionManager() {
    // Both callbacks capture this, so the connections are held in a member and must not outlive
    // the manager.
    m_connections.push_back(UIScreenController::OnApplicationResumed.Subscribe([this] { StartTimer(); }));
    m_connections.push_back(
        UIScreenController::OnPopupClosed.Subscribe([this](const std::string& window) { OnPopupClosed(window); }));
}

PromotionManager::~PromotionManager() {
    CoroutineUtil::StopCoroutine(_startTimer);
    CoroutineUtil::StopCoroutine(_expireTimer);
}

// Selects the first active definition in ascending priority: with active priorities 3 and 1, the
// one with 1 wins. Only an ordinary promotion or an empty folder sets _promotionsLoaded; otherwise
// the next call scans the kept assets again. forceReload also rereads the assets.
void PromotionManager::LoadPromotion(bool forceReload) {
    if (_promotionsLoaded && !forceReload) return;
    _promotionsLoaded = false;
    _currentPromotion.reset();
    // The folder's assets are the same objects on every read; they are read once
    // and kept in priority order (ties in path order).
    if (!m_assets || forceReload) {
        m_assets = engine::Resources::LoadAll<PromotionDefinition>(PromotionFolder);
        std::stable_sort(m_assets->begin(), m_assets->end(),
                         [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    }
    if (m_assets->empty()) {
        _promotionsLoaded = true;
        return;
    }
    for (const std::shared_ptr<PromotionDefinition>& promotion : *m_assets)
        if (promotion->IsActive()) {
            _currentPromotion = promotion;
            break;
        }
    // The flag stays false here, so a promotion that becomes active later is found by a later
    // query.
    if (!_currentPromotion) return;
    if (auto campaign = std::dynamic_pointer_cast<MultiStagePromotion>(_currentPromotion)) {
        // A campaign is followed stage by stage, so the choice is made again on the
        // next query; a day without a stage offers nothing.
        campaign->PrepareMultistageEntries();
        const MultiStagePromotionEntry* stage = campaign->ActivePromotionEntry();
        _currentPromotion = stage ? stage->Promotion() : nullptr;
        return;
    }
    _promotionsLoaded = true;
}

std::shared_ptr<PromotionManager::PromotionDefinition> PromotionManager::TryGetCurrentPromotion() {
    LoadPromotion(false);
    return _currentPromotion;
}

// A cached selection can outlast its active period, so IsActive is asked again instead of relying
// on the pointer alone.
bool PromotionManager::IsCurrentPromotionActive() {
    LoadPromotion(false);
    return _currentPromotion && _currentPromotion->IsActive();
}

int64_t PromotionManager::GetCurrentTimestamp() {
    return Tessal::Common::Utility::TimeUtility::ToUnixTime(Tessal::CDateTime::Now());
}

// Compares clock readings rather than counting elapsed time. With target 100 and a first reading
// of 99, the loop reads again, yields, and raises the handler on the first resume after a reading
// of 100 or more. A target already reached skips the loop and raises it without yielding.
engine::Routine PromotionManager::TimerRoutine(int64_t target, bool start) {
    int64_t t = GetCurrentTimestamp();
    while (t < target) {
        t = GetCurrentTimestamp();
        co_yield {};
    }
    (start ? onPromotionStartedHandler : onPromotionExpiredHandler).Invoke();
}

void PromotionManager::StartTimer() {
    LoadPromotion(false);
    if (!_currentPromotion) return;
    const int64_t start = _currentPromotion->StartTimeUnix();
    const int64_t expire = _currentPromotion->ExpireTimeUnix();
    const int64_t now = GetCurrentTimestamp();
    RestartWindowTimers(_startTimer, _expireTimer, now, start, expire, &TimerRoutine);
}

// Dereferences _currentPromotion unchecked, so callers must first load and test it. A missing
// value is logged as an empty string.
void PromotionManager::LogPopupEvent(const std::optional<std::string>& value) {
    Flurry::LogEventWithAParameter(kPopupEvent, _currentPromotion->PromotionId(), value.value_or(""));
}

void PromotionManager::OnPopupClosed(const std::string& window) {
    LoadPromotion(false);
    if (!_currentPromotion) return;
    // Popups other than the current promotion's own are ignored. A matching one either logs the
    // closing or raises the expired handler, never both.
    if (_currentPromotion->PopupId() != window) return;
    if (_currentPromotion->ShouldTrackPopupCloseFlurryEvent())
        LogPopupEvent("Closed");
    else
        onPromotionExpiredHandler.Invoke();
}

void PromotionManager::OnPromotionPurchaseSuccess() {
    LoadPromotion(false);
    if (_currentPromotion) LogPopupEvent(_currentPromotion->GetPurchaseSuccessFlurryEventValue());
}

void PromotionManager::OnPromotionPurchaseFailed() {
    LoadPromotion(false);
    if (_currentPromotion) LogPopupEvent(_currentPromotion->GetPurchaseFailureFlurryEventValue());
}

void PromotionManager::EnableCurrentPromotion(bool enable) {
    LoadPromotion(false);
    if (_currentPromotion) _currentPromotion->SetIsEnabled(enable);
}

// Raises a handler directly from the debug flag, without consulting the selection or its time
// window.
void PromotionManager::DebugModeChanged() {
    (Globals::DEBUG_ENABLE_BOARD_BUNDLE ? onPromotionStartedHandler : onPromotionExpiredHandler).Invoke();
}

std::optional<Info::Boards::BoardId> PromotionSlots::CurrentBoardPromotionBoard() const {
    if (auto board = PromotionManager::Instance().TryGetCurrentPromotion<BoardPromotion>()) return board->GetBoardId();
    return std::nullopt;
}

std::optional<Info::Boards::BoardId> PromotionSlots::CurrentCharacterBoardPromotionBoard() const {
    if (auto pair = PromotionManager::Instance().TryGetCurrentPromotion<CharacterBoardPromotion>())
        return pair->GetBoardId();
    return std::nullopt;
}

// Both conditions are needed: a triple-item promotion may be current while its multiplier is off.
bool PromotionSlots::TripleItemMultiplierActive() const {
    auto triple = PromotionManager::Instance().TryGetCurrentPromotion<TripleItemPromotion>();
    return triple && triple->IsMultiplierActive();
}

} // namespace UI::Screens
