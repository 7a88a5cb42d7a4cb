// The driver's clip sets: registering clip arrays on the runner's animation and
// filling the name lists for the initial and the running set.
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/run/CharacterRendering.h"

#include "game/run/Game.h"

#include <algorithm>

namespace VARNOK::Orvane::Characters {

std::vector<std::string> CharacterRendering::InitializeClips(const ClipArray& clips,
                                                             const std::vector<std::string>* excluded) {
    std::vector<std::string> names;
    for (const auto& clip : clips) {
        if (!clip) continue;
        if (excluded && std::find(excluded->begin(), excluded->end(), clip->name()) != excluded->end()) continue;
        if (std::find(_addedAnimClipsNames.begin(), _addedAnimClipsNames.end(), clip) == _addedAnimClipsNames.end()) {
            _addedAnimClipsNames.push_back(clip);
            if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.AddClip(clip, clip->name());
        }
        names.push_back(clip->name());
    }
    return names;
}

void CharacterRendering::InitializeAnimations() {
    _addedAnimClipsNames.clear();
    const AnimationClipLists& d = defaultAnimations;
    InitializeClips(SuperSneaksAnimations.run);
    animations.RUN = InitializeClips(d.run);
    animations.INTRO_RUN = InitializeClips(d.introRun);
    animations.LAND = InitializeClips(d.landing);
    animations.BIG_LAND = InitializeClips(d.landing);
    animations.SMALL_LAND = InitializeClips(d.landing);
    animations.JUMP = InitializeClips(d.jump);
    animations.SMALL_JUMP = InitializeClips(d.jump);
    animations.HANGTIME = InitializeClips(d.hangtime);
    animations.DOUBLEJUMP = InitializeClips(d.doubleJump);
    animations.DOUBLEHANGTIME = InitializeClips(d.doubleHangtime);
    animations.ROLL = InitializeClips(d.roll);
    animations.DODGE_LEFT = InitializeClips(d.dodgeLeft);
    animations.DODGE_RIGHT = InitializeClips(d.dodgeRight);
    animations.TOP_MENU = InitializeClips(d.topMenu);
    animations.HIT_MID = InitializeClips(d.hitMid);
    animations.HIT_UPPER = InitializeClips(d.hitUpper);
    animations.HIT_LOWER = InitializeClips(d.hitLower);
    animations.HIT_MOVING = InitializeClips(d.hitMoving);
    animations.STUMBLE = InitializeClips(d.stumble);
    animations.STUMBLEDEATH = InitializeClips(d.stumbleDeath);
    animations.STUMBLE_MIX = InitializeClips(d.stumbleMix);
    animations.STUMBLE_LEFT_SIDE = InitializeClips(d.stumbleLeftSide);
    animations.STUMBLE_RIGHT_SIDE = InitializeClips(d.stumbleRightSide);
    animations.STUMBLE_LEFT_CORNER = InitializeClips(d.stumbleLeftCorner);
    animations.STUMBLE_RIGHT_CORNER = InitializeClips(d.stumbleRightCorner);
    animations.HOLDMAGNET = InitializeClips(d.holdMagnet);
    // The stumbles move the spine and what hangs below it, over the running legs.
    CharacterModel* model = GetCharacterModel();
    engine::Transform* spine = model ? model->SpineTransform() : nullptr;
    for (const char* name : kLayeredStumbleStates) {
        engine::AnimationState* state =
            _characterSafeAnimation.HasAnimation() ? _characterSafeAnimation.GetAnimationState(name) : nullptr;
        if (!state) continue;
        state->AddMixingTransform(spine);
        state->SetLayer(2);
        state->SetWeight(1);
    }
}

void CharacterRendering::OnSwitchToRunning() {
    const AnimationClipLists& d = defaultAnimations;
    const Game* game = Game::Instance();
    const bool sneakers = SuperSneakersActive() || (game && game->HasSuperSneakers());
    animations.RUN = InitializeClips(sneakers ? SuperSneaksAnimations.run : d.run);
    animations.LAND = InitializeClips(d.landing);
    animations.BIG_LAND = InitializeClips(d.landing);
    animations.SMALL_LAND = InitializeClips(d.landing);
    animations.SMALL_JUMP = InitializeClips(d.jump);
    animations.HIT_MID = InitializeClips(d.hitMid);
    animations.JUMP = InitializeClips(d.jump);
    animations.HANGTIME = InitializeClips(d.hangtime);
    animations.DOUBLEJUMP = InitializeClips(d.doubleJump);
    animations.DOUBLEHANGTIME = InitializeClips(d.doubleHangtime);
    animations.ROLL = InitializeClips(d.roll);
    animations.DODGE_LEFT = InitializeClips(d.dodgeLeft);
    animations.DODGE_RIGHT = InitializeClips(d.dodgeRight);
    if (_cachedHoverboardBundle) ToggleCustomHoverboard(nullptr, {});
}

std::string CharacterRendering::GetHoverboardAnimationName(const std::string& animationName) const {
    if (HasHoverboardAnimation(animationName)) return animationName;
    return animations.DEFAULT_HOVERBOARD_ANIMATION.value_or(std::string());
}

bool CharacterRendering::HasHoverboardAnimation(const std::string& animationToCheck) const {
    return _hoverboardSafeAnimation.HasAnimation() && _hoverboardSafeAnimation.HasAnimationClip(animationToCheck);
}

} // namespace VARNOK::Orvane::Characters
