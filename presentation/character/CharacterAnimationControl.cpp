/*
 * Chooses a run clip for the character model and plays it. Play looks up the outfit's high-score
 * clip name, matches it against the alternates and falls back to the default run clip. It stores
 * the choice, which Speed then uses to find the animation state to change, so Speed has no effect
 * before Play.
 */
#include "presentation/character/CharacterAnimationControl.h"

#include "engine/scene/GameObject.h"
#include "presentation/character/CharacterCustomization.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/character/CharacterRig.h"

namespace {

// A missing link anywhere between the model and its outfit gives an empty name, which Play takes
// as no outfit clip.
std::string HighscoreClipName(const engine::GameObject& control) {
    const CharacterModel* model = control.GetComponentInParent<CharacterModel>(true);
    const CharacterRig* rig = model ? model->GetCharacterRig() : nullptr;
    const CharacterCustomization* customization = rig ? rig->GetCharacterCustomization() : nullptr;
    const OutfitInfo* outfit = customization ? customization->GetOutfitInfo() : nullptr;
    return outfit ? outfit->HighscoreAnimationName.Value : std::string();
}

} // namespace

void CharacterAnimationControl::Play() {
    std::shared_ptr<engine::AnimationClip> clip = _runAnimation;
    if (const std::string name = HighscoreClipName(*gameObject()); !name.empty()) {
        for (const auto& alternate : _alternateRunAnimations)
            if (alternate && alternate->name() == name) {
                clip = alternate;
                break;
            }
    }
    if (!_animationComponent)
        _animationComponent =
            engine::Ref<engine::Animation>(gameObject()->GetComponentInChildren<engine::Animation>(true));
    engine::Animation* animation = _animationComponent.get();
    _currentAnimation = clip;
    if (!animation || !clip) return;
    // Added under its own name only when the component lacks it, so repeated calls do not add it
    // again.
    if (!animation->GetClip(clip->name())) animation->AddClip(clip, clip->name());
    animation->Play(clip->name());
}

void CharacterAnimationControl::Speed(float speed) {
    engine::Animation* animation = _animationComponent.get();
    if (!animation || !_currentAnimation) return;
    if (engine::AnimationState* state = animation->GetState(_currentAnimation->name())) state->SetSpeed(speed);
}
