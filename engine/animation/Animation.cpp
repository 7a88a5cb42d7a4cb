/*
 * Plays named clips as data: it chooses which states are enabled, moves their time and weight,
 * fires clip events and starts queued plays. A step goes from Update to Advance, which moves an
 * enabled state's time, firing the events it passes, then its fade, and looks at the queue last.
 * Play, CrossFade and the stops only set fields on the states, which the next Advance works from.
 * Event handlers run in the middle of a step and may add clips, events or components, so the lists
 * they could change are walked by index, held still or collected first.
 */
#include "engine/animation/Animation.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// A frame that passes more clip events than this (a tiny looping clip and a huge
// step) fires only these; the rest of the step is skipped.
constexpr int kMaxEventsPerStep = 10000;
// A runner's lane changes during a long clip (a high jump's hang time) queue a fade
// each: a tutorial run has queued nine.
constexpr size_t kQueueRoom = 16;
} // namespace

void AnimationClip::AddEvent(AnimationEvent event) {
    if (m_firing > 0)
        m_added.push_back(std::move(event));
    else
        Insert(std::move(event));
}

void AnimationClip::Insert(AnimationEvent event) {
    // The search relies on m_events being sorted already, so new events have to come through here.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float time, const AnimationEvent& e) { return time < e.time; });
    m_events.insert(at, std::move(event));
}

// m_firing is a count, not a flag, because firing can nest: a handler may advance another
// animation that shares this clip. Only the outermost end merges the waiting events, when no loop
// is still reading m_events.
void AnimationClip::EndFiring() {
    if (--m_firing > 0 || m_added.empty()) return;
    std::vector<AnimationEvent> added = std::move(m_added);
    m_added.clear();
    for (AnimationEvent& event : added)
        Insert(std::move(event));
}

void AnimationClip::SetCurve(std::string relativePath, ClipProperty property, AnimationCurve curve) {
    for (Binding& binding : m_curves)
        if (binding.path == relativePath && binding.property == property) {
            binding.curve = std::move(curve);
            return;
        }
    m_curves.push_back({std::move(relativePath), property, std::move(curve)});
}

// Each binding reads the whole vector, replaces one component and writes it back, so curves for X,
// Y and Z of one object add up instead of overwriting each other.
void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const Binding& binding : m_curves) {
        Transform* target = binding.path.empty() ? root.transform() : root.transform()->Find(binding.path);
        if (!target) continue;
        const float value = binding.curve.Evaluate(time);
        // Relies on ClipProperty listing X, Y, Z in that order for each group: LocalScaleY is 4,
        // and 4 % 3 = 1 picks y.
        const auto axis = static_cast<int32_t>(binding.property) % 3;
        auto set = [&](Vector3 v) {
            (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
            return v;
        };
        switch (binding.property) {
        case ClipProperty::LocalPositionX:
        case ClipProperty::LocalPositionY:
        case ClipProperty::LocalPositionZ:
            target->SetLocalPosition(set(target->localPosition()));
            break;
        case ClipProperty::LocalScaleX:
        case ClipProperty::LocalScaleY:
        case ClipProperty::LocalScaleZ:
            target->SetLocalScale(set(target->localScale()));
            break;
        case ClipProperty::LocalEulerX:
        case ClipProperty::LocalEulerY:
        case ClipProperty::LocalEulerZ:
            target->SetLocalEulerAngles(set(target->localEulerAngles()));
            break;
        }
    }
}

// Not limited to 1: a ping-pong state's time runs over two lengths, so 3 seconds into a 2 second
// clip gives 1.5. A clip without length gives 0 rather than a division by zero.
float AnimationState::normalizedTime() const {
    float l = length();
    return l > 0 ? m_time / l : 0.0f;
}

void AnimationState::SetWeight(float value) {
    m_weight = value;
}

