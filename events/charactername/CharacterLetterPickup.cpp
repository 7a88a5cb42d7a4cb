/*
 * Puts the next needed letter of the event's current word on a pickup when it is activated, and
 * hands that letter to the active event manager once it is collected. Awake subscribes to two
 * static events for the life of the object, and OnActivate and OnDeactivate merely switch the flag
 * that both handlers test. Reward goes through a routine instead of reporting directly. Without a
 * scheduler or a running character-name event, the queries answer no and a report has no effect.
 */
#include "events/charactername/CharacterLetterPickup.h"

#include "engine/scene/GameObject.h"
#include "events/OvEventsManagerController.h"
#include "events/charactername/CharacterNameEventManager.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "progression/stats/GameStats.h"

namespace {

// Before the start-up has made the scheduler there is no event. The type is asked
// first: another event running is no fault to log.
CharacterNameEventManager* ActiveManager() {
    OvEventsManagerController* scheduler = OvEventsManagerController::existing();
    if (!scheduler || !scheduler->GetActiveEventManager(OvEventType::CharacterName)) return nullptr;
    return scheduler->GetTypeOfActiveEventManager<CharacterNameEventManager>();
}

// The letter travels by value beside the reference, because the pickup may be gone by the time the
// routine runs. In that case the letter goes straight to the manager and still counts.
engine::Routine ReportRoutine(engine::Ref<CharacterLetterPickup> pickup, char32_t letter) {
    if (CharacterLetterPickup* alive = pickup.get())
        alive->ReportLetterWasPickedup();
    else if (CharacterNameEventManager* manager = ActiveManager())
        manager->NotifyLetterCollected(letter);
    co_yield {};
}

} // namespace

bool CharacterLetterPickup::IsCharacterNameEventActive() {
    OvEventsManagerController* scheduler = OvEventsManagerController::existing();
    return scheduler && scheduler->GetActiveEventManager(OvEventType::CharacterName) != nullptr;
}

bool CharacterLetterPickup::IsCharacterLetterPickupSpawnable() {
    if (!IsCharacterNameEventActive()) return false;
    CharacterNameEventManager* manager = ActiveManager();
    return manager && manager->ShouldSpawnLetters();
}

std::optional<char32_t> CharacterLetterPickup::GetNextCharacterLetterToSpawn() const {
    if (!IsCharacterLetterPickupSpawnable()) return std::nullopt;
    return ActiveManager()->NextLetterToSpawn();
}

void CharacterLetterPickup::Awake() {
    LetterPickup::Awake();
    m_hooks.letterCollected = CharacterNameEventManager::OnLetterCollected.Subscribe(
        [this](const CharacterNameEventManager&, const CharacterNameEventManager::LetterCollectedEventArgs&) {
            if (m_hooks.listening) DeactivatePickupIfEventHasCompleted();
        });
    m_hooks.eventChanged = OvEventsManagerController::OnOvEventChangedHandler.Subscribe([this] {
        if (m_hooks.listening) DeactivatePickupIfEventHasCompleted();
    });
}

void CharacterLetterPickup::OnActivate() {
    LetterPickup::OnActivate();
    // One lookup per activation: every chunk with a letter comes through here.
    CharacterNameEventManager* manager = ActiveManager();
    if (!manager || !manager->ShouldSpawnLetters()) return;
    if (std::optional<char32_t> next = manager->NextLetterToSpawn()) SetLetter(*next);
    // Reached only when letters are due, so a pickup activated outside the event stays deaf to
    // both hooks.
    m_hooks.listening = true;
}

void CharacterLetterPickup::OnDeactivate() {
    LetterPickup::OnDeactivate();
    m_hooks.listening = false;
}

void CharacterLetterPickup::DeactivatePickupIfEventHasCompleted() {
    CharacterNameEventManager* manager = ActiveManager();
    // OnDeactivate clears the listening flag, so later notices pass this pickup by until it is
    // activated again. A missing manager counts as an ended event.
    if (!manager || manager->HasCompletedCollectionForSelectedCharacter()) OnDeactivate();
}

void CharacterLetterPickup::Reward() {
    GameStats::Instance().CharacterLetterPickupsCollectedIncrement();
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
        ReportRoutine(engine::Ref<CharacterLetterPickup>(this), letter()));
}

void CharacterLetterPickup::ReportLetterWasPickedup() {
    if (!IsCharacterNameEventActive()) return;
    if (CharacterNameEventManager* manager = ActiveManager()) manager->NotifyLetterCollected(letter());
}
