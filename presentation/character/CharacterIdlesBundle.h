#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The root of a character's idle item in the asset bundles: the start clip and
// idles the menus play, those left out on the celebration and game-over screens,
// and outfits that idle their own way.
class CharacterIdlesBundle : public engine::Behaviour {
public:
    using ClipList = std::vector<std::shared_ptr<engine::AnimationClip>>;

    struct OutfitIdleAnimations {
        std::string OutfitIdentifier;
        int32_t OutfitIndex = 0;
        std::shared_ptr<engine::AnimationClip> StartClip;
        ClipList Idles;
    };

    std::shared_ptr<engine::AnimationClip> StartClip;
    ClipList Idles;
    ClipList ExcludedCelebrationIdles;
    ClipList ExcludedGameOverIdles;
    std::vector<OutfitIdleAnimations> _outfitIdles;

    // The first matching entry's start clip, else none.
    std::shared_ptr<engine::AnimationClip> GetOutfitStartClip(int32_t outfitIndex) const;
    // The first matching entry's idles, else an empty list.
    ClipList GetOutfitIdles(int32_t outfitIndex) const;
};
