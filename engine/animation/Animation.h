#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/WrapMode.h"
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Clip-based (legacy) animation, kept as data: named clips, and one playing state
// per clip with a time, speed, weight and enabled flag. Nothing is drawn; the
// states are what other code reads and what tests inspect.
//
// Each frame (Update, game time) every enabled state advances by deltaTime x speed
// and wraps by its mode: Once stops and rewinds at the end, Loop wraps, PingPong
// runs back and forth, ClampForever holds the last frame and keeps playing.
// Cross-fades move weights towards their target; a state faded out to 0 stops.
// Queued plays start once the other states have finished (a queued cross-fade once
// they are within the fade of their end). Events of a clip fire when forward
// playback passes their time: they are raised on eventFired and delivered by
// function name to the AnimationEventReceiver components of the animated object.
//
// Layers blend bottom up: a state on a higher layer plays over the lower ones, and
// its mixing transforms (none: the whole rig) name the bones it moves.
namespace engine {

class AnimationState;
class GameObject;
class Transform;

enum class PlayMode : int32_t { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode : int32_t { CompleteOthers = 0, PlayNow = 2 };

struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float time_, std::string functionName_) : time(time_), functionName(std::move(functionName_)) {}

    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int32_t intParameter = 0;
    // An event that no component of the animated object receives is logged as an error.
    bool requireReceiver = false;
};

// A component that takes clip events by function name. Returns whether it has a
// method of that name (and ran it); the state is the one that played the event.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool ReceiveAnimationEvent(std::string_view functionName, AnimationState& state,
                                       const AnimationEvent& event) = 0;
};

// What a clip's curve moves on the object it names.
enum class ClipProperty : int32_t {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
};

// A clip asset: shared by the animations that play it. Its curves pose objects
// when the clip is sampled: each names an object by its path below the sampled one
// ("" for that object itself) and one value of its transform.
class AnimationClip {
public:
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default)
        : m_name(std::move(name)), m_length(length), m_wrapMode(wrapMode) {}

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    void SetLength(float seconds) { m_length = seconds; }
    WrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }
    // Frames per second the clip was authored at (keyframe numbers become times by it).
    float frameRate() const { return m_frameRate; }
    void SetFrameRate(float fps) { m_frameRate = fps; }

    // Events in time order; one added at an existing time goes after those. One
    // added while the clip's events fire (by a handler) joins when they are done.
    const std::vector<AnimationEvent>& events() const { return m_events; }
    void AddEvent(AnimationEvent event);

    // Replaces the curve for that object and value.
    void SetCurve(std::string relativePath, ClipProperty property, AnimationCurve curve);
    size_t curveCount() const { return m_curves.size(); }
    // Poses the object and those under it that the curves name as the clip has them
    // at that time; a path that names no object is skipped.
    void SampleAnimation(GameObject& root, float time) const;

private:
    friend class Animation;
    void Insert(AnimationEvent event);
    void EndFiring();

    struct Binding {
        std::string path;
        ClipProperty property;
        AnimationCurve curve;
    };

    std::string m_name;
    float m_length;
    WrapMode m_wrapMode;
    float m_frameRate = 30.0f;
    std::vector<AnimationEvent> m_events;
    // While events fire they are handed out by reference, so the list holds still.
    int32_t m_firing = 0;
    std::vector<AnimationEvent> m_added;
    std::vector<Binding> m_curves;
};

class AnimationState {
public:
    const std::string& name() const { return m_name; }
    const std::shared_ptr<AnimationClip>& clip() const { return m_clip; }
    float length() const { return m_clip->length(); }

    // Seconds into the clip.
    float time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    float normalizedTime() const;
    void SetNormalizedTime(float value) { m_time = value * length(); }
    float speed() const { return m_speed; }
    void SetSpeed(float value) { m_speed = value; }
    // An enabled state plays.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    float weight() const { return m_weight; }
    void SetWeight(float value);
    // Default takes the clip's mode, and the animation's when the clip has none.
    WrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }
    int32_t layer() const { return m_layer; }
    void SetLayer(int32_t value) { m_layer = value; }

    // Limits the state to that bone (and, recursive, the bones below it).
    void AddMixingTransform(Transform* mix, bool recursive = true);
    void RemoveMixingTransform(const Transform* mix);
    size_t mixingTransformCount() const { return m_mixing.size(); }
    // Whether the state moves that bone: every bone without mixing transforms.
    bool Affects(const Transform& bone) const;

