#pragma once
#include "engine/animation/Animation.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The root of a character's model item in the asset bundles: the body and head
// meshes, the index of the eye material on the head, and the clips of the menu
// poses and breathing (per outfit where an outfit breathes its own way).
class CharacterAssetsBundle : public engine::Behaviour {
public:
    struct OutfitBreathAnimation {
        std::string OutfitIdentifier;
        int32_t OutfitIndex = 0;
        std::shared_ptr<engine::AnimationClip> Breath;
    };

    std::shared_ptr<engine::Mesh> MainMesh;
    std::shared_ptr<engine::Mesh> HeadMesh;
    int32_t EyeMaterialID = 1;
    std::shared_ptr<engine::AnimationClip> Breath;
    std::shared_ptr<engine::AnimationClip> ScrollbarPose;
    std::shared_ptr<engine::AnimationClip> ScrollbarHeadPose;
    std::shared_ptr<engine::AnimationClip> EventScreenPose;
    std::shared_ptr<engine::AnimationClip> NameEventScreenIdle;
    bool UseCustomEventScreenIdle = true;
    std::vector<OutfitBreathAnimation> _outfitBreathAnimations;

    // The first entry's breath for the outfit, else none.
    std::shared_ptr<engine::AnimationClip> GetOutfitBreatheOrNull(int32_t outfitIndex) const;
};
