#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"

// Every question about the player's characters and outfits and every change to
// them: ownership, unlocking (and locking for the first-purchase bonus), tokens
// that are spent as soon as they reach the character's price and then its token
// outfits, the selected outfit, seen flags, the windows of limited-time characters
// and the list the collection offers. The state lives in the save facades; the
// manager keeps only the cached list on offer. Nothing here saves: the callers
// that change player state do. Main thread only; events are raised after the save
// was changed.
//
// Outfit index 0 is a character's default look; k from 1 the k-th outfit the
// outfits asset lists for it.
class CharacterManager {
public:
    using CharacterId = Characters::CharacterId;
    using CelebrationReward = UI::Screens::RewardManagement::CelebrationReward;
    // The catalogue's records live for the process.
    using CharacterList = std::vector<std::pair<CharacterId, const Characters::Model*>>;

    // (character, withCelebration); also when the character was owned already.
    static inline Event<CharacterId, bool> characterUnlocked;
    static inline Event<CharacterId> characterTokenCollected;
    // (character, outfit index); also when the outfit was unlocked already.
    static inline Event<CharacterId, int32_t> outfitUnlocked;

    // Once at start-up: loads the outfits asset, answers the outfit lookups'
    // ownership questions, listens to Data refreshes and runs the one-time token reset.
    static void Init();
    static void CheckResetTokensForUnlockedCharacters();

    static bool IsCharacterOwned(CharacterId id);
    static bool IsCharacterOwned(CharacterId id, const Characters::Model& model);
    // True for outfit 0; the character's own ownership is not asked.
    static bool IsOutfitUnlocked(CharacterId character, int32_t outfitIndex);

    static int32_t GetCollectedTokens(CharacterId id);
    // The tokens the character can still use (its price while not owned plus its
    // locked token outfits) less those collected; may be 0 or negative.
    static int32_t AmountOfUsefulTokens(CharacterId id);
    // Whether more tokens would still be used after the pending token rewards for
    // the character. The reward shown and the doubling flag do not change it.
    static bool IsTokenUseful(CharacterId id, const CelebrationReward* currentReward, bool isDoubling);

    static void UnlockCharacter(CharacterId id, bool withCelebration);
    static void LockCharacter(CharacterId id);
    static void CollectToken(CharacterId id, int32_t amount);
    static void HandleUnlockForToken(CharacterId id);
    static void UnlockOutfit(CharacterId character, int32_t outfitIndex);

    // 0 without a selection, without outfits or past them.
    static int32_t GetOutfitIndex(CharacterId id);
    // Selecting 0 removes the selection; the index is not checked.
    static void SetOutfitSelectionIndex(CharacterId character, int32_t outfitIndex);

    static bool HasCharacterBeenSeen(CharacterId id);
    static void MarkCharacterAsSeen(CharacterId id);

    // Limited-time windows, in the device's local time: open strictly between the
    // start and the end. The minimum date-time as a start means no start limit.
    static DateTime DefaultExpirationDateForCharacter(CharacterId cId);
    static DateTime CharacterExpirationDate(CharacterId characterId);
    static DateTime CharacterStartAvailabilityDate(CharacterId characterId);
    static bool IsCharacterAvailable(CharacterId characterId);
    // The time left on the window: negative once it closed, zero when disabled.
    static TimeSpan CharacterExpirationTimespan(CharacterId characterId);

    // The cached list on offer, built when there is none, it is empty or forced;
    // unlocks, the clock and new settings do not refresh it by themselves.
    static const CharacterList& GetAvailableCharacters(bool forceRefresh);
    // A new list in the collection's order.
    static CharacterList GenerateAvailableCharacters();

    // Forgets the cache and the subscription, as at process start (tests).
    static void ResetForTests();

private:
    static const Characters::Model& ModelOf(CharacterId id);
};
