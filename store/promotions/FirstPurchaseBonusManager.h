#pragma once
#include "engine/loop/Routine.h"
#include "foundation/Event.h"
#include "progression/records/Characters.h"

namespace UI::Screens {

// The bonus character promised for the first real-money purchase, in one of
// three states derived from the save: open (nothing bought or restored, the
// character not owned), collecting (bought, not yet owned) or done (owned). While
// open a routine watches the state once per frame and, when the promise ends,
// queues the bonus banner and raises onFirstPurchaseBonusBecameInactive once. A
// data refresh stops the watch and starts it again over the new data. Main thread.
class FirstPurchaseBonusManager {
public:
    static constexpr Characters::CharacterId kBonusCharacter = Characters::CharacterId::firstPurchaseBonusCharacter01;

    static inline Event<> onFirstPurchaseBonusBecameInactive;

    static bool isFirstPurchaseBonusActive();
    static bool isCollectingFirstPurchaseBonus();
    static bool running() { return s_running; }

    static void StartStateCheckCoroutine();
    static void ResetFirstPurchaseBonus();
    static void ActivateCollectState();

    // Stops the watch and forgets the refresh subscriptions (tests).
    static void ResetForTests();

private:
    static void EnsureSetUp();
    static engine::Routine StateCheckRoutine();

    static inline bool s_running = false;
    static inline bool s_lastIsFirstPurchaseBonusActive = false;
    static inline engine::RoutineHandle s_routine;
    static inline bool s_setUp = false;
    static inline Connection s_willRefresh;
    static inline Connection s_hasRefreshed;
};

} // namespace UI::Screens