// A bone is listed once; adding it again only changes whether the bones below it count.
void AnimationState::AddMixingTransform(Transform* mix, bool recursive) {
    if (!mix) return;
    for (Mixing& m : m_mixing)
        if (m.bone.get() == mix) {
            m.recursive = recursive;
            return;
        }
    m_mixing.push_back(Mixing{Ref<Transform>(mix), recursive});
}

void AnimationState::RemoveMixingTransform(const Transform* mix) {
    std::erase_if(m_mixing, [mix](const Mixing& m) { return m.bone.get() == mix; });
}

bool AnimationState::Affects(const Transform& bone) const {
    if (m_mixing.empty()) return true;
    for (const Mixing& m : m_mixing) {
        const Transform* mixBone = m.bone.get();
        // An entry whose bone is gone matches nothing but still keeps the list non-empty, so a
        // state left with only such entries moves no bone rather than the whole rig.
        if (!mixBone) continue;
        if (mixBone == &bone) return true;
        if (!m.recursive) continue;
        for (const Transform* t = bone.parent(); t; t = t->parent())
            if (t == mixBone) return true;
    }
    return false;
}

// Clips are shared with the original, while states are copied so that the two play independently.
// eventFired is not copied: the new component starts without the original's subscribers.
Animation::Animation(const Animation& other)
    : Behaviour(other), m_clip(other.m_clip), m_playAutomatically(other.m_playAutomatically),
      m_wrapMode(other.m_wrapMode), m_lastSample(other.m_lastSample), m_sampleCount(other.m_sampleCount) {
    m_states.reserve(other.m_states.size());
    for (const auto& state : other.m_states)
        m_states.push_back(std::make_shared<AnimationState>(*state));
    // The copy's queue names its own states, and keeps the original's room.
    m_queue.reserve(other.m_queue.capacity());
    for (const Queued& queued : other.m_queue)
        for (size_t i = 0; i < other.m_states.size(); ++i)
            if (other.m_states[i].get() == queued.state) {
                Queued copy = queued;
                copy.state = m_states[i].get();
                m_queue.push_back(copy);
            }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string newName) {
    if (!clip) return;
    // The state object is reused, so pointers to it and queue entries stay valid, and its speed,
    // layer and mixing transforms carry over to the new clip. The wrap mode is read before the
    // clip pointer is moved away.
    if (AnimationState* existing = GetState(newName)) {
        existing->m_wrapMode = clip->wrapMode();
        existing->m_clip = std::move(clip);
        StopState(*existing);
        return;
    }
    m_states.push_back(std::shared_ptr<AnimationState>(new AnimationState(std::move(newName), std::move(clip))));
    // Room for a few queued clips from the first clip on: queueing mid-run takes no heap.
    if (m_queue.capacity() < kQueueRoom) m_queue.reserve(kQueueRoom);
}

void Animation::RemoveClip(std::string_view name) {
    // The queue goes first: its entries hold raw pointers to the states that the next line may
    // destroy.
    std::erase_if(m_queue, [&](const Queued& q) { return q.state->name() == name; });
    std::erase_if(m_states, [&](const auto& state) { return state->name() == name; });
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    AnimationState* state = GetState(name);
    return state ? state->clip() : nullptr;
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& state : m_states)
        if (state->name() == name) return state.get();
    return nullptr;
}

void Animation::WarnMissing(std::string_view name) const {
    Debug::LogWarning("[Animation] The animation state " + std::string(name) +
                          " could not be played because it couldn't be found!",
                      this);
}

// The state's own mode wins, then the component's, then Once. A clip's mode counts only through
// the state, which copied it when the clip was added, so changing it on the clip later has no
// effect here.
WrapMode Animation::EffectiveWrapMode(const AnimationState& state) const {
    if (state.wrapMode() != WrapMode::Default) return state.wrapMode();
    return m_wrapMode != WrapMode::Default ? m_wrapMode : WrapMode::Once;
}

