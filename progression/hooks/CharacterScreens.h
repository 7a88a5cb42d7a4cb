#pragma once
#include "foundation/HookSlot.h"
#include "progression/records/Characters.h"

#include <cstdint>

// What the collection and the screen controller tell the character screens: that
// their list of characters must be built again, that the social-login character was
// unlocked, and which character to select (after a data refresh, the saved one). The
// menus (ui/menus/) read and clear the flag and install their listener; until then
// the notices go nowhere.
class ICharacterScreens {
public:
    virtual ~ICharacterScreens() = default;
    virtual void OnFacebookCharacterUnlocked() = 0;
    virtual void SelectCharacter(Characters::CharacterId character, int32_t outfit) = 0;
};

class CharacterScreens : public HookSlot<ICharacterScreens> {
public:
    // Read and cleared by the character screen when it next checks its list.
    static inline bool forceRefreshOnCharacterScreen = false;
    // A character won outside the screen: the screen opens centred on it.
    static inline bool externalForceCenterOnCharacter = false;
    static inline Characters::CharacterId externalSelectedCharacter = Characters::CharacterId::slick;

    static void OnFacebookCharacterUnlocked() { Call<&ICharacterScreens::OnFacebookCharacterUnlocked>(); }
    static void SelectCharacter(Characters::CharacterId character, int32_t outfit) {
        Call<&ICharacterScreens::SelectCharacter>(character, outfit);
    }
};
