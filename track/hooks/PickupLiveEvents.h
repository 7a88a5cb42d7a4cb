#pragma once
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "foundation/HookSlot.h"

#include <memory>
#include <vector>

// What the pickup rewards need of the live events and challenges: which event
// pickups may appear now, and where a collected letter or token is reported.
// Installed by the live events (events/); until then no event is on,
// so the event pickups stay switched off and nothing is reported.
class IPickupLiveEvents {
public:
    // The special-event kinds the pickups follow.
    enum class SpecialEvent : int32_t { SuperMysteryBox = 2, MysteryPowerup = 5, CharacterName = 8 };

    virtual ~IPickupLiveEvents() = default;
    virtual bool IsSpecialEventActive(SpecialEvent type) const = 0;
    // The active character-name event wants its letters on the track.
    virtual bool CharacterNameEventShouldSpawnLetters() const = 0;
    virtual bool IsAnyWeeklyHuntPeriodActive() const = 0;
    virtual void WeeklyHuntItemPickedUp() = 0;
    virtual bool IsActiveDailyLetterEvent() const = 0;
    virtual bool DailyWordHasTimeLeft() const = 0;
    // A daily letter was picked up: its first place not yet found in the daily
    // word is found now, and the word pays out once complete.
    virtual void PickedUpDailyLetter(char letter) = 0;
    // A character letter's visuals were collected.
    virtual void RewardCharacterLetter(engine::GameObject& visuals) = 0;
    // Makes a letter model of the track's templates a character letter: its copies
    // take the event's next letter when their chunk is activated, shown by setting
    // the filter's mesh to letters[k] for 'A' + k, and are what
    // RewardCharacterLetter finds on collected visuals.
    virtual void MakeCharacterLetter(engine::GameObject& model, engine::MeshFilter& letterMesh,
                                     std::vector<std::shared_ptr<engine::Mesh>> letters) = 0;
};

using PickupLiveEvents = HookSlot<IPickupLiveEvents>;
