#pragma once
#include "foundation/Event.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/records/Characters.h"
#include "store/purchase/CharacterPurchaseScreens.h"

#include <cstdint>
#include <optional>

namespace UI::Screens {

// The one place through which the character screen and the character popups buy,
// unlock and select characters and outfits: it starts coin, key and real-money
// purchases, remembers who started the one in progress (a second is dropped until
// it reports back), turns the result into unlock or failure events, selects an
// unlocked character for play and runs the social login that unlocks the reward
// character. It also holds the character and outfit the character screen shows.
// One instance for the process; main thread only.
class CharacterScreenManager final : public ICharacterPurchaseScreens, public ICharacterScreens {
public:
    using CharacterId = Characters::CharacterId;

    enum class CharacterPurchaseInitiator : int32_t {
        none = 0,
        characterScreen = 1,
        characterNameEvent = 2,
        limitedCharacterPopup = 3,
        BirthdayCharacterComeback = 4,
    };

    static constexpr CharacterId kFacebookRewardCharacter = CharacterId::facebookRewardCharacter01;
    static constexpr CharacterId kFirstPurchaseBonusCharacter = CharacterId::firstPurchaseBonusCharacter01;
    static constexpr const char* kWordEventUnlockEvent = "Unlocked character for Veded Avivora";

    // (character, outfit index)
    static inline Event<CharacterId, int32_t> characterUnlocked;
    static inline Event<> characterUnlockedFailure;
    static inline Event<> onCharacterSelected;
    static inline Event<> onFacebookStatusChanged;

    static CharacterScreenManager& Instance();

    // The character screen's one-shot requests (the others live in CharacterScreens):
    // open on the player's choice, open on the event's character.
    static inline bool forceCenterOnCurrentlySelectedCharacter = false;
    static inline bool forceCenterOnEventCharacter = false;

    CharacterId currentlyShownCharacter = CharacterId::slick;
    int32_t currentlyShownThemeIndex = 0; // 0 the default look, k >= 1 the k-th outfit

    // A character (outfit 0) or outfit for coins or keys; a price from 1 replaces
    // the character's catalogue price, an outfit always costs its own.
    void PurchaseCharacter(CharacterPurchaseInitiator initiator, CharacterId characterId, int32_t themeIndex,
                           int32_t priceOverride);
    void PurchaseCharacterWithInapp(CharacterPurchaseInitiator initiator, CharacterId characterId);
    void CharacterPurchaseSuccessful(CharacterId purchasedCharacter, int32_t themeIndex) override;
    void CharacterPurchaseFailure() override;

    // Only an owned character in an unlocked outfit is selected.
    void SelectCharacter(CharacterId charId, int32_t themeIndex) override;
    // Selects and announces only while someone listens (a screen or popup is open).
    void OnCharacterUnlocked(CharacterId character, int32_t outfit);

    void StartLoginToFacebook();
    bool IsFacebookLoginRunning() const { return _facebookLoginRunning; }
    void OnFacebookLogout() { onFacebookStatusChanged.Invoke(); }
    void OnFacebookCharacterUnlocked() override { OnCharacterUnlocked(kFacebookRewardCharacter, 0); }
    void OnFirstPurchaseCharacterUnlocked() { OnCharacterUnlocked(kFirstPurchaseBonusCharacter, 0); }
    void OnCharacterScreenHide();

    // The character of a running character-day or expired-limited-character event.
    static std::optional<CharacterId> GetCharacterTypeActiveInEvent();
    // The character's stored outfit when it still exists, else 0.
    static int32_t GetLastSelectedThemeForCharacterType(CharacterId charId);

    bool purchaseInProgress() const { return _purchaseInProgress; }
    CharacterPurchaseInitiator initiator() const { return _characterPurchaseInitiator; }

    // A fresh manager with no listeners (tests).
    static void ResetForTests();

private:
    CharacterScreenManager() = default;
    void OnFacebookLoginResult(bool loggedIn);
    void OnFacebookLoginStopped();
    void FacebookStatusChanged(bool success);

    bool _purchaseInProgress = false;
    bool _facebookLoginRunning = false;
    CharacterPurchaseInitiator _characterPurchaseInitiator = CharacterPurchaseInitiator::none;
};

} // namespace UI::Screens
