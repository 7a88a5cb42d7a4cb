#include "presentation/character/CharacterModel.h"
#include "presentation/menu/AvatarAnimations.h"
#include "presentation/menu/AvatarEyeAnimation.h"

void CharacterModel::InitializeMenuAnimations(CharacterAssetsBundle* bundle, int32_t outfitIndex) {
    CharacterRig* rig = _characterRig.get();
    _anim = engine::Ref<AvatarAnimations>(rig ? rig->GetAvatarAnimations() : nullptr);
    if (AvatarAnimations* idles = _anim.get()) idles->Initialize(bundle, outfitIndex);
    _animEye = engine::Ref<AvatarEyeAnimation>(bundle->gameObject()->GetComponentInChildren<AvatarEyeAnimation>(true));
    if (AvatarEyeAnimation* eyes = _animEye.get(); eyes && rig)
        eyes->Initialize(_focusPoint.get(), _headJoint.get(), rig->EyeSwitch(), rig->EyeFocusOrigin(),
                         rig->EyeFocusTarget(), rig->BlendShapeController(), _headModel.get(), bundle->EyeMaterialID);
}

AvatarAnimations* CharacterModel::IdleAnimations() const {
    return _anim.get();
}
AvatarEyeAnimation* CharacterModel::EyeAnimation() const {
    return _animEye.get();
}

void CharacterModel::StartIdleAnimations(ModelScreen modelScreen) {
    if (!_model) return;
    if (AvatarAnimations* idles = _anim.get()) idles->StartIdleAnimations();
    if (AvatarEyeAnimation* eyes = _animEye.get()) eyes->AnimateEyes(modelScreen);
}

void CharacterModel::StartIdlePopupAnimations() {
    if (!_model) return;
    if (AvatarAnimations* idles = _anim.get()) idles->StartIdlePopupAnimations();
    if (AvatarEyeAnimation* eyes = _animEye.get()) eyes->AnimateEyes(ModelScreen::Popup);
}

void CharacterModel::StartCustomAnimation(ModelScreen modelScreen, bool useUnscaledTime,
                                          std::vector<std::shared_ptr<engine::AnimationClip>> clips) {
    if (!_model) return;
    if (AvatarAnimations* idles = _anim.get()) idles->StartCustomAnimations(std::move(clips), useUnscaledTime);
    if (AvatarEyeAnimation* eyes = _animEye.get()) eyes->AnimateEyes(modelScreen);
}

void CharacterModel::StopIdleAnimations() {
    if (!_model) return;
    if (AvatarAnimations* idles = _anim.get()) idles->StopIdleAnimations();
    if (AvatarEyeAnimation* eyes = _animEye.get()) eyes->StopAnimatingEyes();
}

void CharacterModel::PauseIdleAnimations() {
    if (!_model) return;
    if (AvatarAnimations* idles = _anim.get()) idles->PauseIdleAnimations();
}

void CharacterModel::ResumeIdleAnimations() {
    if (!_model) return;
    if (AvatarAnimations* idles = _anim.get()) idles->ResumeIdleAnimations();
}

void CharacterModel::StartEyeAnimations(ModelScreen modelScreen) {
    if (!_model) return;
    if (AvatarEyeAnimation* eyes = _animEye.get()) eyes->AnimateEyes(modelScreen);
}

void CharacterModel::StopEyeAnimations() {
    if (!_model) return;
    if (AvatarEyeAnimation* eyes = _animEye.get()) eyes->StopAnimatingEyes();
}
