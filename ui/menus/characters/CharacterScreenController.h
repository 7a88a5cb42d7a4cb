#pragma once
#include "engine/animation/Animation.h"
#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

class AvatarEyeAnimation;

// The freeze effect of a character preview: greyed and held in its pose while out
// of focus (freeze 1), looping its idle with the eyes moving when in focus (0). The
// preview's materials become the effect's own copies with the given shaders.
class CharacterScreenController : public engine::Behaviour {
public:
    static constexpr const char* kShadowObjectName = "shadowPlane_blob";
    static constexpr const char* kSeparatedAlphaShader = "Custom/Distorted/Character seperated alpha";

    // Needs the idle clip and an animation among the model's children.
    void Initialize(std::shared_ptr<engine::AnimationClip> idleClip, const std::string& characterShader,
                    const std::string& outfitShader, float characterFadeFactor, float shadowFadeFactor);
    void SetFreeze(float value);
    float freeze() const { return _freeze; }
    engine::AnimationState* idleState() const { return _idleState; }
    const std::vector<std::shared_ptr<engine::Material>>& materials() const { return _materials; }
    engine::Material* shadowMaterial() const { return _shadowMaterial.get(); }

private:
    float _shadowFadeFactor = 0.7f;
    float _characterFadeFactor = 0.6f;
    std::shared_ptr<engine::AnimationClip> _idleClip;
    float _freeze = 1.0f;
    bool _freezing = false;
    bool _defreezing = false;
    bool _wasFreezing = false;
    bool _wasDefreezing = false;
    engine::Ref<engine::Animation> _animation;
    engine::AnimationState* _idleState = nullptr;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    // Owned here, so it goes with the model.
    std::shared_ptr<engine::Material> _shadowMaterial;
    engine::Ref<AvatarEyeAnimation> _avatarEyeAnimation;
    engine::Color _overlayColor{1, 1, 1, 1};
};
