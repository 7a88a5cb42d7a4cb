/*
 * Hands each question on to the scheduler, the hunt, the daily word or the board offer and keeps
 * no state of its own. Special-event questions look the scheduler up without making it, so they
 * answer "no event" until InitializeEventScheduler has run. The other managers are reached through
 * their statics or their instance. Where a hook has its own types, as for the day rewards, the
 * manager's answer is translated here.
 */
#include "events/LiveEventSlots.h"

#include "engine/scene/GameObject.h"
#include "events/OvEventsManagerController.h"
#include "events/charactername/CharacterLetterPickup.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "events/offers/LimitedBoardPopupManager.h"
#include "events/wordhunt/WordHuntManager.h"

#include <utility>

namespace {

// Uses existing() rather than instance(), because a mere query must not construct the scheduler
// and with it start timers and subscriptions. The scheduler owns the result and may replace it at
// the next schedule change, so callers must not keep the pointer.
IEventManager* Active(OvEventType type) {
    OvEventsManagerController* scheduler = OvEventsManagerController::existing();
    return scheduler ? scheduler->GetActiveEventManager(type) : nullptr;
}

} // namespace

const ILiveEvents::IActiveEvent* LiveEventSlots::GetActiveEventManager(OvEventType desiredEventType) const {
    return Active(desiredEventType);
}

bool LiveEventSlots::IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId board) const {
    return WeeklyHuntManager::IsBoardAwardedInCurrentPeriod(board);
}

bool LiveEventSlots::IsSpecialEventActive(SpecialEvent type) const {
    // The cast carries the number across unchanged, so SpecialEvent must keep the same values as
    // OvEventType. A value equal to OvEventType::None would match whichever event is active.
    return Active(static_cast<OvEventType>(type)) != nullptr;
}

bool LiveEventSlots::CharacterNameEventShouldSpawnLetters() const {
    // The scheduler test comes first, so before start-up the answer is false without asking the
    // pickup.
    return OvEventsManagerController::existing() && CharacterLetterPickup::IsCharacterLetterPickupSpawnable();
}

bool LiveEventSlots::IsAnyWeeklyHuntPeriodActive() const {
    return WeeklyHuntManager::IsAnyPeriodActive();
}

void LiveEventSlots::WeeklyHuntItemPickedUp() {
    WeeklyHuntManager::ItemPickedUp();
}

bool LiveEventSlots::IsActiveDailyLetterEvent() const {
    return WordHuntManager::instance().IsActiveDailyLetterEvent();
}

bool LiveEventSlots::DailyWordHasTimeLeft() const {
    return WordHuntManager::instance().HasTimeLeft();
}

void LiveEventSlots::PickedUpDailyLetter(char letter) {
    WordHuntManager::instance().PickedupLetter(letter);
}

void LiveEventSlots::RewardCharacterLetter(engine::GameObject& visuals) {
    if (CharacterLetterPickup* pickup = visuals.GetComponentInChildren<CharacterLetterPickup>(true)) pickup->Reward();
}

void LiveEventSlots::MakeCharacterLetter(engine::GameObject& model, engine::MeshFilter& letterMesh,
                                         std::vector<std::shared_ptr<engine::Mesh>> letters) {
    auto* pickup = model.AddComponent<CharacterLetterPickup>();
    pickup->LetterMesh = engine::Ref<engine::MeshFilter>(&letterMesh);
    pickup->Letters = std::move(letters);
}

std::optional<Characters::CharacterId> LiveEventSlots::CharacterDayCharacter() const {
    IEventManager* manager = Active(OvEventType::CharacterDay);
    if (!manager) return std::nullopt;
    bool found = false;
    // The flag decides, not the value: without an event value the returned id is only the zero
    // value and must not pass for a real character.
    Characters::CharacterId character = manager->GetEventValue<Characters::CharacterId>(found);
    return found ? std::optional(character) : std::nullopt;
}

int32_t LiveEventSlots::GetWordHuntDaysInARow(bool& todayCompleted) const {
    return WordHuntManager::instance().GetWordHuntDaysInARow(todayCompleted);
}

Info::Boards::BoardId LiveEventSlots::currentBoardId() const {
    return LimitedBoardPopupManager::instance().currentBoardId();
}

int32_t LiveEventSlots::currentlyShownThemeIndex() const {
    return LimitedBoardPopupManager::instance().currentlyShownThemeIndex();
}

void LiveEventSlots::InitializeEventScheduler() {
    // Called only for its effect: the first call makes and initialises the scheduler, and the
    // returned reference is not needed.
    OvEventsManagerController::instance();
}

void LiveEventSlots::DownloadDailyWord() {
    WordHuntManager::instance().DownloadDaily();
}

void LiveEventSlots::DownloadDailyWordIfExpired() {
    WordHuntManager::instance().DownloadDailyIfExpired();
}

IHousekeepingLiveEvents::DailyWordReward LiveEventSlots::GetRewardForDay(int32_t dayIndex) const {
    WordHuntManager::WordHuntReward reward = WordHuntManager::GetRewardForDay(dayIndex);
    DailyWordReward out;
    if (reward.type == WordHuntManager::WordHuntRewardType::Coins) {
        out.kind = DailyWordReward::Kind::Coins;
        out.coins = reward.coins;
    } else {
        // Each reward that is not coins ends up here as a box, and each box type other than Normal
        // is reported as a super box. The coins field keeps its default.
        out.kind = reward.mysteryBoxType == MysteryBox::Type::Normal ? DailyWordReward::Kind::MysteryBox
                                                                     : DailyWordReward::Kind::SuperMysteryBox;
    }
    return out;
}

void LiveEventSlots::RestoreBoardAfterEventIfNeeded() {
    // Without a scheduler nothing is restored and the saved restore flag stays set, so a later
    // call can still do the work.
    if (OvEventsManagerController* scheduler = OvEventsManagerController::existing())
        scheduler->RestoreBoardAfterEventIfNeeded();
}

bool LiveEventSlots::HasTheCurrentEventBeenTried() const {
    const OvEventsManagerController* scheduler = OvEventsManagerController::existing();
    return scheduler && scheduler->HasTheCurrentEventBeenTried();
}

bool LiveEventSlots::IsHuntStillActive() const {
    return WeeklyHuntManager::IsHuntStillActive();
}

DateTime LiveEventSlots::GetEndTimeForActivePeriod() const {
    return WeeklyHuntManager::GetEndTimeForActivePeriod();
}
