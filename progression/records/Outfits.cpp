/*
 * Answers questions about characters' outfits from the loaded asset, including which token outfit
 * comes next and which one precedes another. Lookups get the asset through instance() and select
 * sets by characterId(), which caches its parse inside the set. ForEachOutfit numbers outfits from
 * 1, while the two token searches return that number minus one, so their results must not be
 * passed on as outfit indexes unchanged.
 */
#include "progression/records/Outfits.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "engine/resources/Resources.h"
#include "foundation/logging/SDebug.h"
#include "progression/records/hooks/OutfitOwnership.h"

using CharacterId = Characters::CharacterId;
using UnlockType = PurchaseData::UnlockType;

std::optional<CharacterId> OutfitSet::characterId() const {
    if (!m_parsed) {
        // Set before parsing, so a bad name is cached too and logs its error once per set rather
        // than on every lookup.
        m_parsed = true;
        CharacterId id{};
        if (boost::describe::enum_from_string(_serializedCharacter.c_str(), id))
            _parsedId = id;
        else
            SDebug::LogError("[OutfitSet] \"" + _serializedCharacter +
                             "\" is not a character; its outfits are left out");
    }
    return _parsedId;
}

void OutfitSet::SetCharacterId(CharacterId id) {
    // Id, flag and name change together; assigning the name alone after a first read would leave
    // the old id cached.
    _parsedId = id;
    m_parsed = true;
    _serializedCharacter = boost::describe::enum_to_string(id, static_cast<const char*>(nullptr));
}

bool OutfitSet::HasOutfitWithName(std::string_view outfitName) const {
    for (const Outfit& outfit : outfitList)
        if (outfit.title == outfitName) return true;
    return false;
}

std::shared_ptr<Outfits> Outfits::instance() {
    // Held here too, so that a clean-up of unused assets (a theme change, a memory
    // warning) keeps it: read again in a run it cost a frame a file read and a parse.
    static std::shared_ptr<Outfits> held;
    held = engine::Resources::LoadSettings<Outfits>(kResourcePath);
    return held;
}

std::optional<std::vector<Outfit>> Outfits::TryGetOutfitsForCharacter(CharacterId character) {
    std::optional<std::vector<Outfit>> outfits;
    // The temporary pointer may be gone once the loop starts; the reference held inside instance()
    // keeps the sets alive.
    for (const OutfitSet& set : instance()->outfitSets) {
        if (set.characterId() != character) continue;
        // Created at the first matching set, so a set without outfits gives an empty list rather
        // than none.
        if (!outfits) outfits.emplace();
        outfits->insert(outfits->end(), set.outfitList.begin(), set.outfitList.end());
    }
    return outfits;
}

std::optional<Outfit> Outfits::GetOutfitForCharacter(CharacterId character, int32_t outfitIndex) {
    std::optional<Outfit> found;
    if (outfitIndex <= 0) return found;
    // Numbering runs on across sets: after a set of two outfits, index 3 is the first outfit of
    // the character's next set.
    ForEachOutfit(character, [&](int32_t index, const Outfit& outfit) {
        if (index == outfitIndex) found = outfit;
    });
    return found;
}

int32_t Outfits::GetThemeCount(CharacterId character) {
    int32_t count = 0;
    ForEachOutfit(character, [&](int32_t, const Outfit&) { ++count; });
    return count;
}

bool Outfits::HasCharacter(CharacterId key) {
    for (const OutfitSet& set : instance()->outfitSets)
        if (set.characterId() == key) return true;
    return false;
}

int32_t Outfits::GetNextTokenUnlockableOutfitIndex(CharacterId characterId) {
    if (!OutfitOwnership::IsCharacterOwned(characterId)) return -1;
    int32_t next = -1;
    int32_t nextPriority = 0;
    ForEachOutfit(characterId, [&](int32_t index, const Outfit& outfit) {
        if (outfit.unlockType != UnlockType::Tokens) return;
        if (OutfitOwnership::IsOutfitUnlocked(characterId, index)) return;
        // The strict comparison keeps the earlier outfit on a tie. Locked token outfits with
        // priorities 3, 1, 1 give position 1, which is outfit index 2.
        if (next < 0 || outfit.uiPriority < nextPriority) {
            next = index - 1;
            nextPriority = outfit.uiPriority;
        }
    });
    return next;
}

int32_t Outfits::GetOutfitRequirementIndex(CharacterId character, int32_t outfitIndex) {
    auto outfit = GetOutfitForCharacter(character, outfitIndex);
    if (!outfit || outfit->unlockType != UnlockType::Tokens) return -1;
    // The nearest lower priority that a token outfit has, the first such outfit on a tie.
    int32_t found = -1;
    int32_t foundPriority = 0;
    ForEachOutfit(character, [&](int32_t index, const Outfit& other) {
        // The last test also excludes the outfit itself. With token priorities 0, 2, 5, outfit
        // index 3 yields position 1, and index 1 yields -1.
        if (other.unlockType != UnlockType::Tokens || other.uiPriority < 0 || other.uiPriority >= outfit->uiPriority)
            return;
        if (found < 0 || other.uiPriority > foundPriority) {
            found = index - 1;
            foundPriority = other.uiPriority;
        }
    });
    return found;
}
