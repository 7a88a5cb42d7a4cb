/*
 * Keeps an animator's bool parameters and, per layer, a list of states with the index of the
 * current one and of a requested one. Play only records a request; Update later consumes it
 * through Enter, which makes the state current and notifies its behaviours. Names are turned into
 * hashes at the door, and lookups are linear scans that compare hashes alone. States and layers
 * are only ever appended, which keeps the stored indexes valid while behaviours add more during an
 * update.
 */
#include "engine/animation/Animator.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"

namespace engine {

int32_t Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    // Bytes are read as unsigned char so that those above 127 are not sign-extended before the
    // xor. The multiplication is meant to wrap, which unsigned arithmetic defines.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

void Animator::AddBool(std::string name, bool defaultValue) {
    const int32_t hash = StringToHash(name);
    // The hash is the identity here: a parameter whose hash is already present is left alone,
    // value included.
    if (Find(hash)) return;
    m_parameters.push_back({std::move(name), hash, defaultValue});
}

// The pointer goes into m_parameters, so it holds only until the next AddBool that makes the
// vector grow.
const Animator::BoolParameter* Animator::Find(int32_t nameHash) const {
    for (const BoolParameter& parameter : m_parameters)
        if (parameter.nameHash == nameHash) return &parameter;
    return nullptr;
}

bool Animator::GetBool(int32_t nameHash) const {
    if (const BoolParameter* parameter = Find(nameHash)) return parameter->value;
    Debug::LogWarning("[Animator] parameter hash " + std::to_string(nameHash) + " does not exist");
    return false;
}

void Animator::SetBool(int32_t nameHash, bool value) {
    if (BoolParameter* parameter = Find(nameHash)) {
        parameter->value = value;
        return;
    }
    Debug::LogWarning("[Animator] parameter hash " + std::to_string(nameHash) + " does not exist");
}

} // namespace engine

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return shortNameHash == Animator::StringToHash(name);
}

// Layers can't be copied as a whole, since each state owns its behaviours through unique_ptr; they
// are rebuilt state by state with Clone. The copy goes on from the same current state, time and
// pending request, and OnStateEnter is not called for it.
Animator::Animator(const Animator& other) : Behaviour(other), m_parameters(other.m_parameters), m_speed(other.m_speed) {
    m_layers.reserve(other.m_layers.size());
    for (const Layer& layer : other.m_layers) {
        Layer copy;
        copy.current = layer.current;
        copy.normalizedTime = layer.normalizedTime;
        copy.pending = layer.pending;
        copy.pendingTime = layer.pendingTime;
        for (const State& state : layer.states) {
            State stateCopy{state.name, state.nameHash, state.length, {}};
            for (const auto& behaviour : state.behaviours)
                stateCopy.behaviours.push_back(behaviour->Clone());
            copy.states.push_back(std::move(stateCopy));
        }
        m_layers.push_back(std::move(copy));
    }
}

void Animator::AddState(std::string name, float length, int32_t layer) {
    if (layer < 0) return;
    // Adding to layer 2 of an empty animator makes layers 0 and 1 too, both without states.
    // Growing m_layers moves the layers, so references to them must not be kept across this call.
    if (static_cast<size_t>(layer) >= m_layers.size()) m_layers.resize(static_cast<size_t>(layer) + 1);
    Layer& target = m_layers[static_cast<size_t>(layer)];
    const int32_t hash = StringToHash(name);
    if (FindState(target, hash) >= 0) return;
    target.states.push_back({std::move(name), hash, length, {}});
}

// Returns an index rather than a pointer, as current and pending must survive growth of the states
// vector.
int32_t Animator::FindState(const Layer& layer, int32_t nameHash) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].nameHash == nameHash) return static_cast<int32_t>(i);
    return -1;
}

bool Animator::HasState(int32_t layer, int32_t stateNameHash) const {
    return layer >= 0 && static_cast<size_t>(layer) < m_layers.size() &&
           FindState(m_layers[static_cast<size_t>(layer)], stateNameHash) >= 0;
}

// Takes ownership in either case: when the state is missing, the behaviour is destroyed on return,
// and AddStateBehaviour then gives its caller null.
bool Animator::AttachBehaviour(std::string_view stateName, int32_t layer,
                               std::unique_ptr<StateMachineBehaviour> behaviour) {
    const int32_t hash = StringToHash(stateName);
    if (!HasState(layer, hash)) {
        Debug::LogWarning("[Animator] no state " + std::string(stateName) + " on layer " + std::to_string(layer));
        return false;
    }
    Layer& target = m_layers[static_cast<size_t>(layer)];
    target.states[static_cast<size_t>(FindState(target, hash))].behaviours.push_back(std::move(behaviour));
    return true;
}

