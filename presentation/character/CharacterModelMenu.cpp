/*
 * Connects a built model to its idle player and eye animation and passes the menu screens' start,
 * stop, pause and resume calls on to them. The two come from different places: the idle player
 * belongs to the rig, while the eye animation is looked up under the given character bundle. Both
 * are held in m_built, and the start and stop methods are gated by m_built.model as the sign that
 * a model exists.
 */
#include "presentation/character/CharacterModel.h"
#include "presentation/menu/AvatarAnimations.h"
#include "presentation/menu/AvatarEyeAnimation.h"

// Needs a non-null bundle, and the rig, head joint and head renderer already in m_built, since
// their current values are handed to the eye animation here. A later change to them does not pass
// through this method unless it is called again.
void CharacterModel::InitializeMenuAnimations(CharacterAssetsBundle* bundle, int32_t outfitIndex) {
    CharacterRig* rig = m_built.characterRig.get();
    m_built.anim = engine::Ref<AvatarAnimations>(rig ? rig->GetAvatarAnimations() : nullptr);
    if (AvatarAnimations* idles = m_built.anim.get()) idles->Initialize(bundle, outfitIndex);
    // The true argument lets the search find an eye animation on a switched-off child too.
    m_built.animEye =
        engine::Ref<AvatarEyeAnimation>(bundle->gameObject()->GetComponentInChildren<AvatarEyeAnimation>(true));
    if (AvatarEyeAnimation* eyes = m_built.animEye.get(); eyes && rig)
        eyes->Initialize(_focusPoint.get(), m_built.headJoint.get(), rig->EyeSwitch(), rig->EyeFocusOrigin(),
                         rig->EyeFocusTarget(), rig->BlendShapeController(), m_built.headModel.get(),
                         bundle->EyeMaterialID);
}

AvatarAnimations* CharacterModel::IdleAnimations() const {
    return m_built.anim.get();
}
AvatarEyeAnimation* CharacterModel::EyeAnimation() const {
    return m_built.animEye.get();
}

void CharacterModel::StartIdleAnimations(ModelScreen modelScreen) {
    if (!m_built.model) return;
    if (AvatarAnimations* idles = m_built.anim.get()) idles->StartIdleAnimations();
    if (AvatarEyeAnimation* eyes = m_built.animEye.get()) eyes->AnimateEyes(modelScreen);
}

void CharacterModel::StartIdlePopupAnimations() {
    if (!m_built.model) return;
    if (AvatarAnimations* idles = m_built.anim.get()) idles->StartIdlePopupAnimations();
    if (AvatarEyeAnimation* eyes = m_built.animEye.get()) eyes->AnimateEyes(ModelScreen::Popup);
}

void CharacterModel::StartCustomAnimation(ModelScreen modelScreen, bool useUnscaledTime,
                                          std::vector<std::shared_ptr<engine::AnimationClip>> clips) {
    if (!m_built.model) return;
    // The clips are moved into the idle player, so the list is spent after this call.
    if (AvatarAnimations* idles = m_built.anim.get()) idles->StartCustomAnimations(std::move(clips), useUnscaledTime);
    if (AvatarEyeAnimation* eyes = m_built.animEye.get()) eyes->AnimateEyes(modelScreen);
}

void CharacterModel::StopIdleAnimations() {
    if (!m_built.model) return;
    if (AvatarAnimations* idles = m_built.anim.get()) idles->StopIdleAnimations();
    if (AvatarEyeAnimation* eyes = m_built.animEye.get()) eyes->StopAnimatingEyes();
}

// Pausing and resuming touch the idle player alone; eye movement is left as it was.
void CharacterModel::PauseIdleAnimations() {
    if (!m_built.model) return;
    if (AvatarAnimations* idles = m_built.anim.get()) idles->PauseIdleAnimations();
}

void CharacterModel::ResumeIdleAnimations() {
    if (!m_built.model) return;
    if (AvatarAnimations* idles = m_built.anim.get()) idles->ResumeIdleAnimations();
}

void CharacterModel::StartEyeAnimations(ModelScreen modelScreen) {
    if (!m_built.model) return;
    if (AvatarEyeAnimation* eyes = m_built.animEye.get()) eyes->AnimateEyes(modelScreen);
}

void CharacterModel::StopEyeAnimations() {
    if (!m_built.model) return;
    if (AvatarEyeAnimation* eyes = m_built.animEye.get()) eyes->StopAnimatingEyes();
}
