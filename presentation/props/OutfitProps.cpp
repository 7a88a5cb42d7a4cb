/*
 * Attaches outfit props to bones of a character rig and runs the timed shows some of them have.
 * The Initialize methods choose a bone and go through PlaceProp, directly or by way of PlaceOn.
 * MagicCards and FanFoldOut then start a routine that polls RigPlays until the character's clip
 * runs, unless the alternate setup asks for a fixed look; BubbleEvent repeats its animation
 * without waiting for the character.
 */
#include "presentation/props/OutfitProps.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "presentation/character/CharacterRig.h"

void PlaceProp(engine::Transform* prop, const PropPlacement& placement) {
    // The parent has to change first, because the local values below are relative to it.
    if (placement.bone) prop->SetParent(placement.bone, true);
    prop->SetLocalPosition(placement.localPosition);
    prop->SetLocalRotation(placement.localRotation);
    prop->SetLocalScale(placement.localScale);
}

namespace {

void PlaceOn(engine::Behaviour& prop, engine::Transform* bone) {
    PropPlacement placement;
    placement.bone = bone;
    PlaceProp(prop.transform(), placement);
}

// A missing rig or animation counts as not playing, so the routines that poll this simply keep
// waiting.
bool RigPlays(const engine::Ref<CharacterRig>& rig, const std::string& clip) {
    const CharacterRig* r = rig.get();
    const engine::Animation* animation = r ? r->CharacterAnimation() : nullptr;
    return animation && animation->IsPlaying(clip);
}

void Show(const engine::Ref<engine::Renderer>& renderer, bool visible) {
    if (engine::Renderer* r = renderer.get()) r->SetEnabled(visible);
}

} // namespace

void Spraycan::Initialize(CharacterRig* characterRig, bool) {
    PlaceOn(*this, characterRig->RightHand());
}
void StickHorse::Initialize(CharacterRig* characterRig, bool) {
    PlaceOn(*this, characterRig->AttachPoint1());
}
void Snowball::Initialize(CharacterRig* characterRig, bool) {
    PlaceOn(*this, characterRig->AttachPoint1());
}
void SoccerBall::Initialize(CharacterRig* characterRig, bool) {
    PlaceOn(*this, characterRig->AttachPoint1());
}
void FacebookBuilding::Initialize(CharacterRig* characterRig, bool) {
    PlaceOn(*this, characterRig->AttachPoint1());
}

engine::Transform* SpecialAssetAttachment::BoneFor(const CharacterRig& rig, AttachmentPoint point) {
    switch (point) {
    case AttachmentPoint::LeftHand:
        return rig.LeftFoot();
    case AttachmentPoint::RightHand:
        return rig.RightHand();
    case AttachmentPoint::Head:
        return rig.HeadJoint();
    default:
        break;
    }
    // Maps the numbered points to 1 through 9: AttachmentPoint3 has value 5, and 5 - 3 + 1 = 3. A
    // value outside the enum gives null, and PlaceProp then keeps the prop's present parent.
    const int32_t number = static_cast<int32_t>(point) - static_cast<int32_t>(AttachmentPoint::AttachmentPoint1) + 1;
    return number >= 1 && number <= 9 ? rig.AttachPoint(number) : nullptr;
}

void SpecialAssetAttachment::Initialize(CharacterRig* characterRig, bool) {
    // The prop keeps the world rotation it had, taken as its local rotation on the bone.
    const engine::Quaternion rotation = transform()->rotation();
    PlaceProp(transform(), {BoneFor(*characterRig, attachmentPoint), {}, rotation, {1, 1, 1}});
}

void MagicCards::Initialize(CharacterRig* characterRig, bool alternateSetup) {
    // Stored before Show starts, since that routine polls the rig through this reference.
    _characterRig = engine::Ref<CharacterRig>(characterRig);
    PlaceOn(*this, characterRig->AttachPoint1());
    if (alternateSetup)
        SetCards(false, false);
    else
        StartCoroutine(Show());
}

// Cards 1 and 4 form the first pair, 2 and 3 the second. The leading :: reaches the file's helper,
// which the member routine Show would otherwise hide.
void MagicCards::SetCards(bool first, bool second) {
    ::Show(_card1, first);
    ::Show(_card4, first);
    ::Show(_card2, second);
    ::Show(_card3, second);
}

// Counted from the moment the clip is seen playing, the first pair shows from 1.32 to 2.28 seconds
// and the second from 2.68 to 3.96. It runs once and leaves the cards hidden.
engine::Routine MagicCards::Show() {
    SetCards(false, false);
    while (!RigPlays(_characterRig, _requiredAnimationName))
        co_yield {};
    co_yield engine::WaitForSeconds{1.32f};
    SetCards(true, false);
    co_yield engine::WaitForSeconds{0.96f};
    SetCards(false, false);
    co_yield engine::WaitForSeconds{0.4f};
    SetCards(false, true);
    co_yield engine::WaitForSeconds{1.28f};
    SetCards(false, false);
}

void FanFoldOut::Initialize(CharacterRig* characterRig, bool alternateSetup) {
    _characterRig = engine::Ref<CharacterRig>(characterRig);
    PlaceOn(*this, characterRig->RightHand());
    if (alternateSetup)
        FoldOut();
    else
        StartCoroutine(Show());
}

void FanFoldOut::FoldOut() {
    ::Show(_foldIn, false);
    ::Show(_foldOut, true);
}

// Waits for the clip, then _flipTime more, 0.2 seconds by default, before swapping the folded
// renderer for the open one.
engine::Routine FanFoldOut::Show() {
    while (!RigPlays(_characterRig, _requiredAnimationName))
        co_yield {};
    co_yield engine::WaitForSeconds{_flipTime};
    FoldOut();
}

void BubbleEvent::Initialize(CharacterRig* characterRig, bool) {
    PlaceProp(
        transform(),
        {characterRig->HeadJoint(), {0, 0.12f, -1.35f}, engine::Quaternion::Euler({-3.44f, -180.0f, 0}), {1, 1, 1}});
    _animation = engine::Ref<engine::Animation>(gameObject()->GetComponent<engine::Animation>());
    StartCoroutine(Bubbles());
}

// Draws a new pause before each play, 2 to 5 seconds by default, so the rhythm stays irregular.
// The loop has no end of its own.
engine::Routine BubbleEvent::Bubbles() {
    for (;;) {
        co_yield engine::WaitForSeconds{engine::Random::Range(randomMin, randomMax)};
        if (engine::Animation* animation = _animation.get()) animation->Play();
    }
}
