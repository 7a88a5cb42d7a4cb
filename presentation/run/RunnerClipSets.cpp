/*
 * Turns the scene's clip arrays into the name lists the driver plays from, and adds each clip to
 * the runner's animation once per model. InitializeAnimations comes first: it forgets what was
 * added, registers everything and fills the default lists. The Fill methods then rewrite just the
 * lists their mode changes, and clips already registered pass through RegisterClip without effect.
 * The lists therefore say what plays now, while the animation holds the clips of all modes.
 */
#include "presentation/run/RunnerClipSets.h"

#include "foundation/components/animation/SafeAnimation.h"
#include "presentation/character/CharacterCustomization.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/run/RunnerModes.h"
#include "presentation/run/RunnerRenderingHost.h"

#include <algorithm>

namespace VARNOK::Orvane::Characters {

namespace {
// A null list excludes nothing; otherwise the name must match exactly.
bool Excluded(const std::vector<std::string>* excluded, const std::string& name) {
    return excluded && std::find(excluded->begin(), excluded->end(), name) != excluded->end();
}
} // namespace

// Duplicates are told by clip object, not by name, so one clip shared by several lists is added
// once. The clip must not be null, since its name is read; both InitializeClips overloads filter
// that out.
void RunnerClipSets::RegisterClip(const std::shared_ptr<engine::AnimationClip>& clip) {
    if (std::find(m_addedClips.begin(), m_addedClips.end(), clip) != m_addedClips.end()) return;
    m_addedClips.push_back(clip);
    VARNOK::Common::SafeAnimation& character = m_host.CharacterClips();
    if (character.HasAnimation()) character.AddClip(clip, clip->name());
}

// Rewrites the list in place, reusing the strings it already holds. For example, a list of three
// names given the clips x, null and y becomes x, y: count ends at 2 and the third name is cut off.
// An empty array leaves the list empty.
void RunnerClipSets::InitializeClips(std::vector<std::string>& names, const ClipArray& clips,
                                     const std::vector<std::string>* excluded) {
    size_t count = 0;
    for (const auto& clip : clips) {
        if (!clip) continue;
        if (Excluded(excluded, clip->name())) continue;
        RegisterClip(clip);
        if (count < names.size())
            names[count] = clip->name();
        else
            names.push_back(clip->name());
        // Counts accepted clips only, so null and excluded ones leave no gap in the names.
        ++count;
    }
    names.resize(count);
}

// Registers without touching a name list, for clips that must be ready before their mode selects
// them.
void RunnerClipSets::InitializeClips(const ClipArray& clips, const std::vector<std::string>* excluded) {
    for (const auto& clip : clips)
        if (clip && !Excluded(excluded, clip->name())) RegisterClip(clip);
}

void RunnerClipSets::InitializeAnimations() {
    // A rebuilt model brings an animation without these clips; were the old record kept,
    // RegisterClip would skip them as already added.
    m_addedClips.clear();
    Animations& animations = m_host.Names();
    const AnimationClipLists& d = m_scene.defaults;
    // The sneakers' run clips are only registered here; RUN starts with the default ones, and
    // FillRunningSet swaps the names when sneakers are worn.
    InitializeClips(m_scene.sneakers.run);
    InitializeClips(animations.RUN, d.run);
    InitializeClips(animations.INTRO_RUN, d.introRun);
    InitializeClips(animations.LAND, d.landing);
    // The three landing lists share one array: the first call registers its clips, and the next
    // two only fill in names.
    InitializeClips(animations.BIG_LAND, d.landing);
    InitializeClips(animations.SMALL_LAND, d.landing);
    InitializeClips(animations.JUMP, d.jump);
    InitializeClips(animations.SMALL_JUMP, d.jump);
    FillAirAndDodgeClips(animations, d);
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
    // Has to follow the stumble lists above, because it looks up animation states that exist only
    // once their clips are registered.
    LayerStumbles();
}

// The stumbles move the spine and what hangs below it, over the running legs.
void RunnerClipSets::LayerStumbles() {
    CharacterModel* model = m_host.Model();
    engine::Transform* spine = model ? model->SpineTransform() : nullptr;
    VARNOK::Common::SafeAnimation& character = m_host.CharacterClips();
    for (const char* name : kLayeredStumbleStates) {
        engine::AnimationState* state = character.HasAnimation() ? character.GetAnimationState(name) : nullptr;
        // A stumble this runner has no clip for is passed over, and the rest are still layered.
        if (!state) continue;
        // The mixing transform confines the state to the spine's branch; without it, full weight
        // on the higher layer would cover the running legs too.
        state->AddMixingTransform(spine);
        state->SetLayer(2);
        state->SetWeight(1);
    }
}

// The flight's and the pogostick's clips join the animation with the model, not at
// their first use mid-run: a new clip state takes from the heap.
void RunnerClipSets::RegisterPowerupClips() {
    // No name list changes in these calls, so the default set stays selected until a Fill method
    // replaces it.
    InitializeClips(m_scene.jetpack.run);
    InitializeClips(m_scene.jetpack.dodgeLeft);
    InitializeClips(m_scene.jetpack.dodgeRight);
    InitializeClips(m_scene.jetpack.turboHeadstart1);
    InitializeClips(m_scene.jetpack.turboHeadstart2);
    InitializeClips(m_scene.pogostick.run);
    InitializeClips(m_scene.pogostick.dodgeLeft);
    InitializeClips(m_scene.pogostick.dodgeRight);
    // A hangtime clip the outfit leaves out stays out, as at the pogostick's start.
    InitializeClips(m_scene.pogostick.hangtime, PogostickExcludedClips());
}

// Follows model, rig, customization and outfit; a gap at any link gives null, which excludes
// nothing. The result points into the outfit itself, so it is fetched anew for each use rather
// than kept.
const std::vector<std::string>* RunnerClipSets::PogostickExcludedClips() const {
    CharacterModel* model = m_host.Model();
    const CharacterRig* rig = model ? model->GetCharacterRig() : nullptr;
    const CharacterCustomization* customization = rig ? rig->GetCharacterCustomization() : nullptr;
    const OutfitInfo* outfit = customization ? customization->GetOutfitInfo() : nullptr;
    return outfit ? &outfit->ExcludedAnimationsNames : nullptr;
}

// Puts back what the jetpack and pogostick sets replace, namely RUN, the dodges and HANGTIME; the
// turbo headstart lists are left as they are.
void RunnerClipSets::FillRunningSet() {
    Animations& animations = m_host.Names();
    const AnimationClipLists& d = m_scene.defaults;
    // The sneakers are checked at the moment of the call, so a change in wearing them reaches RUN
    // only when this set is filled again.
    InitializeClips(animations.RUN, m_host.Modes().SneakersWorn() ? m_scene.sneakers.run : d.run);
    InitializeClips(animations.LAND, d.landing);
    InitializeClips(animations.BIG_LAND, d.landing);
    InitializeClips(animations.SMALL_LAND, d.landing);
    InitializeClips(animations.SMALL_JUMP, d.jump);
    InitializeClips(animations.HIT_MID, d.hitMid);
    InitializeClips(animations.JUMP, d.jump);
    FillAirAndDodgeClips(animations, d);
}

// Shared by the first fill and FillRunningSet, so the run gets the same air and dodge clips at the
// start as after a power-up.
void RunnerClipSets::FillAirAndDodgeClips(Animations& animations, const AnimationClipLists& d) {
    InitializeClips(animations.HANGTIME, d.hangtime);
    InitializeClips(animations.DOUBLEJUMP, d.doubleJump);
    InitializeClips(animations.DOUBLEHANGTIME, d.doubleHangtime);
    InitializeClips(animations.ROLL, d.roll);
    InitializeClips(animations.DODGE_LEFT, d.dodgeLeft);
    InitializeClips(animations.DODGE_RIGHT, d.dodgeRight);
}

// Lists not named here, such as HANGTIME and ROLL, keep the names they had before the flight.
void RunnerClipSets::FillJetpackSet() {
    Animations& animations = m_host.Names();
    InitializeClips(animations.RUN, m_scene.jetpack.run);
    InitializeClips(animations.DODGE_LEFT, m_scene.jetpack.dodgeLeft);
    InitializeClips(animations.DODGE_RIGHT, m_scene.jetpack.dodgeRight);
    InitializeClips(animations.TURBO_HEADSTART1, m_scene.jetpack.turboHeadstart1);
    InitializeClips(animations.TURBO_HEADSTART2, m_scene.jetpack.turboHeadstart2);
}

void RunnerClipSets::FillPogostickSet() {
    Animations& animations = m_host.Names();
    InitializeClips(animations.RUN, m_scene.pogostick.run);
    InitializeClips(animations.DODGE_LEFT, m_scene.pogostick.dodgeLeft);
    InitializeClips(animations.DODGE_RIGHT, m_scene.pogostick.dodgeRight);
    // Uses the same exclusions as RegisterPowerupClips, so the list does not name a hangtime clip
    // that registration left out for this outfit.
    InitializeClips(animations.HANGTIME, m_scene.pogostick.hangtime, PogostickExcludedClips());
}

} // namespace VARNOK::Orvane::Characters
