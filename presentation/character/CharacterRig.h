#pragma once
#include "engine/animation/Animation.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>

class AvatarAnimations;
class CharacterCustomization;

// Sits on the root of every character rig template and names its parts: when the
// rig is created it finds the skinned renderers and bones by configured object
// names (the first configured name that matches an object wins; a later object of
// the same name replaces an earlier one) and gives the power-up footwear their
// material. A name that matches nothing leaves its part empty.
class CharacterRig : public engine::Behaviour {
public:
    // Object names, as authored with the rig.
    std::string modelName;
    std::string outfitModelName;
    std::string headModelName;
    std::string meshSuperSneakerName;
    std::string doubleJumpersName;
    std::string rocketSkatesName;
    std::string spineTransformName;
    std::string rightShoulderTransformName;
    std::string attachPoint1Name;
    std::string attachPoint2Name;
    std::string attachPoint3Name;
    std::string attachPoint4Name;
    std::string attachPoint5Name;
    std::string attachPoint6Name;
    std::string attachPoint7Name;
    std::string attachPoint8Name;
    std::string attachPoint9Name;
    std::string hipName;
    std::string leftFootName;
    std::string rightFootName;
    std::string headJointName;
    std::string rightHandName;
    std::string eyeFocusPointOriginName;
    std::string eyeFocusPointTargetName;
    std::string eyeSwitchName;
    std::string blendShapeControllerName;
    std::shared_ptr<engine::TexturedMaterial> powerupMaterial;

    void Awake() override;

    engine::Animation* CharacterAnimation() const { return characterAnimation.get(); }
    CharacterCustomization* GetCharacterCustomization() const;
    // The rig's own idle player, wired to its animation, head and blend-shape bone.
    AvatarAnimations* GetAvatarAnimations() const;
    engine::SkinnedMeshRenderer* Model() const { return model.get(); }
    engine::SkinnedMeshRenderer* OutfitModel() const { return outfitModel.get(); }
    engine::SkinnedMeshRenderer* HeadModel() const { return headModel.get(); }
    engine::SkinnedMeshRenderer* MeshSuperSneaker() const { return meshSuperSneaker.get(); }
    engine::SkinnedMeshRenderer* DoubleJumpers() const { return doubleJumpers.get(); }
    engine::SkinnedMeshRenderer* RocketSkates() const { return rocketSkates.get(); }
    engine::Transform* SpineTransform() const { return spineTransform.get(); }
    engine::Transform* ShoulderTransform() const { return rightShoulderTransform.get(); }
    // 1 to 9; attach point 1 is the board mount.
    engine::Transform* AttachPoint(int32_t number) const;
    engine::Transform* AttachPoint1() const { return AttachPoint(1); }
    engine::Transform* Hip() const { return hip.get(); }
    engine::Transform* LeftFoot() const { return leftFoot.get(); }
    engine::Transform* RightFoot() const { return rightFoot.get(); }
    engine::Transform* HeadJoint() const { return headJoint.get(); }
    engine::Transform* RightHand() const { return rightHand.get(); }
    engine::Transform* EyeFocusTarget() const { return eyeFocusTarget.get(); }
    engine::Transform* EyeFocusOrigin() const { return eyeFocusOrigin.get(); }
    engine::Transform* EyeSwitch() const { return eyeSwitch.get(); }
    engine::Transform* BlendShapeController() const { return blendShapeController.get(); }

private:
    void BindRenderers();
    void BindTransforms();

    engine::Ref<engine::Animation> characterAnimation;
    engine::Ref<CharacterCustomization> characterCustomization;
    engine::Ref<AvatarAnimations> avatarAnimations;
    engine::Ref<engine::SkinnedMeshRenderer> model;
    engine::Ref<engine::SkinnedMeshRenderer> outfitModel;
    engine::Ref<engine::SkinnedMeshRenderer> headModel;
    engine::Ref<engine::SkinnedMeshRenderer> meshSuperSneaker;
    engine::Ref<engine::SkinnedMeshRenderer> doubleJumpers;
    engine::Ref<engine::SkinnedMeshRenderer> rocketSkates;
    engine::Ref<engine::Transform> spineTransform;
    engine::Ref<engine::Transform> rightShoulderTransform;
    engine::Ref<engine::Transform> attachPoints[9];
    engine::Ref<engine::Transform> hip;
    engine::Ref<engine::Transform> leftFoot;
    engine::Ref<engine::Transform> rightFoot;
    engine::Ref<engine::Transform> headJoint;
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> eyeFocusTarget;
    engine::Ref<engine::Transform> eyeFocusOrigin;
    engine::Ref<engine::Transform> eyeSwitch;
    engine::Ref<engine::Transform> blendShapeController;
};
