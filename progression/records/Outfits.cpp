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
    return engine::Resources::LoadSettings<Outfits>(kResourcePath);
}

std::optional<std::vector<Outfit>> Outfits::TryGetOutfitsForCharacter(CharacterId character) {
    std::optional<std::vector<Outfit>> outfits;
    for (const OutfitSet& set : instance()->outfitSets) {
        if (set.characterId() != character) continue;
        if (!outfits) outfits.emplace();
        outfits->insert(outfits->end(), set.outfitList.begin(), set.outfitList.end());
    }
    return outfits;
}

std::optional<Outfit> Outfits::GetOutfitForCharacter(CharacterId character, int32_t outfitIndex) {
    if (outfitIndex <= 0) return std::nullopt;
    auto outfits = TryGetOutfitsForCharacter(character);
    if (!outfits || static_cast<size_t>(outfitIndex) > outfits->size()) return std::nullopt;
    return (*outfits)[static_cast<size_t>(outfitIndex) - 1];
}

int32_t Outfits::GetThemeCount(CharacterId character) {
    auto outfits = TryGetOutfitsForCharacter(character);
    return outfits ? static_cast<int32_t>(outfits->size()) : 0;
}

bool Outfits::HasCharacter(CharacterId key) {
    for (const OutfitSet& set : instance()->outfitSets)
        if (set.characterId() == key) return true;
    return false;
}

int32_t Outfits::GetNextTokenUnlockableOutfitIndex(CharacterId characterId) {
    auto outfits = TryGetOutfitsForCharacter(characterId);
    if (!outfits || !OutfitOwnership::IsCharacterOwned(characterId)) return -1;
    int32_t next = -1;
    for (size_t i = 0; i < outfits->size(); ++i) {
        const Outfit& outfit = (*outfits)[i];
        const auto position = static_cast<int32_t>(i);
        if (outfit.unlockType != UnlockType::Tokens) continue;
        if (OutfitOwnership::IsOutfitUnlocked(characterId, position + 1)) continue;
        if (next < 0 || outfit.uiPriority < (*outfits)[static_cast<size_t>(next)].uiPriority) next = position;
    }
    return next;
}

int32_t Outfits::GetOutfitRequirementIndex(CharacterId character, int32_t outfitIndex) {
    auto outfit = GetOutfitForCharacter(character, outfitIndex);
    if (!outfit || outfit->unlockType != UnlockType::Tokens) return -1;
    // The nearest lower priority that a token outfit has, the first such outfit on a tie.
    auto outfits = TryGetOutfitsForCharacter(character);
    int32_t found = -1;
    for (size_t i = 0; i < outfits->size(); ++i) {
        const Outfit& other = (*outfits)[i];
        if (other.unlockType != UnlockType::Tokens || other.uiPriority < 0 || other.uiPriority >= outfit->uiPriority)
            continue;
        if (found < 0 || other.uiPriority > (*outfits)[static_cast<size_t>(found)].uiPriority)
            found = static_cast<int32_t>(i);
    }
    return found;
}
