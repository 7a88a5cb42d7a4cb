#pragma once
#include "engine/animation/Animation.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Transform.h"
#include "presentation/character/CharacterCustomizationProp.h"

#include <cstdint>
#include <string>

class CharacterRig;

// Each outfit prop moves itself onto its bone of the rig with a fixed pose when the
// outfit customization initialises it; a few then run a small timed show that waits
// for the character's matching clip.

// Where a prop goes and how it sits there.
struct PropPlacement {
    engine::Transform* bone = nullptr; // none: the parent stays
    engine::Vector3 localPosition;
    engine::Quaternion localRotation = engine::Quaternion::identity();
    engine::Vector3 localScale{1, 1, 1};
};

// Re-parents keeping the world pose, then sets the local pose.
void PlaceProp(engine::Transform* prop, const PropPlacement& placement);

class Spraycan : public CharacterCustomizationProp {
public:
    void Initialize(CharacterRig* characterRig, bool alternateSetup) override;
};

class StickHorse : public CharacterCustomizationProp {
public:
    void Initialize(CharacterRig* characterRig, bool alternateSetup) override;
};

class Snowball : public CharacterCustomizationProp {
public:
    void Initialize(CharacterRig* characterRig, bool alternateSetup) override;
};

class SoccerBall : public CharacterCustomizationProp {
public:
    void Initialize(CharacterRig* characterRig, bool alternateSetup) override;
};

class FacebookBuilding : public CharacterCustomizationProp {
public:
    void Initialize(CharacterRig* characterRig, bool alternateSetup) override;
};

class SpecialAssetAttachment : public CharacterCustomizationProp {
public:
    enum class AttachmentPoint : int32_t {
        LeftHand = 0,
        RightHand = 1,
        Head = 2,
        AttachmentPoint1 = 3,
        AttachmentPoint2 = 4,
        AttachmentPoint3 = 5,
        AttachmentPoint4 = 6,
        AttachmentPoint5 = 7,
        AttachmentPoint6 = 8,
        AttachmentPoint7 = 9,
        AttachmentPoint8 = 10,
        AttachmentPoint9 = 11,
    };
    AttachmentPoint attachmentPoint = AttachmentPoint::LeftHand;

    // The rig's bone for a point; the rig has no left-hand bone, so that is the left foot.
    static engine::Transform* BoneFor(const CharacterRig& rig, AttachmentPoint point);
    void Initialize(CharacterRig* characterRig, bool alternateSetup) override;
};

class MagicCards : public CharacterCustomizationProp {
public:
    engine::Ref<engine::Renderer> _card1, _card2, _card3, _card4;
    std::string _requiredAnimationName;

    void Initialize(CharacterRig* characterRig, bool alternateSetup) override;

private:
    engine::Routine Show();
    void SetCards(bool first, bool second);
    engine::Ref<CharacterRig> _characterRig;
};

class FanFoldOut : public CharacterCustomizationProp {
public:
    float _flipTime = 0.2f;
    engine::Ref<engine::Renderer> _foldIn, _foldOut;
    std::string _requiredAnimationName;

    void Initialize(CharacterRig* characterRig, bool alternateSetup) override;

private:
    engine::Routine Show();
    void FoldOut();
    engine::Ref<CharacterRig> _characterRig;
};

class BubbleEvent : public CharacterCustomizationProp {
public:
    float randomMin = 2.0f;
    float randomMax = 5.0f;

    void Initialize(CharacterRig* characterRig, bool alternateSetup) override;

private:
    engine::Routine Bubbles();
    engine::Ref<engine::Animation> _animation;
};
