/*
 * Binds a rig's parts by object name when the rig wakes, and then hands the idle player what it
 * needs from them. Renderers and bones go through the same scheme: a table pairs each configured
 * name with the reference it fills, and the switched-on parts under the rig are matched against
 * it. The getters return whatever that pass found, so a caller must expect null for a part that
 * was missing or switched off.
 */
#include "presentation/character/CharacterRig.h"

#include "engine/scene/GameObject.h"
#include "presentation/animation/AnimationEventBroadcaster.h"
#include "presentation/character/CharacterCustomization.h"
#include "presentation/menu/AvatarAnimations.h"

#include <utility>
#include <vector>

namespace {

// Whether the object and its parents up to the rig are switched on. The rig is set
// up when it is made, before the engine has marked its children active, so the
// children's own flags are what tell.
bool SwitchedOn(const engine::Component* part, const engine::Transform* rig) {
    // The climb tests the part itself, each parent and the rig's own object, so a switched-off rig
    // root rules out every part.
    for (const engine::Transform* t = part->transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
        if (t == rig) return true;
    }
    // Reached only when the climb runs out of parents without meeting the rig.
    return true;
}

template <class T>
std::vector<T*> SwitchedOnParts(const engine::Transform* rig) {
    // Asks for inactive parts as well, because the engine's active state is not settled yet, and
    // then filters by the objects' own flags. The order of the remaining parts is kept.
    std::vector<T*> parts = rig->gameObject()->GetComponentsInChildren<T>(true);
    std::erase_if(parts, [rig](const T* part) { return !SwitchedOn(part, rig); });
    return parts;
}

} // namespace

void CharacterRig::Awake() {
    // With several switched-on animations, the first one found is used.
    const std::vector<engine::Animation*> animations = SwitchedOnParts<engine::Animation>(transform());
    characterAnimation = engine::Ref<engine::Animation>(animations.empty() ? nullptr : animations.front());
    characterCustomization = engine::Ref<CharacterCustomization>(GetComponent<CharacterCustomization>());
    // The clips' events need a receiver on the animated object.
    if (engine::Animation* animation = characterAnimation.get();
        animation && !gameObject()->GetComponentInChildren<AnimationEventBroadcaster>(true))
        animation->gameObject()->AddComponent<AnimationEventBroadcaster>();
    // Both binds come before the idle player is wired below, which reads headModel and
    // blendShapeController; in the other order it would be given empty ones.
    BindRenderers();
    BindTransforms();
    if (auto* avatar = GetComponent<AvatarAnimations>()) {
        avatarAnimations = engine::Ref<AvatarAnimations>(avatar);
        avatar->SetTarget(characterAnimation.get());
        avatar->SetHead(headModel.get());
        avatar->SetBlendshapeController(blendShapeController.get());
    }
}

AvatarAnimations* CharacterRig::GetAvatarAnimations() const {
    return avatarAnimations.get();
}

CharacterCustomization* CharacterRig::GetCharacterCustomization() const {
    return characterCustomization.get();
}

engine::Transform* CharacterRig::AttachPoint(int32_t number) const {
    // Numbers start at 1 and the array at 0: 1 reads entry 0, 9 reads entry 8, and 0 or 10 gives
    // null.
    if (number < 1 || number > 9) return nullptr;
    return attachPoints[number - 1].get();
}

void CharacterRig::BindRenderers() {
    using Slot = std::pair<const std::string*, engine::Ref<engine::SkinnedMeshRenderer>*>;
    const Slot slots[] = {{&modelName, &model},
                          {&outfitModelName, &outfitModel},
                          {&headModelName, &headModel},
                          {&meshSuperSneakerName, &meshSuperSneaker},
                          {&doubleJumpersName, &doubleJumpers},
                          {&rocketSkatesName, &rocketSkates}};
    // Index in the table above where the footwear begins: entries 0 to 2 are body, outfit and
    // head, and 3 to 5 take the power-up material. Reordering the table means changing this too.
    constexpr size_t kFirstFootwear = 3;
    // Emptied first, so a name without a match ends as null and not as a part bound earlier.
    for (const Slot& slot : slots)
        slot.second->reset();
    for (engine::SkinnedMeshRenderer* renderer : SwitchedOnParts<engine::SkinnedMeshRenderer>(transform())) {
        for (size_t i = 0; i < std::size(slots); ++i) {
            if (renderer->gameObject()->name() != *slots[i].first) continue;
            *slots[i].second = engine::Ref<engine::SkinnedMeshRenderer>(renderer);
            if (i >= kFirstFootwear) renderer->SetSharedMaterials({powerupMaterial});
            break;
        }
    }
}

void CharacterRig::BindTransforms() {
    using Slot = std::pair<const std::string*, engine::Ref<engine::Transform>*>;
    // Table order matters when two configured names are equal: the earlier entry gets the object
    // and the later one stays empty.
    const Slot slots[] = {{&spineTransformName, &spineTransform},
                          {&rightShoulderTransformName, &rightShoulderTransform},
                          {&attachPoint1Name, &attachPoints[0]},
                          {&attachPoint2Name, &attachPoints[1]},
                          {&attachPoint3Name, &attachPoints[2]},
                          {&attachPoint4Name, &attachPoints[3]},
                          {&attachPoint5Name, &attachPoints[4]},
                          {&attachPoint6Name, &attachPoints[5]},
                          {&attachPoint7Name, &attachPoints[6]},
                          {&attachPoint8Name, &attachPoints[7]},
                          {&attachPoint9Name, &attachPoints[8]},
                          {&hipName, &hip},
                          {&leftFootName, &leftFoot},
                          {&rightFootName, &rightFoot},
                          {&headJointName, &headJoint},
                          {&rightHandName, &rightHand},
                          {&eyeFocusPointOriginName, &eyeFocusOrigin},
                          {&eyeFocusPointTargetName, &eyeFocusTarget},
                          {&eyeSwitchName, &eyeSwitch},
                          {&blendShapeControllerName, &blendShapeController}};
    for (const Slot& slot : slots)
        slot.second->reset();
    for (engine::Transform* bone : SwitchedOnParts<engine::Transform>(transform())) {
        for (const Slot& slot : slots) {
            if (bone->gameObject()->name() != *slot.first) continue;
            *slot.second = engine::Ref<engine::Transform>(bone);
            break;
        }
    }
}
