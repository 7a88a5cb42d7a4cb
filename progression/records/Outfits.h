#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "progression/records/Characters.h"
#include "progression/records/PurchaseData.h"

namespace engine {
// Byte colours as settings assets store them: {"r": 0-255, "g", "b", "a"}.
BOOST_DESCRIBE_STRUCT(Color32, (), (r, g, b, a))
} // namespace engine

// One alternative look of a character, as the outfits asset authors it.
class Outfit {
public:
    engine::Color32 buttonBgColor;
    engine::Color32 buttonIconColor;
    // Tokens outfits are unlocked by the character's tokens; Coins and Keys ones
    // are bought in the store.
    PurchaseData::UnlockType unlockType = PurchaseData::UnlockType::AlwaysUnlocked;
    // Listed by ascending priority; among token outfits the lowest is unlocked first.
    int32_t uiPriority = 0;
    bool isNewInThisUpdate = false;
    int32_t price = 0; // in the unit of unlockType; 0 is free
    std::string title; // localization key

    Outfit Clone() const { return *this; }
    void Copy(const Outfit& copyFrom) { *this = copyFrom; }
};
BOOST_DESCRIBE_STRUCT(Outfit, (),
                      (buttonBgColor, buttonIconColor, unlockType, uiPriority, isNewInThisUpdate, price, title))

// The outfits of one character in authored order. The asset names the character by
// its member name, so renumbered ids keep the asset valid.
class OutfitSet {
public:
    std::vector<Outfit> outfitList;
    std::string _serializedCharacter = "amsterdamCharacter01";

    // Parsed (exact member name) on the first read and cached; none, after an error
    // line, when the name is no character's, and such a set names no character.
    std::optional<Characters::CharacterId> characterId() const;
    void SetCharacterId(Characters::CharacterId id);

    bool HasOutfitWithName(std::string_view outfitName) const;

private:
    mutable std::optional<Characters::CharacterId> _parsedId;
    mutable bool m_parsed = false;
};
BOOST_DESCRIBE_STRUCT(OutfitSet, (), (outfitList, _serializedCharacter))

// The outfits asset ("Info/Outfits"): the characters' alternative looks grouped by
// character. A character's outfits are those of every set naming it, in set order;
// outfit index k (from 1) is the k-th of them, 0 the default look. Loaded by the
// character manager's start-up (or on first use) and kept; read-only; main thread only.
class Outfits {
public:
    static constexpr std::string_view kResourcePath = "Info/Outfits";

    std::vector<OutfitSet> outfitSets;

    // Kept through the engine's clean-ups of unused assets; loaded again only once
    // the engine has dropped every asset (a new resource root). Empty when the
    // resource is missing.
    static std::shared_ptr<Outfits> instance();

    // A new list on every call, or none when no set names the character.
    static std::optional<std::vector<Outfit>> TryGetOutfitsForCharacter(Characters::CharacterId character);
    // Calls visit(index, outfit) for each of the character's outfits in order, index
    // from 1, without copying them.
    template <class Visit>
    static void ForEachOutfit(Characters::CharacterId character, Visit&& visit) {
        const std::shared_ptr<Outfits> outfits = instance();
        int32_t index = 0;
        for (const OutfitSet& set : outfits->outfitSets)
            if (set.characterId() == character)
                for (const Outfit& outfit : set.outfitList)
                    visit(++index, outfit);
    }
    // None for index 0 and past the character's outfits.
    static std::optional<Outfit> GetOutfitForCharacter(Characters::CharacterId character, int32_t outfitIndex);
    static int32_t GetThemeCount(Characters::CharacterId character);
    static bool HasCharacter(Characters::CharacterId key);
    // The list position of the owned character's next outfit to unlock with tokens
    // (lowest uiPriority among the locked token outfits, the earlier on a tie), or -1.
    static int32_t GetNextTokenUnlockableOutfitIndex(Characters::CharacterId characterId);
    // The list position of the token outfit to show as this token outfit's
    // prerequisite (the next lower uiPriority that has one), or -1. Whether it is
    // already unlocked does not matter.
    static int32_t GetOutfitRequirementIndex(Characters::CharacterId character, int32_t outfitIndex);
};
BOOST_DESCRIBE_STRUCT(Outfits, (), (outfitSets))