// Speed, layer and wrap mode are left alone, so a later Play starts from time 0 with the same
// settings.
void Animation::StopState(AnimationState& state) {
    state.m_enabled = false;
    state.m_time = 0;
    state.m_weight = 0;
    state.m_fading = false;
}

void Animation::StopOthers(const AnimationState& kept, PlayMode mode) {
    for (const auto& state : m_states)
        if (state.get() != &kept && (mode == PlayMode::StopAll || state->layer() == kept.layer())) StopState(*state);
}

// The default clip is looked up by its own name among the states, so it must also have been added
// under that name; otherwise this warns and returns false.
bool Animation::Play(PlayMode mode) {
    if (!m_clip) return false;
    return Play(m_clip->name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* state = GetState(name);
    if (!state) {
        WarnMissing(name);
        return false;
    }
    StopOthers(*state, mode);
    // m_time is left as it is, which lets a playing state go on; a stopped one is already at 0.
    state->m_enabled = true;
    state->m_weight = 1;
    state->m_fading = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    AnimationState* state = GetState(name);
    if (!state) {
        WarnMissing(name);
        return;
    }
    if (fadeLength <= 0) {
        Play(name, mode);
        return;
    }
    // The rate is for a full change of weight from 0 to 1, so a state part of the way arrives
    // sooner. With a fade of 0.5 seconds the rate is 2 per second, and a weight of 0.4 reaches 1
    // after 0.3 seconds.
    const float rate = 1.0f / fadeLength;
    for (const auto& other : m_states) {
        if (other.get() == state || !other->enabled()) continue;
        if (mode != PlayMode::StopAll && other->layer() != state->layer()) continue;
        other->m_fading = true;
        other->m_targetWeight = 0;
        other->m_fadeRate = rate;
    }
    state->m_enabled = true;
    // A state already at full weight has nothing to fade; this also cancels a fade-out that had
    // not yet lowered its weight.
    state->m_fading = state->m_weight != 1.0f;
    state->m_targetWeight = 1;
    state->m_fadeRate = rate;
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    AnimationState* state = GetState(name);
    if (!state) {
        WarnMissing(name);
        return nullptr;
    }
    if (queue == QueueMode::PlayNow) {
        Play(name, mode);
        return state;
    }
    m_queue.push_back(Queued{state, 0.0f, false, mode});
    // Tried at once, so with nothing playing the clip starts now instead of on the next step.
    StartQueued();
    return state;
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue, PlayMode mode) {
    AnimationState* state = GetState(name);
    if (!state) {
        WarnMissing(name);
        return nullptr;
    }
    if (queue == QueueMode::PlayNow) {
        CrossFade(name, fadeLength, mode);
        return state;
    }
    m_queue.push_back(Queued{state, fadeLength, true, mode});
    StartQueued();
    return state;
}

void Animation::Stop() {
    for (const auto& state : m_states)
        StopState(*state);
    m_queue.clear();
}

// Unlike the full stop, this keeps the queue, so a play that waited for this state can start at
// the next step.
void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) StopState(*state);
}

void Animation::Rewind() {
    for (const auto& state : m_states)
        state->m_time = 0;
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = GetState(name)) state->m_time = 0;
}

void Animation::Sample() {
    m_lastSample.clear();
    // Names, times and weights are copied, so the snapshot does not change as the states play on.
    // The count goes up even when no state is enabled.
    for (const auto& state : m_states)
        if (state->enabled()) m_lastSample.push_back(SampledState{state->name(), state->time(), state->weight()});
    ++m_sampleCount;
}

// Enabled is all that counts: a ClampForever state holding its last frame still counts as playing.
bool Animation::isPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const auto& state) { return state->enabled(); });
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* state = GetState(name);
    return state && state->enabled();
}

void Animation::OnEnable() {
    // Does not interrupt a state that is already enabled, such as one started before the component
    // was.
    if (m_playAutomatically && m_clip && !isPlaying()) Play();
}

