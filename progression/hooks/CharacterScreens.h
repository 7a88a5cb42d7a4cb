#pragma once
#include "foundation/HookSlot.h"
#include "progression/records/Characters.h"

// What the collection tells the character screens: that their list of characters
// must be built again, and that the social-login character was unlocked. The menus
// (ui/menus/, not built yet) read and clear the flag and install their listener;
// until then the notice goes nowhere.
class ICharacterScreens {
public:
    virtual ~ICharacterScreens() = default;
    virtual void OnFacebookCharacterUnlocked() = 0;
};

class CharacterScreens : public HookSlot<ICharacterScreens> {
public:
    // Read and cleared by the character screen when it next checks its list.
    static inline bool forceRefreshOnCharacterScreen = false;
    // A character won outside the screen: the screen opens centred on it.
    static inline bool externalForceCenterOnCharacter = false;
    static inline Characters::CharacterId externalSelectedCharacter = Characters::CharacterId::slick;

    static void OnFacebookCharacterUnlocked() {
        if (instance()) instance()->OnFacebookCharacterUnlocked();
    }
};
