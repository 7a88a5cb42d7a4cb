#pragma once
#include "engine/scene/Behaviour.h"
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
    bool _created = false;
    Connection m_activate;
};
