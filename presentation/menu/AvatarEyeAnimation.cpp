/*
 * Blinks a menu character's lids and steers its pupils by shifting the eye texture. Initialize
 * wires the bones and mesh and comes first; AnimateEyes then places the focus marker for a screen
 * and switches stepping on. Update runs the blink before the gaze, and the two share the blink
 * times: picking up or letting go of the marker rewrites them through ForceBlink. A clip that
 * raises the eye-switch bone supplies the lid weight and gaze direction itself.
 */
#include "presentation/menu/AvatarEyeAnimation.h"

#include "engine/loop/Time.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "game/curves/pTween.h"
#include "presentation/menu/AvatarAnimations.h"
#include "presentation/menu/MenuRandom.h"

#include <algorithm>
#include <cmath>

using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;

void AvatarEyeAnimation::Initialize(engine::GameObject* eyeFocus, engine::Transform* headJoint,
                                    engine::Transform* eyeSwitch, engine::Transform* eyeFocusOrigin,
                                    engine::Transform* eyeFocusTarget, engine::Transform* blendshapeController,
                                    engine::SkinnedMeshRenderer* headMesh, int32_t eyeMaterialID) {
    _headMesh = engine::Ref<engine::SkinnedMeshRenderer>(headMesh);
    _eyeSwitch = engine::Ref<engine::Transform>(eyeSwitch);
    _eyeFocusOrigin = engine::Ref<engine::Transform>(eyeFocusOrigin);
    _eyeFocusTarget = engine::Ref<engine::Transform>(eyeFocusTarget);
    _blendshapeController = engine::Ref<engine::Transform>(blendshapeController);
    _eyeMaterialID = eyeMaterialID;
    // Height 0 is below the 0.5 threshold, so the blink timer and the marker are in control until
    // a clip raises the bone.
    if (eyeSwitch) eyeSwitch->SetLocalPosition(engine::Vector3{});
    currentHorizontalLimit = shiftEyeHorizontalLimit;
    currentVerticalLimit = shiftEyeVerticalLimit;
    ScheduleBlink(engine::Time::time());
    if (testTargetPoint) {
        targetPosition = testTargetPoint;
    } else {
        targetPosition = engine::Ref<engine::GameObject>(eyeFocus);
        headboneTransform = engine::Ref<engine::Transform>(headJoint);
    }
    if (eyeFocus)
        HierarchyUtility::ReparentByHierarchyPathType(eyeFocus->transform(), HierarchyPathType::Dynamic, false);
}

std::optional<engine::Vector3> AvatarEyeAnimation::FocusPointFor(ModelScreen modelScreen) const {
    switch (modelScreen) {
    case ModelScreen::Character:
    case ModelScreen::CelebrationCharacterUnlock:
    case ModelScreen::CelebrationWeeklyChallengeCharacterUnlock:
    case ModelScreen::WeeklyChallengeRewardScreen:
        return characterMenuFocusPointOffset;
    case ModelScreen::Popup:
        return popupMenuFocusPointOffset;
    case ModelScreen::Boards:
    case ModelScreen::CelebrationBoardUnlock:
    case ModelScreen::LimitedBoardPopup:
        return boardMenuFocusPointOffset;
    case ModelScreen::DuelResultPopup:
        return duelsScreenFocusPointOffset;
    case ModelScreen::CelebrationZurEra:
        return zureraFocusPointOffset;
    default:
        return std::nullopt;
    }
}

void AvatarEyeAnimation::AnimateEyes(ModelScreen modelScreen) {
    animate = true;
    const std::optional<engine::Vector3> spot = FocusPointFor(modelScreen);
    engine::GameObject* marker = targetPosition.get();
    if (!spot || !marker) return;
    engine::Transform* t = marker->transform();
    // The duel spot is relative to the duel root, the others are world positions. Without a root
    // the marker and its home stay as they were, though animate is already on.
    if (modelScreen == ModelScreen::DuelResultPopup) {
        engine::GameObject* root = duelRoot.get();
        if (!root) return;
        t->SetParent(root->transform());
        t->SetLocalPosition(*spot);
    } else {
        HierarchyUtility::ReparentByHierarchyPathType(t, HierarchyPathType::Root, false);
        t->SetPosition(*spot);
    }
    // Read after parenting and placing, because JumpMarker offsets from it in the local space of
    // the current parent.
    home = t->localPosition();
}

