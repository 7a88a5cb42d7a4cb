#pragma once
#include "engine/scene/Behaviour.h"

class CharacterRig;

// Base of every outfit prop. The outfit customization initialises each prop it
// attaches, with the alternate set-up the character-name event popup asks for.
class CharacterCustomizationProp : public engine::Behaviour {
public:
    virtual void Initialize(CharacterRig* characterRig, bool alternateSetup) {
        (void)characterRig;
        (void)alternateSetup;
    }
};
