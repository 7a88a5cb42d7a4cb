/*
 * Finds an outfit's own breathing clip by a linear search over the entries; a matching entry
 * without a clip also gives null.
 */
#include "presentation/character/CharacterAssetsBundle.h"

std::shared_ptr<engine::AnimationClip> CharacterAssetsBundle::GetOutfitBreatheOrNull(int32_t outfitIndex) const {
    for (const auto& entry : _outfitBreathAnimations)
        if (entry.OutfitIndex == outfitIndex) return entry.Breath;
    return nullptr;
}
