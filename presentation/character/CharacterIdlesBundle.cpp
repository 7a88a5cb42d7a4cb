/*
 * Looks up an outfit's start clip and idles by index in a linear scan; a matching entry left empty
 * looks the same as no match.
 */
#include "presentation/character/CharacterIdlesBundle.h"

std::shared_ptr<engine::AnimationClip> CharacterIdlesBundle::GetOutfitStartClip(int32_t outfitIndex) const {
    for (const auto& entry : _outfitIdles)
        if (entry.OutfitIndex == outfitIndex) return entry.StartClip;
    return nullptr;
}

CharacterIdlesBundle::ClipList CharacterIdlesBundle::GetOutfitIdles(int32_t outfitIndex) const {
    for (const auto& entry : _outfitIdles)
        if (entry.OutfitIndex == outfitIndex) return entry.Idles;
    return {};
}