// Root and offset are stored first because AnimateEyes reads both; the offset overwrites the
// authored one for later calls too.
void AvatarEyeAnimation::DuelsScreenAnimateEyes(engine::GameObject* root, engine::Vector3 offset) {
    duelRoot = engine::Ref<engine::GameObject>(root);
    duelsScreenFocusPointOffset = offset;
    AnimateEyes(ModelScreen::DuelResultPopup);
}

// BlinkStep does nothing after this, so a blink caught midway would leave the lids shut if they
// were not opened here.
void AvatarEyeAnimation::StopAnimatingEyes() {
    animate = false;
    SetLids(0);
}

// Starts the blink window now: at time 10 with a blinkTime of 0.15 it lasts until 10.15. When
// GazeStep calls this, BlinkStep has already run, so the lids close in the next Update.
void AvatarEyeAnimation::ForceBlink() {
    blinkWaitEndTime = engine::Time::time();
    blinkEndTime = blinkWaitEndTime + blinkTime;
}

bool AvatarEyeAnimation::IsEyeControlledByAnimation() const {
    const engine::Transform* eyeSwitch = _eyeSwitch.get();
    return eyeSwitch && eyeSwitch->localPosition().y > 0.5f;
}

void AvatarEyeAnimation::ScheduleBlink(float now) {
    blinkWaitEndTime = now + MenuRandom::Range(blinkWaitTimeMin, blinkWaitTimeMax);
    blinkEndTime = blinkWaitEndTime + blinkTime;
}

bool AvatarEyeAnimation::HasMesh() const {
    const engine::SkinnedMeshRenderer* head = _headMesh.get();
    return head && head->sharedMesh();
}

void AvatarEyeAnimation::SetLids(float weight) {
    if (HasMesh() && _headMesh->sharedMesh()->blendShapeCount() > 0) _headMesh->SetBlendShapeWeight(0, weight);
}

void AvatarEyeAnimation::Update() {
    if (!animate) return;
    BlinkStep();
    if (_eyeSwitch && HasMesh()) GazeStep();
}

void AvatarEyeAnimation::BlinkStep() {
    if (!_eyeSwitch || !HasMesh()) return;
    // The schedule is left alone while a clip holds the lids. If a whole blink window passes
    // meanwhile, the first free step lands in the last branch below, which opens the lids and
    // draws a new time.
    if (IsEyeControlledByAnimation()) {
        if (const engine::Transform* controller = _blendshapeController.get())
            SetLids(AvatarAnimations::NormalizeBlendShape(controller->localPosition().x) * 100.0f);
        return;
    }
    const float now = engine::Time::time();
    // A maximum below the minimum turns off timed and forced blinks alike.
    if (blinkWaitTimeMax < blinkWaitTimeMin || now < blinkWaitEndTime) return;
    if (now < blinkEndTime) {
        if (_headMesh->sharedMesh()->blendShapeCount() > 0 && _headMesh->GetBlendShapeWeight(0) < 1.0f) SetLids(100);
    } else {
        SetLids(0);
        ScheduleBlink(now);
    }
}

