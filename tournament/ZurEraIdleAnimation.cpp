/*
 * Plays a character's celebration clips through one coroutine at a time, kept in animationRoutine.
 * Awake finds the animation component and indexes the settings; the TR_ methods then look up the
 * current character's settings, register the clips, replace the routine and step it once, and
 * Update carries it on frame by frame. The idle loop and the reactions share PlayIdleAnimations
 * and nextAnimationTime, so starting one takes over from the other. Before Awake the TR_ methods
 * find no settings and do nothing.
 */
#include "tournament/ZurEraIdleAnimation.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "storage/save/facades/PlayerSave.h"

#include <boost/describe/enum_to_string.hpp>

namespace ZurEra {

// Copies the template values alone. The target, the name index and the routine start empty in the
// copy, whose own Awake fills the first two. The clips are shared pointers, so both objects use
// the same ones.
ZurEraIdleAnimation::ZurEraIdleAnimation(const ZurEraIdleAnimation& other)
    : engine::Behaviour(other), animationSettings(other.animationSettings), paused(other.paused) {}

ZurEraIdleAnimation* ZurEraIdleAnimation::AddTo(engine::GameObject& model) {
    const auto clip = [](const char* name, float seconds) {
        return std::make_shared<engine::AnimationClip>(name, seconds);
    };
    ZurEraAnimationSettings everyone;
    everyone.zurEraStart = clip("zurEraStart", 1.2f);
    everyone.zurEraIdles = {clip("zurEraIdle01", 2.0f), clip("zurEraIdle02", 2.4f)};
    everyone.zurEraHandMiss = {clip("zurEraHandMiss01", 1.0f)};
    everyone.zurEraHandHit = {{clip("zurEraHandHit01", 1.1f), 2}, {clip("zurEraHandHit02", 1.3f), 1}};
    auto* moves = model.AddComponent<ZurEraIdleAnimation>();
    moves->animationSettings.push_back(std::move(everyone));
    return moves;
}

// The object itself and its children first, then the same from each parent up.
engine::Animation* ZurEraIdleAnimation::FindAnimationInParent(engine::GameObject* object) {
    for (engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (engine::Animation* found = t->gameObject()->GetComponentInChildren<engine::Animation>(true)) return found;
    return nullptr;
}

void ZurEraIdleAnimation::Awake() {
    engine::Animation* found = FindAnimationInParent(gameObject());
    // Leaving here also leaves the name index empty, so lookups give null and the TR_ methods
    // return early.
    if (!found) {
        engine::Debug::LogError("AvatarAnimations: No animation component for avatar animations", this);
        return;
    }
    Target = engine::Ref<engine::Animation>(found);
    _found = true;
    // The map keeps positions, not pointers, so entries must not be reordered afterwards. Of two
    // entries with the same name, emplace keeps the first.
    for (size_t i = 0; i < animationSettings.size(); ++i)
        _characterToAnimationSettings.emplace(animationSettings[i].name, i);
}

const ZurEraIdleAnimation::ZurEraAnimationSettings*
ZurEraIdleAnimation::GetAnnimationSettingsFor(const std::string& name) const {
    auto found = _characterToAnimationSettings.find(name);
    if (found == _characterToAnimationSettings.end()) found = _characterToAnimationSettings.find(std::string());
    return found == _characterToAnimationSettings.end() ? nullptr : &animationSettings[found->second];
}

const ZurEraIdleAnimation::ZurEraAnimationSettings* ZurEraIdleAnimation::CurrentSettings() const {
    const char* name = boost::describe::enum_to_string(PlayerSave::currentCharacterId(), "");
    return GetAnnimationSettingsFor(name);
}

void ZurEraIdleAnimation::Register(const Clip& clip) {
    if (engine::Animation* animation = Target.get(); animation && clip) animation->AddClip(clip, clip->name());
}

void ZurEraIdleAnimation::Step() {
    // A finished routine is swapped for an empty one, so Update finds it invalid and stops
    // stepping.
    if (animationRoutine.valid() && !animationRoutine.Advance()) animationRoutine = StepRoutine();
}

void ZurEraIdleAnimation::Update() {
    // Despite its name the flag also gates the hit and miss reactions, which is why TR_PlayHit and
    // TR_PlayMiss set it to true.
    if (PlayIdleAnimations && !paused && animationRoutine.valid()) Step();
}

void ZurEraIdleAnimation::TR_ActivateIdle() {
    const ZurEraAnimationSettings* settings = CurrentSettings();
    if (!settings) return;
    PlayIdleAnimations = true;
    Register(settings->zurEraStart);
    for (const Clip& clip : settings->zurEraIdles)
        Register(clip);
    animationRoutine = PlayTRIdles(settings);
    // Stepping now starts the clip in this call instead of at the next Update, even while paused.
    Step();
}

// The routine keeps the settings pointer between frames, so animationSettings must not be resized
// while it runs.
StepRoutine ZurEraIdleAnimation::PlayTRIdles(const ZurEraAnimationSettings* settings) {
    Clip last;
    Clip current = settings->zurEraStart;
    for (;;) {
        if (engine::Animation* animation = Target.get(); animation && current) animation->Play(current->name());
        nextAnimationTime = current ? current->length() : 0.0f;
        while (nextAnimationTime > 0) {
            nextAnimationTime -= engine::Time::deltaTime();
            co_yield {};
        }
        if (!PlayIdleAnimations) co_return;
        std::vector<const Clip*> others;
        // The start clip is never stored in last, so the first pick is from all idles. After that
        // the previous one is left out: two idles alternate, and with a single one others is
        // empty, last stays and the same clip repeats.
        for (const Clip& clip : settings->zurEraIdles)
            if (clip != last) others.push_back(&clip);
        if (!others.empty())
            last = *others[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(others.size())))];
        current = last;
        // Nothing to play keeps the routine from spinning within a frame.
        if (!current) co_yield {};
    }
}

