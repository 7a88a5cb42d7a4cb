/*
 * Answers from when, for how long and whether a deal can show, asking the character or board
 * manager afresh on each call, as `useCharacter` decides.
 */
#include "ui/store/screen/StoreEventContainerPayload.h"

#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"

void StoreEventContainerPayload::RegisterType() {
    engine::ScriptableObject::RegisterType<StoreEventContainerPayload>(kTypeName);
}

DateTime StoreEventContainerPayload::startTime() const {
    if (useCharacter) return CharacterManager::CharacterStartAvailabilityDate(character.charID);
    return Data::Managers::BoardManager::BoardStartAvailabilityDate(board.boardID);
}

TimeSpan StoreEventContainerPayload::timeLeft() const {
    if (useCharacter) return CharacterManager::CharacterExpirationTimespan(character.charID);
    return Data::Managers::BoardManager::BoardExpirationTimespan(board.boardID);
}

bool StoreEventContainerPayload::IsShowable() const {
    // The start is inclusive and the time left must be above zero: a deal starting at 12:00 can
    // show at 12:00 exactly. A disabled deal asks neither manager.
    return enabled && startTime() <= Tessal::CDateTime::Now() && timeLeft() > TimeSpan();
}