void AvatarEyeAnimation::GazeStep() {
    const bool clipControl = IsEyeControlledByAnimation();
    engine::Transform* head = headboneTransform.get();
    engine::GameObject* marker = targetPosition.get();
    // useFocuPoint still holds the previous step's result here, so the marker makes no new jumps
    // while the gaze is let go.
    if (useFocuPoint && !clipControl && marker) {
        const float now = engine::Time::time();
        if (now > endTimeToShift) {
            JumpMarker();
            endTimeToShift = now + MenuRandom::Range(timeBetweenFocusShiftMin, timeBetweenFocusShiftMax);
        }
    }
    engine::Vector3 direction;
    if (clipControl) {
        if (!_eyeFocusOrigin || !_eyeFocusTarget) return;
        direction = _eyeFocusOrigin->position() - _eyeFocusTarget->position();
    } else {
        if (!head || !marker) return;
        direction = head->position() - marker->transform()->position();
    }
    lookToCamera = direction.normalized();
    const engine::Vector3 local = head ? head->InverseTransformDirection(lookToCamera) : lookToCamera;
    // Angles in radians. The direction runs from the target back to the head, so a target straight
    // along the head's negative z gives 0; a local direction along (1, 0, 1) gives 0.785
    // horizontally, beyond the default limit of 0.5.
    const float horizontal = std::atan2(local.x, local.z);
    const float vertical = std::atan2(local.y, local.z);
    offsetVector = {horizontal, vertical};
    // Clip control skips this test, so useFocuPoint keeps its value and the clamp in Follow does
    // the limiting.
    if (!clipControl) {
        const bool within =
            std::fabs(horizontal) <= currentHorizontalLimit && std::fabs(vertical) <= currentVerticalLimit;
        useFocuPoint = within;
    }
    if (useFocuPoint)
        Follow(horizontal, vertical);
    else if (shiftToFocusBlink)
        LetGo();
}

// Picking up the marker restores the full limits. With the defaults, LetGo leaves 0.4, so an angle
// of 0.45 is not picked up, but a gaze already following is kept up to 0.5; the gap stops flicker
// at the edge.
void AvatarEyeAnimation::Follow(float horizontal, float vertical) {
    if (!shiftToFocusBlink) {
        currentHorizontalLimit = shiftEyeHorizontalLimit;
        currentVerticalLimit = shiftEyeVerticalLimit;
        ForceBlink();
        shiftToFocusBlink = true;
    }
    // With the default multiplier of 0.1, an angle of 0.3 becomes a texture offset of 0.03.
    offsetVector = {std::clamp(horizontal, -currentHorizontalLimit, currentHorizontalLimit) *
                        shiftEyeHorizontalMultiplier,
                    std::clamp(vertical, -currentVerticalLimit, currentVerticalLimit) * shiftEyeVerticalMultiplier};
    WriteEyeOffset();
}

void AvatarEyeAnimation::LetGo() {
    offsetVector = {0, 0};
    WriteEyeOffset();
    currentHorizontalLimit = shiftEyeHorizontalLimit - 0.1f;
    currentVerticalLimit = shiftEyeVerticalLimit - 0.1f;
    ForceBlink();
    shiftToFocusBlink = false;
}

void AvatarEyeAnimation::WriteEyeOffset() {
    if (!HasMesh() || _headMesh->sharedMesh()->subMeshCount() < 2) return;
    const auto& materials = _headMesh->materials();
    if (_eyeMaterialID < 0 || static_cast<size_t>(_eyeMaterialID) >= materials.size()) return;
    if (const auto& material = materials[static_cast<size_t>(_eyeMaterialID)])
        material->SetTextureOffset(kEyeTexture, offsetVector);
}

// Needs a live targetPosition, which GazeStep has checked. The new spot is drawn around home and
// not around the current place, so jumps do not add up to a drift.
void AvatarEyeAnimation::JumpMarker() {
    engine::Transform* marker = targetPosition->transform();
    const engine::Vector3 from = marker->position();
    marker->SetLocalPosition(home + engine::Vector3{MenuRandom::Range(-maxLookOffset.x, maxLookOffset.x),
                                                    MenuRandom::Range(-maxLookOffset.y, maxLookOffset.y), 0});
    // The marker was moved just to read the new world position; it goes back so that the glide
    // starts where it stood.
    const engine::Vector3 to = marker->position();
    marker->SetPosition(from);
    // The tween may outlast the marker, so it holds a Ref and checks it on each call.
    engine::Ref<engine::Transform> glided(marker);
    StartCoroutine(pTween::To(timeToMoveFocus, [glided, from, to](float p) {
        if (engine::Transform* t = glided.get()) t->SetPosition(engine::Vector3::LerpUnclamped(from, to, p));
    }));
}