// The pointers are borrowed from the animator and come in the order of attachment, so
// GetStateBehaviour finds the earliest match. A missing state gives an empty list without a
// warning.
std::vector<StateMachineBehaviour*> Animator::StateBehaviours(std::string_view stateName, int32_t layer) const {
    std::vector<StateMachineBehaviour*> found;
    const int32_t hash = StringToHash(stateName);
    if (!HasState(layer, hash)) return found;
    const Layer& target = m_layers[static_cast<size_t>(layer)];
    for (const auto& behaviour : target.states[static_cast<size_t>(FindState(target, hash))].behaviours)
        found.push_back(behaviour.get());
    return found;
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime) {
    if (layer < 0) {
        // Any negative layer starts the search, which ends once layer is set. If no layer has the
        // state it stays negative, and HasState below turns it down.
        for (size_t i = 0; i < m_layers.size() && layer < 0; ++i)
            if (FindState(m_layers[i], stateNameHash) >= 0) layer = static_cast<int32_t>(i);
    }
    if (!HasState(layer, stateNameHash)) {
        Debug::LogWarning("[Animator] state hash " + std::to_string(stateNameHash) + " could not be found on layer " +
                          std::to_string(layer));
        return;
    }
    Layer& target = m_layers[static_cast<size_t>(layer)];
    // One request is held per layer, so a second Play before the update replaces the first.
    target.pending = FindState(target, stateNameHash);
    target.pendingTime = normalizedTime;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const {
    AnimatorStateInfo info;
    info.speed = m_speed;
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size()) return info;
    const Layer& target = m_layers[static_cast<size_t>(layer)];
    // Until a state is entered only the speed is filled in, and a shortNameHash of 0 remains.
    if (target.current < 0) return info;
    const State& state = target.states[static_cast<size_t>(target.current)];
    info.shortNameHash = state.nameHash;
    info.normalizedTime = target.normalizedTime;
    info.length = state.length;
    return info;
}

void Animator::Enter(int32_t layerIndex, int32_t stateIndex, float normalizedTime) {
    {
        // The reference lives in its own block because the callbacks below may add layers and
        // leave it dangling.
        Layer& layer = m_layers[static_cast<size_t>(layerIndex)];
        layer.current = stateIndex;
        layer.normalizedTime = normalizedTime;
    }
    // The info is taken once, after the layer has switched, so every behaviour gets the same
    // snapshot even if an earlier one changes the animator.
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layerIndex);
    // Looked up again at each call: a behaviour may add states or behaviours.
    for (size_t i = 0;; ++i) {
        std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours =
            m_layers[static_cast<size_t>(layerIndex)].states[static_cast<size_t>(stateIndex)].behaviours;
        // The size is read anew each round, so a behaviour attached to this state during the loop
        // is also called.
        if (i >= behaviours.size()) break;
        behaviours[i]->OnStateEnter(*this, info, layerIndex);
    }
}

void Animator::StopPlayback() {
    for (Layer& layer : m_layers)
        layer.pending = -1;
}

void Animator::Update() {
    const float dt = Time::deltaTime();
    // The layer count is read each time round as well: a layer added by a behaviour is reached in
    // this same update.
    for (size_t i = 0; i < m_layers.size(); ++i) {
        Layer& layer = m_layers[i];
        if (layer.pending >= 0) {
            const int32_t state = layer.pending;
            // Cleared before Enter, so that a Play made from OnStateEnter on this layer survives
            // until the next update instead of being wiped.
            layer.pending = -1;
            Enter(static_cast<int32_t>(i), state, layer.pendingTime);
        } else if (layer.current < 0) {
            if (!layer.states.empty()) Enter(static_cast<int32_t>(i), 0, 0.0f);
        } else {
            const float length = layer.states[static_cast<size_t>(layer.current)].length;
            // With length 2, speed 1 and a frame of 0.5 seconds, the time grows by 0.25. The test
            // also keeps a zero length out of the division.
            if (length > 0) layer.normalizedTime += dt * m_speed / length;
        }
    }
}

} // namespace engine
