/*
 * Announces one board bundle's sale window and carries a purchase from request to unlock
 * animation. Two routines poll the clock and raise the started and expired events, and their setup
 * is repeated when the app resumes. A purchase listens to the flow's outcome events and remembers
 * its product id until a matching outcome arrives. Success then shows the board, logs it, plays
 * the animation and queues the popup.
 */
#include "store/promotions/BoardBundlePopupManager.h"

#include <algorithm>
#include <cctype>

#include "analytics/facade/Flurry.h"
#include "events/offers/LimitedBoardPopupManager.h"
#include "foundation/LazyInstance.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "store/hooks/StoreMenuModels.h"
#include "store/promotions/WindowTimers.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/controller/UIScreenController.h"

namespace UI::Screens {

namespace {

using Data::Managers::BoardManager;
using BoardId = Info::Boards::BoardId;
using ItemType = InAppItemModel::ItemType;
using Tessal::CDateTime;
using Tessal::Common::Utility::CoroutineUtil;
using Tessal::Common::Utility::TimeUtility;

using Made = LazyInstance<BoardBundlePopupManager>;

int64_t Now() {
    return TimeUtility::ToUnixTime(CDateTime::Now());
}

void ShowBoard(BoardId board) {
    BoardManager::ResetDisplayedCustomSets(board);
    if (IStoreMenuModels* menus = StoreMenuModels::instance()) menus->SelectCurrentlyShownBoard(board);
}

} // namespace

BoardBundlePopupManager& BoardBundlePopupManager::instance() {
    // The timers start in the second function, after the constructor has set BOARD_TYPE, whose
    // dates StartTimer reads.
    return Made::Get([] { return new BoardBundlePopupManager(); },
                     [](BoardBundlePopupManager& made) { made.StartTimer(); });
}

void BoardBundlePopupManager::ResetForTests() {
    Made::Reset();
}

BoardBundlePopupManager::BoardBundlePopupManager() {
    m_resumed = UIScreenController::OnApplicationResumed.Subscribe([this] { StartTimer(); });
    // Without the tier 2 product or its contents, the board stays normal, both themes keep their
    // defaults and BUNDLE_BOARD stays empty.
    if (InAppData::Product tier2 = InAppData::Find(BUNDLE_TIER_02); tier2 && tier2->bundleContents) {
        const std::vector<InAppItemModel::BundleItem>& contents = *tier2->bundleContents;
        for (size_t i = 0; i < contents.size(); ++i) {
            if (contents[i].type == ItemType::Board) BOARD_TYPE = contents[i].boardId();
            // Position decides the slot: with the contents board, theme, theme, the theme at index
            // 1 becomes the first set and the one at index 2 the second. Reordering the product's
            // contents can swap them.
            if (contents[i].type == ItemType::BoardAbility)
                (i == 1 ? m_firstCustomSet : m_secondCustomSet) = contents[i].themeIdentifier();
        }
        BUNDLE_BOARD = InAppData::ConvertBoardTypeToDynamicPurchaseId(BOARD_TYPE);
    }
}

// The routines do not belong to the object's memory, so they are stopped here; otherwise they
// could still raise the static events after the instance is gone.
BoardBundlePopupManager::~BoardBundlePopupManager() {
    CoroutineUtil::StopCoroutine(m_startTimer);
    CoroutineUtil::StopCoroutine(m_expireTimer);
}

// Reads the clock at each step instead of adding up elapsed time, so an end already past raises
// its event without waiting. The parameters live in the coroutine's frame and the events are
// static, so no instance is touched.
engine::Routine BoardBundlePopupManager::TimerRoutine(int64_t end, bool start) {
    while (Now() < end)
        co_yield {};
    (start ? onBoardBundleStartedHandler : onBoardBundleExpiredHandler).Invoke();
}

void BoardBundlePopupManager::StartTimer() {
    if (BoardManager::IsBoardDisabled(BOARD_TYPE)) return;
    const int64_t start = TimeUtility::ToUnixTime(BoardManager::BoardStartAvailabilityDate(BOARD_TYPE));
    const int64_t expire = TimeUtility::ToUnixTime(BoardManager::BoardExpirationDate(BOARD_TYPE));
    const int64_t now = Now();
    RestartWindowTimers(m_startTimer, m_expireTimer, now, start, expire, &TimerRoutine);
}

bool BoardBundlePopupManager::IsBoardBundleSaleActive() const {
    if (BoardManager::IsBoardDisabled(BOARD_TYPE)) return false;
    return BOARD_BUNDLE_ACTIVE;
}

bool BoardBundlePopupManager::ShouldButtonBeVisible() const {
    // Stays false for every player while BOARD_BUNDLE_ACTIVE is false, whether or not the board is
    // owned.
    return !BoardManager::IsBoardOwned(BOARD_TYPE) && IsBoardBundleSaleActive();
}

TimeSpan BoardBundlePopupManager::GetTimeLeft() const {
    const int64_t expire = TimeUtility::ToUnixTime(BoardManager::BoardExpirationDate(BOARD_TYPE));
    // Counted in whole seconds, then scaled to ticks; the span turns negative once the expiration
    // date has passed.
    return TimeSpan((expire - Now()) * TimeSpan::TicksPerSecond);
}

std::optional<std::string> BoardBundlePopupManager::GetBundleIconName() const {
    InAppData::Product tier1 = InAppData::Find(BUNDLE_TIER_01);
    if (!tier1) return std::nullopt;
    return tier1->GetIconName();
}

// Leaves _onSuccess alone, because OnPurchaseSuccess calls this before it takes the callback out;
// clearing it here would lose the callback.
void BoardBundlePopupManager::Unsubscribe() {
    m_purchaseConnections.clear();
    m_pendingProductId.reset();
}

void BoardBundlePopupManager::PurchaseBoardBundle(const std::string& productId, std::function<void()> onSuccess) {
    _onSuccess = std::move(onSuccess);
    // Drops the handlers of an earlier request first, or one success would be handled twice.
    Unsubscribe();
    InApp::InAppManager* manager = InApp::InAppManager::instance();
    if (!manager) return;
    // The id and all the subscriptions are in place before StartPurchase, so an outcome raised
    // during that very call is still caught and matched.
    m_pendingProductId = productId;
    m_purchaseConnections.push_back(manager->onPurchaseSuccess.Subscribe(
        [this](const std::string& id, bool restored) { OnPurchaseSuccess(id, restored); }));
    auto failed = [this](const std::string& id, InAppPurchase::PurchaseResult result) {
        OnPurchaseFailedOrCancelled(id, result);
    };
    m_purchaseConnections.push_back(manager->onPurchaseCanceled.Subscribe(failed));
    m_purchaseConnections.push_back(manager->onPurchaseFailure.Subscribe(failed));
    m_purchaseConnections.push_back(manager->onPurchaseItemNotAvailable.Subscribe(failed));
    manager->StartPurchase(productId);
}

void BoardBundlePopupManager::OnPurchaseFailedOrCancelled(const std::string& productId, InAppPurchase::PurchaseResult) {
    // The outcome of another product (one bought elsewhere, or a silent duplicate
    // answered later) leaves this purchase pending.
    if (m_pendingProductId && *m_pendingProductId != productId) return;
    Unsubscribe();
}

void BoardBundlePopupManager::OnPurchaseSuccess(const std::string& productId, bool) {
    // With no id pending, as when this public method is called directly, any product is accepted.
    if (m_pendingProductId && *m_pendingProductId != productId) return;
    Unsubscribe();
    // The callback is taken out before it runs, so it runs once, and a purchase it starts can
    // store a callback of its own that is not wiped afterwards.
    if (std::function<void()> callback = std::exchange(_onSuccess, nullptr)) callback();

    UIScreenController* screens = UIScreenController::Instance();
    std::optional<BoardId> bought;
    const std::vector<std::string>& tiers = InAppData::GetInAppBoardBundleTiers();
    // A bundle tier lists its board and themes in the product table; any other id is tried as a
    // single board's id.
    if (std::find(tiers.begin(), tiers.end(), productId) != tiers.end()) {
        InAppData::Product product = InAppData::Find(productId);
        std::vector<HoverboardThemes::ThemeIdentifier> themes;
        if (product && product->bundleContents)
            for (const InAppItemModel::BundleItem& item : *product->bundleContents) {
                if (item.type == ItemType::Board) {
                    ShowBoard(item.boardId());
                    bought = item.boardId();
                } else if (item.type == ItemType::BoardAbility) {
                    themes.push_back(item.themeIdentifier());
                    BoardManager::SetThemeActive(item.boardId(), item.themeIdentifier(), true);
                }
            }
        // A bundle with no board among its contents ends here, since the animation, the log and
        // the popup all need one.
        if (!bought) return;
        auto has = [&themes](HoverboardThemes::ThemeIdentifier theme) {
            return std::find(themes.begin(), themes.end(), theme) != themes.end();
        };
        // These calls follow ShowBoard, which resets the board's displayed custom sets. Slots 0
        // and 1 match the tier 2 themes found at construction, so a bundle with only the first
        // theme turns on slot 0 alone.
        if (has(m_firstCustomSet)) BoardManager::DisplayCustomSet(0, true);
        if (has(m_secondCustomSet)) BoardManager::DisplayCustomSet(1, true);
        if (screens) screens->ShowUnlockAnimationForHoverboardBundle(*bought, themes);
    } else {
        BoardId board{};
        // An id that is neither a bundle tier nor a board ends here, with only the caller's
        // callback run.
        if (!InAppData::TryConvertDynamicBoardIdToBoardType(productId, board)) return;
        ShowBoard(board);
        bought = board;
        if (screens) screens->ShowUnlockAnimationForHoverboard(board, BoardAbility::None);
    }

    std::string name = Localization::Localized(Info::Boards::boardData().at(*bought).name);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes outside ASCII can be. Only the first byte changes: "sunset" becomes "Sunset".
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    Flurry::LogEventWithAParameter("Hoverboard bought", "Id", name);
    // The popup presents the board just bought, not the offer's default.
    LimitedBoardPopupManager::instance().OverrideNextShowingWithBoard(*bought);
    // Queued after the override, which applies to the popup's next showing.
    if (screens) screens->QueuePopup("LimitedBoardPopup");
}

} // namespace UI::Screens
