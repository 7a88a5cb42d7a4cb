/*
 * Derives the first purchase bonus's state from the save and watches for the moment it stops being
 * open. Starting the watch also subscribes to app refreshes, so a data refresh stops the routine
 * and a new one starts only if the bonus is open in the new data.
 */
#include "store/promotions/FirstPurchaseBonusManager.h"

#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "progression/collection/CharacterManager.h"
#include "startup/AppRefreshHandler.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/StoreScreens.h"

namespace UI::Screens {

using Tessal::Common::Utility::CoroutineUtil;

bool FirstPurchaseBonusManager::isFirstPurchaseBonusActive() {
    return !UserSave::hasPurchasedOrRestored() && !CharacterManager::IsCharacterOwned(kBonusCharacter);
}

bool FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus() {
    return UserSave::hasPurchasedOrRestored() && !CharacterManager::IsCharacterOwned(kBonusCharacter);
}

void FirstPurchaseBonusManager::EnsureSetUp() {
    if (s_setUp) return;
    s_setUp = true;
    s_willRefresh = AppRefreshHandler::willRefresh.Subscribe([](RefreshType type) {
        if (!AppRefreshHandler::HasFlag(type, RefreshType::Data)) return;
        CoroutineUtil::StopCoroutine(s_routine);
        s_routine = {};
        // Forgets the old data's state, so the next watch announces an end only after it has
        // itself seen the bonus open.
        s_lastIsFirstPurchaseBonusActive = false;
        s_running = false;
    });
    s_hasRefreshed = AppRefreshHandler::hasRefreshed.Subscribe([](RefreshType type) {
        if (AppRefreshHandler::HasFlag(type, RefreshType::Data)) StartStateCheckCoroutine();
    });
}

void FirstPurchaseBonusManager::StartStateCheckCoroutine() {
    EnsureSetUp();
    // A second call while the watch runs changes nothing, so there is one banner per ending.
    if (s_running || !isFirstPurchaseBonusActive()) return;
    s_running = true;
    s_routine = CoroutineUtil::StartCoroutine(StateCheckRoutine());
}

engine::Routine FirstPurchaseBonusManager::StateCheckRoutine() {
    while (s_running) {
        const bool active = isFirstPurchaseBonusActive();
        // True only on the step from open to not open: last true and active false.
        if (s_lastIsFirstPurchaseBonusActive != active && !active) {
            // The banner needs the screens; until they exist the end waits.
            if (!StoreScreens::Current().Exists()) {
                // Skips the assignment at the loop's end, so the last state stays true and the
                // same change is found again next frame.
                co_yield {};
                continue;
            }
            SlideIn slideIn;
            slideIn.type = SlideInType::FirstPurchaseBonus;
            StoreScreens::Current().QueueSlideIn(std::move(slideIn));
            onFirstPurchaseBonusBecameInactive.Invoke();
            s_running = false;
        }
        s_lastIsFirstPurchaseBonusActive = active;
        co_yield {};
    }
}

// Open needs both no purchase on record and the character not owned, so the lock and the counts
// are reset together.
void FirstPurchaseBonusManager::ResetFirstPurchaseBonus() {
    CharacterManager::LockCharacter(kBonusCharacter);
    UserSave::SetInAppConsumablePurchaseCount(0);
    UserSave::SetInAppNonConsumablePurchaseCount(0);
    UserSave::SetInAppRestoredPurchaseCount(0);
    UserSave::SetInAppLegacyPurchaseCount(0);
}

// One recorded purchase with the character locked is what the collecting state consists of.
void FirstPurchaseBonusManager::ActivateCollectState() {
    CharacterManager::LockCharacter(kBonusCharacter);
    UserSave::SetInAppConsumablePurchaseCount(1);
}

void FirstPurchaseBonusManager::ResetForTests() {
    CoroutineUtil::StopCoroutine(s_routine);
    s_routine = {};
    s_running = false;
    s_lastIsFirstPurchaseBonusActive = false;
    s_willRefresh = {};
    s_hasRefreshed = {};
    s_setUp = false;
}

} // namespace UI::Screens