void Animation::Update() {
    Advance(Time::deltaTime());
}

void Animation::Advance(float dt) {
    // Walked by index with the size read afresh, because a handler may add a clip and make the
    // vector reallocate.
    for (size_t i = 0; i < m_states.size(); ++i) {
        // Most of a rig's clips are off: they are passed over without taking a hold.
        if (!m_states[i]->enabled()) continue;
        // Held while its events run, in case a handler removes the clip.
        std::shared_ptr<AnimationState> state = m_states[i];
        AdvanceState(*state, dt);
        // Checked again, since the clip may have ended or a handler may have disabled the state,
        // and a disabled state must not go on fading.
        if (state->enabled()) AdvanceFade(*state, dt);
    }
    // Comes after all states have moved, so a clip that ended in this step is followed by its
    // queued successor in the same step.
    StartQueued();
}

void Animation::AdvanceState(AnimationState& state, float dt) {
    const float length = state.length();
    const float from = state.m_time;
    const float delta = dt * state.m_speed;
    const float to = from + delta;
    const WrapMode mode = EffectiveWrapMode(state);
    // Without a length there is nothing to wrap or divide by: a Once state ends right away, and
    // the other modes stay enabled at time 0.
    if (length <= 0) {
        if (mode == WrapMode::Once)
            StopState(state);
        else
            state.m_time = 0;
        return;
    }
    switch (mode) {
    case WrapMode::Loop:
        // Gets the unwrapped end time, so that events on both sides of the loop point are found.
        if (delta > 0) FireEvents(state, from, to);
        state.m_time = Mathf::Repeat(to, length);
        break;
    case WrapMode::PingPong:
        // Time runs over two lengths; the pose is Mathf::PingPong of it.
        state.m_time = Mathf::Repeat(to, length * 2.0f);
        break;
    case WrapMode::ClampForever:
        // Once the time rests at the end, from equals length and the event there is not fired
        // again every frame.
        if (delta > 0 && from < length) FireEvents(state, from, std::min(to, length));
        state.m_time = Mathf::Clamp(to, 0.0f, length);
        break;
    default: // Once
        if (delta > 0) FireEvents(state, from, std::min(to, length));
        // Played backwards, the clip ends on reaching 0 instead of its length.
        if ((delta > 0 && to >= length) || (delta < 0 && to <= 0)) {
            StopState(state);
        } else {
            state.m_time = to;
        }
        break;
    }
}

void Animation::FireEvents(AnimationState& state, float from, float to) {
    if (to <= from) return;
    // An own reference keeps the clip alive if a handler gives the state another clip or removes
    // it.
    const std::shared_ptr<AnimationClip> clip = state.clip();
    if (clip->events().empty()) return;
    const float length = clip->length();
    const bool loops = EffectiveWrapMode(state) == WrapMode::Loop;
    // Events at [from, to); the clip's end counts for a clip that stops there.
    const bool includeEnd = !loops && to >= length;
    int fired = 0;
    // For a 2 second loop going from 1.5 to 2.5, the cycles are 0 and 1. An event at 0.25 is tried
    // at 0.25, which is before the step, and at 2.25, where it fires.
    const double firstCycle = loops ? std::floor(from / length) : 0.0;
    const double lastCycle = loops ? std::floor(to / length) : 0.0;
    // Handed out by reference: events a handler adds wait until these are done.
    ++clip->m_firing;
    // The destructor runs on the early return at the event limit too, so m_firing cannot stay
    // raised. It is declared after clip and so runs while the clip is still held.
    struct EndFiring {
        AnimationClip& clip;
        ~EndFiring() { clip.EndFiring(); }
    } endFiring{*clip};
    const std::vector<AnimationEvent>& events = clip->events();
    for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& event : events) {
            const double at = event.time + cycle * length;
            // The start is included and the end is not, so an event exactly between two steps
            // fires in the second one only.
            if (at < from || at > to || (at == to && !includeEnd)) continue;
            eventFired.Invoke(state, event);
            SendEvent(state, event);
            if (++fired >= kMaxEventsPerStep) return;
        }
    }
}

