/*
 * Awake subscribes to the volume on the same object, and each entry then turns this object's
 * position into game z and hands it to the runner.
 */
#include "track/CheckpointTrigger.h"

#include "engine/scene/GameObject.h"
#include "game/character/Character.h"
#include "track/GamePositionRoot.h"

ENGINE_REMAP_REFERENCES(CheckpointTrigger, engine::Behaviour)

void CheckpointTrigger::Awake() {
    _trigger = engine::Ref<CharacterCollisionTrigger>(GetComponent<CharacterCollisionTrigger>());
    // On an object without a collision trigger nothing is subscribed, so this component never sets
    // a checkpoint.
    if (CharacterCollisionTrigger* trigger = _trigger.get())
        m_enter = trigger->OnCharacterEnter.Subscribe([this](const void*) { OnCharacterEnter(); });
}

void CheckpointTrigger::OnCharacterEnter() {
    Character* character = Character::Instance();
    if (!character) return;
    // Without a floating origin, world z stands in for game z; the two are equal while the offset
    // is 0.
    const GamePositionRoot* origin = GamePositionRoot::IsInstantiated() ? GamePositionRoot::Instance() : nullptr;
    const float z = origin ? origin->GetGamePosition(*transform()).z : transform()->position().z;
    character->SetLastCheckpointGamePositionZ(z);
}
