#pragma once
#include <optional>

#include "engine/scene/Subscription.h"
#include "events/charactername/LetterPickup.h"

// A letter of the character-name event: chosen once, when its chunk is activated,
// as the next letter of the current word, and reported when collected. It listens
// while active and drops its hooks once the word is complete or the event ends.
class CharacterLetterPickup : public LetterPickup {
public:
    static bool IsCharacterNameEventActive();
    static bool IsCharacterLetterPickupSpawnable();
    std::optional<char32_t> GetNextCharacterLetterToSpawn() const;
    bool HasDailyLetter() const { return letter() != NO_LETTER; }

    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void DeactivatePickupIfEventHasCompleted();
    // Counts the pickup and reports its letter in the first step of a routine on
    // the persistent runner.
    void Reward();
    void ReportLetterWasPickedup();

private:
    // Subscribed once; heard only while active, so a chunk's activation costs no
    // subscription. A copy starts neither subscribed nor listening.
    struct Hooks {
        Connection letterCollected;
        Connection eventChanged;
        bool listening = false;
    };
    engine::FreshInCopies<Hooks> m_hooks;
};
