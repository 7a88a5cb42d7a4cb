#pragma once
#include "engine/loop/Event.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

class AvatarAnimations;
class RunnerAnimPlayer;

// Bobs up and down and turns slowly about its own up axis.
class BouncerRotater : public engine::Behaviour {
public:
    float yRotateSpeed = 0.1f;
    float yBounceAmp = 0.1f;
    float yBounceSpeed = 0.1f;
    float timeOffset = 0;

    void Awake() override;
    void Update() override;

private:
    engine::Vector3 initialTransform;
};

// Gives a prop's own blend shapes the facial values of the character it sits on.
class PropBlendShapeController : public engine::Behaviour {
public:
    struct BlendShapeLink {
        int32_t BlendShapeIndex = 0;
        int32_t BlendShapeControllerIndex = 0;
    };
    std::vector<BlendShapeLink> _blendShapeLinks;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::SkinnedMeshRenderer> _renderer;
    engine::Ref<AvatarAnimations> _avatarAnimations;
};

// Lets the spray-paint sound of the menu idles play only on the front screen: on
// each screen change it sets the switch of the first runner sound player loaded
// when it started. It follows the UI's screen changes for as long as it lives.
class SprayDetectionAwaker : public engine::Behaviour {
public:
    static constexpr const char* kFrontScreen = "FrontScreen";

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<RunnerAnimPlayer> _player;
    engine::Connection _screenChanged;
};

// Where a preview model sits.
struct ModelPositionData {
    engine::Vector3 Position{0, 0, 0};
    engine::Vector3 Rotation{0, 0, 0};
    engine::Vector3 Scale{1, 1, 1};
};

// Carries the placement of a store or offer preview model.
class ModelTrigger : public engine::Behaviour {
public:
    ModelPositionData modelPosition;
};