bool Animation::SendEvent(AnimationState& state, const AnimationEvent& event) {
    bool received = false;
    if (GameObject* object = gameObject()) {
        // Collected first: a receiver may add components. The first few in place, so
        // an event fired in a steady frame does not allocate.
        constexpr size_t kInPlace = 8;
        std::array<AnimationEventReceiver*, kInPlace> first{};
        std::vector<AnimationEventReceiver*> more;
        size_t count = 0;
        for (const auto& component : object->components())
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get())) {
                if (count < kInPlace)
                    first[count] = receiver;
                else
                    more.push_back(receiver);
                ++count;
            }
        for (size_t i = 0; i < count; ++i) {
            AnimationEventReceiver* receiver = i < kInPlace ? first[i] : more[i - kInPlace];
            // The call stands before the || so that it is made for every receiver, even after one
            // has taken the event.
            received = receiver->ReceiveAnimationEvent(event.functionName, state, event) || received;
        }
    }
    if (!received && event.requireReceiver)
        Debug::LogError("[Animation] AnimationEvent '" + event.functionName + "' on animation '" + state.name() +
                            "' has no receiver!",
                        this);
    return received;
}

void Animation::AdvanceFade(AnimationState& state, float dt) {
    if (!state.m_fading) return;
    // Fades run on the step's own time; the state's speed does not change them.
    const float step = state.m_fadeRate * dt;
    if (state.m_weight < state.m_targetWeight)
        state.m_weight = std::min(state.m_targetWeight, state.m_weight + step);
    else
        state.m_weight = std::max(state.m_targetWeight, state.m_weight - step);
    // min and max stop exactly at the target, so comparing floats for equality works here. A
    // weight of 0.1 with a step of 0.2 becomes 0, not -0.1, and the state stops.
    if (state.m_weight == state.m_targetWeight) {
        state.m_fading = false;
        if (state.m_targetWeight == 0) StopState(state);
    }
}

// True when every enabled state ends, or fades out, within that many seconds; also true when none
// is enabled. A Once state at 1.5 of 2 seconds with speed 2 has 0.25 seconds left.
bool Animation::AllFinishWithin(float seconds) const {
    // The queued state itself counts too: queued behind itself, it plays again once done.
    for (const auto& state : m_states) {
        if (!state->enabled()) continue;
        float remaining = std::numeric_limits<float>::infinity();
        const WrapMode mode = EffectiveWrapMode(*state);
        if (mode == WrapMode::Once && state->speed() != 0) {
            remaining = state->speed() > 0 ? (state->length() - state->time()) / state->speed()
                                           : state->time() / -state->speed();
        }
        if (state->m_fading && state->m_targetWeight == 0 && state->m_fadeRate > 0)
            remaining = std::min(remaining, state->m_weight / state->m_fadeRate);
        // Written as a negation so that a NaN counts as not finishing.
        if (!(remaining <= seconds)) return false;
    }
    return true;
}

bool Animation::PlayingStatesEnd() const {
    // A state that never ends has infinite time left, which is above the largest float, so it
    // alone fails this limit.
    return AllFinishWithin(std::numeric_limits<float>::max());
}

void Animation::StartQueued() {
    while (!m_queue.empty()) {
        // Copied, because the entry is erased before its values are used to start the state.
        const Queued next = m_queue.front();
        if (!AllFinishWithin(next.crossFade ? next.fadeLength : 0.0f)) return;
        m_queue.erase(m_queue.begin());
        if (next.crossFade)
            CrossFade(next.state->name(), next.fadeLength, next.mode);
        else
            Play(next.state->name(), next.mode);
        // The next entry waits for this one.
    }
}

} // namespace engine
