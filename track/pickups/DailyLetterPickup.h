#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

// The letter shown on a daily-letter pickup: of its children, the one named after
// the letter ("A", "B", ...) is shown and every other one hidden; no letter hides
// them all. It registers with the daily-letter manager when created and takes the
// manager's letter each time its track object is activated.
class DailyLetterPickup : public engine::Behaviour {
public:
    char Letter() const { return _letter; }
    void SetLetter(char letter);

    void Awake() override;

private:
    char _letter = 0;
    // Registered with the manager; a copy registers on its own.
    struct Created {
        bool _created = false;
    };
    engine::FreshInCopies<Created> _registered;
    engine::Subscription m_activate;
};
