#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/menu/ModelScreen.h"

#include <cstdint>
#include <optional>

// Keeps a menu character's eyes alive: blend shape 0 of the head closes the lids at
// random intervals, and the eye texture's offset turns the pupils toward a focus
// marker that hovers in front of the model and jumps about. When a clip raises the
// eye-switch bone, lids and gaze follow the clip's bones instead. Following and
// letting go use limits 0.1 radian apart, and each change is hidden by a blink.
class AvatarEyeAnimation : public engine::Behaviour {
public:
    static constexpr const char* kEyeTexture = "_MainTex";

    // Authored with the model asset bundle.
    float blinkTime = 0.15f;
    float blinkWaitTimeMax = 5.7f;
    float blinkWaitTimeMin = 0.4f;
    float shiftEyeHorizontalLimit = 0.5f;
    float shiftEyeVerticalLimit = 0.5f;
    float shiftEyeHorizontalMultiplier = 0.1f;
    float shiftEyeVerticalMultiplier = 0.1f;
    engine::Ref<engine::Transform> headboneTransform;
    engine::Ref<engine::GameObject> testTargetPoint;
    engine::Vector2 maxLookOffset{25, 20};
    engine::Ref<engine::GameObject> targetPosition;
    engine::Vector3 popupMenuFocusPointOffset{-40, -80, -200};
    engine::Vector3 characterMenuFocusPointOffset{40, -65, -200};
    engine::Vector3 boardMenuFocusPointOffset{40, -90, -200};
    engine::Vector3 duelsScreenFocusPointOffset{10, -80, -200};
    float timeToMoveFocus = 0.04f;
    float timeBetweenFocusShiftMax = 1.0f;
    float timeBetweenFocusShiftMin = 0.1f;
    bool animate = false;

    static constexpr engine::Vector3 zureraFocusPointOffset{-20, -80, -200};

    void Initialize(engine::GameObject* eyeFocus, engine::Transform* headJoint, engine::Transform* eyeSwitch,
                    engine::Transform* eyeFocusOrigin, engine::Transform* eyeFocusTarget,
                    engine::Transform* blendshapeController, engine::SkinnedMeshRenderer* headMesh,
                    int32_t eyeMaterialID);
    void AnimateEyes(ModelScreen modelScreen);
    void StopAnimatingEyes();
    void DuelsScreenAnimateEyes(engine::GameObject* root, engine::Vector3 offset);
    void ForceBlink();
    bool IsEyeControlledByAnimation() const;

    void Update() override;

    // The marker's spot for a screen; none where the marker stays put.
    std::optional<engine::Vector3> FocusPointFor(ModelScreen modelScreen) const;

    // State, for the menus and tests.
    bool following() const { return shiftToFocusBlink; }
    bool useFocusPoint() const { return useFocuPoint; }
    float horizontalLimit() const { return currentHorizontalLimit; }
    float verticalLimit() const { return currentVerticalLimit; }
    float blinkStart() const { return blinkWaitEndTime; }
    float blinkEnd() const { return blinkEndTime; }
    engine::Vector2 offset() const { return offsetVector; }
    engine::Vector3 homePosition() const { return home; }

private:
    void BlinkStep();
    void GazeStep();
    void Follow(float horizontal, float vertical);
    void LetGo();
    void JumpMarker();
    void ScheduleBlink(float now);
    void SetLids(float weight);
    bool HasMesh() const;
    void WriteEyeOffset();

    engine::Ref<engine::SkinnedMeshRenderer> _headMesh;
    engine::Ref<engine::Transform> _eyeFocusOrigin;
    engine::Ref<engine::Transform> _eyeFocusTarget;
    engine::Ref<engine::Transform> _eyeSwitch;
    engine::Ref<engine::Transform> _blendshapeController;
    engine::Ref<engine::GameObject> duelRoot;
    float blinkWaitEndTime = 0;
    float blinkEndTime = 0;
    float currentHorizontalLimit = 0.5f;
    float currentVerticalLimit = 0.5f;
    engine::Vector3 home;
    engine::Vector3 lookToCamera;
    engine::Vector2 offsetVector;
    float endTimeToShift = 0;
    bool useFocuPoint = true;
    bool shiftToFocusBlink = false;
    int32_t _eyeMaterialID = 0;
};
