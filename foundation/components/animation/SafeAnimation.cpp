/*
 * Forwards playback calls to the wrapped animation component and reports them to subscribers as
 * text. Calls that play, fade, queue or stop go through Require first and Announce second, so a
 * call that throws is not announced; queries and the speed, rotation and enable setters announce
 * nothing. TryAddAnimationEvent works on the component passed to it, not on the wrapped one. It
 * relies on the game's installed record or, without one, on a process-wide list shared by all
 * wrappers, which RegisteredEventCount also reads.
 */
#include "foundation/components/animation/SafeAnimation.h"

#include "engine/scene/Transform.h"
#include "foundation/components/animation/AnimationEventRecord.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/extensions/StringExtensions.h"

#include <stdexcept>
#include <vector>

namespace VARNOK::Common {

using Tessal::Common::Extensions::MiscExtensions;

namespace {

// Formats the message of the two fade overloads that take a length. It builds strings, so both
// callers check for subscribers before calling it.
std::string FadeText(std::string_view name, float fadeLength) {
    std::string text(name);
    text += " , ";
    Tessal::Common::Extensions::AppendFormatted(text, fadeLength);
    return text;
}

// Events added so far, process-wide: component, clip, time and function name.
struct AddedEvent {
    // The component's id is the key: a new component may live at a destroyed one's
    // address. The reference only tells when the component is gone.
    int32_t animation;
    // Becomes empty when the component is destroyed, which is what lets the two pruning passes
    // drop the entry.
    engine::Ref<engine::Animation> owner;
    // Holds the state name the caller passed, not a name read from the clip.
    std::string clip;
    // Compared exactly, so events at 0.5 and 0.51 seconds are two different entries.
    float time;
    std::string functionName;
};

// Returns the list by reference so that callers prune and extend the one shared copy, which is
// created on first use.
std::vector<AddedEvent>& AddedEvents() {
    static std::vector<AddedEvent> added;
    return added;
}

} // namespace

// Looks the component up again on each call, because it can be destroyed or replaced between two
// calls. The returned reference is meant for immediate use and is not stored by the callers here.
engine::Animation& SafeAnimation::Require() const {
    engine::Animation* animation = _animation.get();
    if (!animation) throw std::logic_error("[SafeAnimation] no animation component is wrapped");
    return *animation;
}

void SafeAnimation::Announce(std::string_view method, std::string_view message) {
    // Clips are started many times a second: no text is built for nobody.
    if (!OnSafeAnimationEvent.HasSubscribers()) return;
    std::string text(method);
    text += "() ";
    text += message;
    MiscExtensions::SafeInvoke(OnSafeAnimationEvent, *this, SafeAnimationEventEventArgs(std::move(text)));
}

// Reads the reference directly instead of through Require, so a missing component is ignored
// rather than thrown.
void SafeAnimation::SetSpeed(std::string_view animationClipName, float speed) {
    engine::Animation* animation = _animation.get();
    if (!animation) return;
    if (engine::AnimationState* state = animation->GetState(animationClipName)) state->SetSpeed(speed);
}

// Acts on the state alone and does not check that it belongs to the wrapped component.
void SafeAnimation::SetSpeed(engine::AnimationState* animationState, float speed) {
    if (animationState) animationState->SetSpeed(speed);
}

void SafeAnimation::SetRotation(const engine::Quaternion& rotation) {
    Require().transform()->SetRotation(rotation);
}

void SafeAnimation::SetLocalRotation(const engine::Quaternion& rotation) {
    Require().transform()->SetLocalRotation(rotation);
}

bool SafeAnimation::HasAnimationClip(std::string_view animationClipName) const {
    // Tested before Require, so an empty name gives false even when no component is wrapped.
    if (animationClipName.empty()) return false;
    return Require().GetClip(animationClipName) != nullptr;
}

std::shared_ptr<engine::AnimationClip> SafeAnimation::GetAnimationClip(std::string_view animationClipName) const {
    return Require().GetClip(animationClipName);
}

engine::AnimationState* SafeAnimation::GetAnimationState(std::string_view animationStateName) const {
    return Require().GetState(animationStateName);
}

bool SafeAnimation::HasAnimationState(std::string_view animationStateName) const {
    return Require().GetState(animationStateName) != nullptr;
}

void SafeAnimation::AddClip(std::shared_ptr<engine::AnimationClip> animationClip, std::string newName) {
    Require().AddClip(std::move(animationClip), std::move(newName));
}

void SafeAnimation::CrossFade(std::string_view animationName) {
    Require().CrossFade(animationName);
    Announce("CrossFade", animationName);
}

void SafeAnimation::CrossFade(std::string_view animationName, float fadeLength) {
    Require().CrossFade(animationName, fadeLength);
    // Checked here as well as in Announce, because the FadeText argument would be built before
    // Announce could return early.
    if (OnSafeAnimationEvent.HasSubscribers()) Announce("CrossFade", FadeText(animationName, fadeLength));
}

void SafeAnimation::CrossFadeQueued(std::string_view animationName) {
    Require().CrossFadeQueued(animationName);
    Announce("CrossFadeQueued", animationName);
}

void SafeAnimation::CrossFadeQueued(std::string_view animationName, float fadeLength) {
    Require().CrossFadeQueued(animationName, fadeLength);
    if (OnSafeAnimationEvent.HasSubscribers()) Announce("CrossFadeQueued", FadeText(animationName, fadeLength));
}

// The message carries the name twice: Play("run") is announced as "Play() run , run".
void SafeAnimation::Play(std::string_view animationName) {
    Require().Play(animationName);
    if (OnSafeAnimationEvent.HasSubscribers())
        Announce("Play", std::string(animationName) + " , " + std::string(animationName));
}

// The empty message leaves the announced text as "Play() ", with the trailing space.
void SafeAnimation::Play() {
    Require().Play();
    Announce("Play", "");
}

void SafeAnimation::PlayQueued(std::string_view animationName) {
    Require().PlayQueued(animationName);
    Announce("PlayQueued", animationName);
}

void SafeAnimation::Stop() {
    Require().Stop();
    Announce("Stop", "");
}

bool SafeAnimation::IsPlaying(std::string_view animationName) const {
    return Require().IsPlaying(animationName);
}

// An unknown state is ignored, but a missing component still throws from Require.
void SafeAnimation::SetEnabled(std::string_view animationName, bool isEnabled) {
    if (engine::AnimationState* state = Require().GetState(animationName)) state->SetEnabled(isEnabled);
}

// Checks the state first, so an unknown name gives false without reaching either record. Of the
// event itself, the local list compares just time and function name: a second event with the same
// two values on the same component and state name is refused even if it differs otherwise.
bool SafeAnimation::TryAddAnimationEvent(engine::Animation& animationInstance, std::string_view animationName,
                                         const engine::AnimationEvent& animationEvent) {
    engine::AnimationState* state = animationInstance.GetState(animationName);
    if (!state) return false;
    // One record for the whole game, so an event added elsewhere is not added again here.
    if (IAnimationEventRecord* record = AnimationEventRecord::instance())
        return record->TryAddAnimationEvent(animationInstance, animationName, animationEvent);
    std::vector<AddedEvent>& added = AddedEvents();
    // Entries of destroyed components go first, so the list does not keep growing with dead ones
    // and the search below covers existing components.
    std::erase_if(added, [](const AddedEvent& e) { return !e.owner; });
    for (const AddedEvent& e : added)
        if (e.animation == animationInstance.GetInstanceID() && e.clip == animationName &&
            e.time == animationEvent.time && e.functionName == animationEvent.functionName)
            return false;
    added.push_back(AddedEvent{animationInstance.GetInstanceID(), engine::Ref<engine::Animation>(&animationInstance),
                               std::string(animationName), animationEvent.time, animationEvent.functionName});
    // Read before the clip is changed, so the restart below depends on the state as the caller
    // left it; a stopped clip is not started.
    const bool wasPlaying = state->enabled();
    state->clip()->AddEvent(animationEvent);
    if (wasPlaying) animationInstance.Play(animationName);
    return true;
}

// Prunes before counting, so the call also shortens the shared list. Events that went to the
// game's record are not in this count.
size_t SafeAnimation::RegisteredEventCount() {
    std::vector<AddedEvent>& added = AddedEvents();
    std::erase_if(added, [](const AddedEvent& e) { return !e.owner; });
    return added.size();
}

} // namespace VARNOK::Common
