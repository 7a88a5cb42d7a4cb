/*
 * Listeners are checked first, so an unwatched volume never compares tags.
 */
#include "track/CharacterCollisionTrigger.h"

#include "track/CharacterPassTrigger.h"

void CharacterCollisionTrigger::OnTriggerEnter(engine::Collider& other) {
    if (OnCharacterEnter.HasSubscribers() && other.CompareTag(CharacterPassTrigger::PlayerTag))
        OnCharacterEnter.Invoke(this);
}