void ZurEraIdleAnimation::TR_PlayHit() {
    const ZurEraAnimationSettings* settings = CurrentSettings();
    if (!settings) return;
    zurEraHandHitWeighted.clear();
    // Repeating a clip by its weight turns an even pick into a weighted one: weights 2 and 1 give
    // three entries, so the first clip has 2 chances in 3. A weight of 0 or less leaves the clip
    // out.
    for (const AnimationElement& element : settings->zurEraHandHit)
        for (int32_t i = 0; i < element.propability; ++i)
            zurEraHandHitWeighted.push_back(element.clip);
    for (const Clip& clip : zurEraHandHitWeighted)
        Register(clip);
    PlayIdleAnimations = true;
    animationRoutine = PlayTRhit();
    Step();
}

void ZurEraIdleAnimation::TR_PlayMiss() {
    const ZurEraAnimationSettings* settings = CurrentSettings();
    if (!settings) return;
    for (const Clip& clip : settings->zurEraHandMiss)
        Register(clip);
    PlayIdleAnimations = true;
    animationRoutine = PlayTRmiss(settings);
    Step();
}

// Not a coroutine itself: the clip is chosen during this call, so later changes to
// zurEraHandHitWeighted don't touch the running reaction.
StepRoutine ZurEraIdleAnimation::PlayTRhit() {
    Clip clip;
    if (!zurEraHandHitWeighted.empty())
        clip = zurEraHandHitWeighted[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int32_t>(zurEraHandHitWeighted.size())))];
    return PlayReaction(std::move(clip), true);
}

StepRoutine ZurEraIdleAnimation::PlayTRmiss(const ZurEraAnimationSettings* settings) {
    Clip clip;
    if (!settings->zurEraHandMiss.empty())
        clip = settings->zurEraHandMiss[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int32_t>(settings->zurEraHandMiss.size())))];
    return PlayReaction(std::move(clip), true);
}

// The clip is taken by value so that the coroutine's frame keeps it alive between steps.
StepRoutine ZurEraIdleAnimation::PlayReaction(Clip clip, bool crossFade) {
    if (engine::Animation* animation = Target.get(); animation && clip) {
        if (crossFade)
            animation->CrossFade(clip->name(), kHitCrossFade);
        else
            animation->Play(clip->name());
    }
    nextAnimationTime = clip ? clip->length() : 0.0f;
    // A 1.1 s hit leaves this loop after about 0.85 s. Without a clip the time is 0, the loop is
    // skipped and AnimationFinished is raised inside the TR_PlayHit or TR_PlayMiss call.
    while (nextAnimationTime > kReactionEndsEarly) {
        nextAnimationTime -= engine::Time::deltaTime();
        co_yield {};
    }
    PlayIdleAnimations = false;
    if (AnimationFinished.HasSubscribers()) AnimationFinished.Invoke();
}

} // namespace ZurEra