private:
    friend class Animation;
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
        : m_name(std::move(name)), m_clip(std::move(clip)), m_wrapMode(m_clip->wrapMode()) {}

    std::string m_name;
    std::shared_ptr<AnimationClip> m_clip;
    float m_time = 0;
    float m_speed = 1;
    float m_weight = 0;
    bool m_enabled = false;
    WrapMode m_wrapMode;
    int32_t m_layer = 0;
    struct Mixing {
        Ref<Transform> bone;
        bool recursive;
    };
    std::vector<Mixing> m_mixing;
    // An active fade moves the weight to its target at this rate (weight per second).
    bool m_fading = false;
    float m_targetWeight = 0;
    float m_fadeRate = 0;
};

class Animation : public Behaviour {
public:
    // A snapshot of one enabled state, taken by Sample().
    struct SampledState {
        std::string name;
        float time;
        float weight;
    };

    Animation() = default;
    Animation(const Animation& other);

    // The default clip, played by Play() and automatically on enable.
    const std::shared_ptr<AnimationClip>& clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip) { m_clip = std::move(clip); }
    bool playAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(bool value) { m_playAutomatically = value; }
    WrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }

    // A state named newName for the clip; replaces a state of that name.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string newName);
    void RemoveClip(std::string_view name);
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    int32_t GetClipCount() const { return static_cast<int32_t>(m_states.size()); }
    AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    const std::vector<std::shared_ptr<AnimationState>>& states() const { return m_states; }

    // Plays at once, stopping the others (of the state's layer, or all); a state
    // already playing goes on from where it is. False, with a warning, without
    // such a state.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                    QueueMode queue = QueueMode::CompleteOthers,
                                    PlayMode mode = PlayMode::StopSameLayer);
    // Stops and rewinds; the queue is dropped.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Records the enabled states as they stand now (see lastSample).
    void Sample();
    const std::vector<SampledState>& lastSample() const { return m_lastSample; }
    int32_t sampleCount() const { return m_sampleCount; }

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Queued plays not started yet.
    size_t queuedCount() const { return m_queue.size(); }
    // Whether every playing state comes to an end by itself (a clip played once, a
    // fade to nothing): only then does a play queued now start without another call.
    bool PlayingStatesEnd() const;

    // Raised when playback passes a clip event, with the state that played it,
    // before the event goes to the object's receivers.
    Event<AnimationState&, const AnimationEvent&> eventFired;

    // Delivers an event as playback does: to every receiver of the animated object;
    // false when none has a method of that name.
    bool SendEvent(AnimationState& state, const AnimationEvent& event);

    void OnEnable() override;
    void Update() override;
    // One step of dt seconds, as Update takes with the frame's game time.
    void Advance(float dt);

private:
    // A state rather than its name: queueing and starting a clip copy no name.
    struct Queued {
        const AnimationState* state; // one of m_states
        float fadeLength;
        bool crossFade;
        PlayMode mode;
    };

    WrapMode EffectiveWrapMode(const AnimationState& state) const;
    void StopOthers(const AnimationState& kept, PlayMode mode);
    static void StopState(AnimationState& state);
    void AdvanceState(AnimationState& state, float dt);
    void FireEvents(AnimationState& state, float from, float to);
    void AdvanceFade(AnimationState& state, float dt);
    void StartQueued();
    bool AllFinishWithin(float seconds) const;
    void WarnMissing(std::string_view name) const;

    std::vector<std::shared_ptr<AnimationState>> m_states;
    std::shared_ptr<AnimationClip> m_clip;
    bool m_playAutomatically = true;
    WrapMode m_wrapMode = WrapMode::Default;
    std::vector<Queued> m_queue;
    std::vector<SampledState> m_lastSample;
    int32_t m_sampleCount = 0;
};

} // namespace engine
