// The driver's clip sets: registering clip arrays on the runner's animation and
// filling the name lists for the initial and the running set.
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/character/CharacterCustomization.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/run/CharacterRendering.h"

#include "game/run/Game.h"

#include <algorithm>

namespace VARNOK::Orvane::Characters {

namespace {
// A null list excludes nothing, so callers can pass an optional list straight through. Names must
// match exactly.
bool Excluded(const std::vector<std::string>* excluded, const std::string& name) {
    return excluded && std::find(excluded->begin(), excluded->end(), name) != excluded->end();
}
} // namespace

// Keeps one entry per clip object, comparing pointers rather than names, so a clip shared by
// several lists is added to the animation once. The clip is recorded even when there is no
// animation yet, and later calls then return early. The animation therefore has to be in place
// before the clips are registered, or the record cleared first, as InitializeAnimations does.
void CharacterRendering::RegisterClip(const std::shared_ptr<engine::AnimationClip>& clip) {
    if (std::find(_addedAnimClipsNames.begin(), _addedAnimClipsNames.end(), clip) != _addedAnimClipsNames.end()) return;
    _addedAnimClipsNames.push_back(clip);
    if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.AddClip(clip, clip->name());
}

// Overwrites `names` from the front and counts the accepted clips, so existing strings keep their
// buffers where they fit. With three old names and the clips {x, null, y}, slots 0 and 1 become x
// and y, and the third is cut off. A clip listed twice gives two names but is registered once.
void CharacterRendering::InitializeClips(std::vector<std::string>& names, const ClipArray& clips,
                                         const std::vector<std::string>* excluded) {
    size_t count = 0;
    for (const auto& clip : clips) {
        // Empty slots are allowed in a clip array; this test must come before the name is read.
        if (!clip) continue;
        if (Excluded(excluded, clip->name())) continue;
        RegisterClip(clip);
        if (count < names.size())
            names[count] = clip->name();
        else
            names.push_back(clip->name());
        ++count;
    }
    // Drops names left from a longer previous set. If no clip was accepted, the list ends up
    // empty.
    names.resize(count);
}

void CharacterRendering::InitializeClips(const ClipArray& clips, const std::vector<std::string>* excluded) {
    for (const auto& clip : clips)
        if (clip && !Excluded(excluded, clip->name())) RegisterClip(clip);
}

// Fills every list from the default set, then layers the stumbles. The layering comes last because
// it looks states up by name, and they exist only once their clips are registered.
void CharacterRendering::InitializeAnimations() {
    // Without this, clips known from an earlier model would be skipped by RegisterClip and never
    // reach the new model's animation.
    _addedAnimClipsNames.clear();
    const AnimationClipLists& d = defaultAnimations;
    // Registered without a name list: the RUN list takes the default clips on the next line, while
    // the sneaker clips are ready for OnSwitchToRunning to choose.
    InitializeClips(SuperSneaksAnimations.run);
    InitializeClips(animations.RUN, d.run);
    InitializeClips(animations.INTRO_RUN, d.introRun);
    InitializeClips(animations.LAND, d.landing);
    // The three landing lists share one array, so this call and the next only copy names.
    InitializeClips(animations.BIG_LAND, d.landing);
    InitializeClips(animations.SMALL_LAND, d.landing);
    InitializeClips(animations.JUMP, d.jump);
    InitializeClips(animations.SMALL_JUMP, d.jump);
    InitializeClips(animations.HANGTIME, d.hangtime);
    InitializeClips(animations.DOUBLEJUMP, d.doubleJump);
    InitializeClips(animations.DOUBLEHANGTIME, d.doubleHangtime);
    InitializeClips(animations.ROLL, d.roll);
    InitializeClips(animations.DODGE_LEFT, d.dodgeLeft);
    InitializeClips(animations.DODGE_RIGHT, d.dodgeRight);
    InitializeClips(animations.TOP_MENU, d.topMenu);
    InitializeClips(animations.HIT_MID, d.hitMid);
    InitializeClips(animations.HIT_UPPER, d.hitUpper);
    InitializeClips(animations.HIT_LOWER, d.hitLower);
    InitializeClips(animations.HIT_MOVING, d.hitMoving);
    InitializeClips(animations.STUMBLE, d.stumble);
    InitializeClips(animations.STUMBLEDEATH, d.stumbleDeath);
    InitializeClips(animations.STUMBLE_MIX, d.stumbleMix);
    InitializeClips(animations.STUMBLE_LEFT_SIDE, d.stumbleLeftSide);
    InitializeClips(animations.STUMBLE_RIGHT_SIDE, d.stumbleRightSide);
    InitializeClips(animations.STUMBLE_LEFT_CORNER, d.stumbleLeftCorner);
    InitializeClips(animations.STUMBLE_RIGHT_CORNER, d.stumbleRightCorner);
    InitializeClips(animations.HOLDMAGNET, d.holdMagnet);
    RegisterPowerupClips();
    // The stumbles move the spine and what hangs below it, over the running legs.
    CharacterModel* model = GetCharacterModel();
    engine::Transform* spine = model ? model->SpineTransform() : nullptr;
    for (const char* name : kLayeredStumbleStates) {
        engine::AnimationState* state =
            _characterSafeAnimation.HasAnimation() ? _characterSafeAnimation.GetAnimationState(name) : nullptr;
        // A character whose clips lack one of these stumbles simply goes without it.
        if (!state) continue;
        state->AddMixingTransform(spine);
        state->SetLayer(2);
        state->SetWeight(1);
    }
}

// The flight's and the pogostick's clips join the animation with the model, not at
// their first use mid-run: a new clip state takes from the heap.
void CharacterRendering::RegisterPowerupClips() {
    // These calls keep no names, so the lists in `animations` still describe running.
    InitializeClips(jetpackAnimations.run);
    InitializeClips(jetpackAnimations.dodgeLeft);
    InitializeClips(jetpackAnimations.dodgeRight);
    InitializeClips(jetpackAnimations.turboHeadstart1);
    InitializeClips(jetpackAnimations.turboHeadstart2);
    InitializeClips(pogostickClips.run);
    InitializeClips(pogostickClips.dodgeLeft);
    InitializeClips(pogostickClips.dodgeRight);
    // A hangtime clip the outfit leaves out stays out, as at the pogostick's start.
    InitializeClips(pogostickClips.hangtime, PogostickExcludedClips());
}

// Walks from model to outfit and returns null at the first missing link, which the callers treat
// as no exclusions. The result points into the outfit's own data, so use it at once rather than
// storing it.
const std::vector<std::string>* CharacterRendering::PogostickExcludedClips() const {
    CharacterModel* model = GetCharacterModel();
    const CharacterRig* rig = model ? model->GetCharacterRig() : nullptr;
    const CharacterCustomization* customization = rig ? rig->GetCharacterCustomization() : nullptr;
    const OutfitInfo* outfit = customization ? customization->GetOutfitInfo() : nullptr;
    return outfit ? &outfit->ExcludedAnimationsNames : nullptr;
}

// Restores the lists for running. Stumble, intro and menu lists are left as InitializeAnimations
// filled them. Clips already registered are skipped, so this mostly copies names.
void CharacterRendering::OnSwitchToRunning() {
    const AnimationClipLists& d = defaultAnimations;
    const Game* game = Game::Instance();
    // Either source is enough to pick the sneaker run, and a missing game counts as no sneakers.
    const bool sneakers = SuperSneakersActive() || (game && game->HasSuperSneakers());
    InitializeClips(animations.RUN, sneakers ? SuperSneaksAnimations.run : d.run);
    InitializeClips(animations.LAND, d.landing);
    InitializeClips(animations.BIG_LAND, d.landing);
    InitializeClips(animations.SMALL_LAND, d.landing);
    InitializeClips(animations.SMALL_JUMP, d.jump);
    InitializeClips(animations.HIT_MID, d.hitMid);
    InitializeClips(animations.JUMP, d.jump);
    InitializeClips(animations.HANGTIME, d.hangtime);
    InitializeClips(animations.DOUBLEJUMP, d.doubleJump);
    InitializeClips(animations.DOUBLEHANGTIME, d.doubleHangtime);
    InitializeClips(animations.ROLL, d.roll);
    InitializeClips(animations.DODGE_LEFT, d.dodgeLeft);
    InitializeClips(animations.DODGE_RIGHT, d.dodgeRight);
    if (MountedHoverboardBundle()) ToggleCustomHoverboard(nullptr, {});
}

// Falls back to the default board clip when the board lacks the requested one. With no default set
// the result is an empty string, which callers must expect.
std::string CharacterRendering::GetHoverboardAnimationName(const std::string& animationName) const {
    if (HasHoverboardAnimation(animationName)) return animationName;
    return animations.DEFAULT_HOVERBOARD_ANIMATION.value_or(std::string());
}

// Answers false when the board has no animation, without querying its clips.
bool CharacterRendering::HasHoverboardAnimation(const std::string& animationToCheck) const {
    return _hoverboardSafeAnimation.HasAnimation() && _hoverboardSafeAnimation.HasAnimationClip(animationToCheck);
}

} // namespace VARNOK::Orvane::Characters
