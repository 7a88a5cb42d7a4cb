#include "events/charactername/CharacterLetterPickup.h"

#include "engine/scene/GameObject.h"
#include "events/OvEventsManagerController.h"
#include "events/charactername/CharacterNameEventManager.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "progression/stats/GameStats.h"

namespace {

CharacterNameEventManager* ActiveManager() {
    return OvEventsManagerController::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>();
}

engine::Routine ReportRoutine(engine::Ref<CharacterLetterPickup> pickup, char32_t letter) {
    if (CharacterLetterPickup* alive = pickup.get())
        alive->ReportLetterWasPickedup();
    else if (CharacterNameEventManager* manager = ActiveManager())
        manager->NotifyLetterCollected(letter);
    co_yield {};
}

} // namespace

bool CharacterLetterPickup::IsCharacterNameEventActive() {
    return OvEventsManagerController::instance().GetActiveEventManager(OvEventType::CharacterName) != nullptr;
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

void CharacterLetterPickup::OnActivate() {
    LetterPickup::OnActivate();
    if (!IsCharacterLetterPickupSpawnable()) return;
    if (std::optional<char32_t> next = GetNextCharacterLetterToSpawn()) SetLetter(*next);
    m_letterCollected = CharacterNameEventManager::OnLetterCollected.Subscribe(
        [this](const CharacterNameEventManager&, const CharacterNameEventManager::LetterCollectedEventArgs&) {
            DeactivatePickupIfEventHasCompleted();
        });
    m_eventChanged =
        OvEventsManagerController::OnOvEventChangedHandler.Subscribe([this] { DeactivatePickupIfEventHasCompleted(); });
}

void CharacterLetterPickup::OnDeactivate() {
    LetterPickup::OnDeactivate();
    m_letterCollected = {};
    m_eventChanged = {};
}

void CharacterLetterPickup::DeactivatePickupIfEventHasCompleted() {
    CharacterNameEventManager* manager = ActiveManager();
    if (!manager || manager->HasCompletedCollectionForSelectedCharacter()) OnDeactivate();
}

void CharacterLetterPickup::Reward() {
    GameStats::Instance().CharacterLetterPickupsCollectedIncrement();
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
        ReportRoutine(engine::Ref<CharacterLetterPickup>(this), _letterChar));
}

void CharacterLetterPickup::ReportLetterWasPickedup() {
    if (!IsCharacterNameEventActive()) return;
    if (CharacterNameEventManager* manager = ActiveManager()) manager->NotifyLetterCollected(_letterChar);
}
