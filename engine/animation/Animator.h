#pragma once
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A state-machine animation controller kept as data: its named boolean
// parameters, its layers of named states and a playback speed. Nothing is
// animated; the parameters, the current state of each layer and its normalized
// time are what game code sets and tests inspect. A parameter is named once
// (AddBool) and then read and written by name or by its hash (StringToHash, the
// same for the same name in every run); asking for a parameter the controller
// lacks logs a warning and reads false. Writing by hash allocates nothing.
//
// States: the first state added to a layer is its default state, entered on the
// animator's first update. Each update (game time) the current state of every
// layer advances its normalized time by deltaTime x speed / length (it keeps
// growing past 1: the integer part counts the loops). Play asks for a state and
// takes effect on the next update, where the state is entered at the requested
// normalized time without advancing in that update; entering a state, also the
// one already current, calls its behaviours' OnStateEnter. A behaviour that plays
// a state from OnStateEnter therefore never recurses. Main thread only.
namespace engine {

class Animator;

struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    float normalizedTime = 0;
    float length = 0;
    // The animator's speed when the info was taken.
    float speed = 1;
    bool IsName(std::string_view name) const;
};

// Script attached to one state of an animator. Each animator has its own copy
// (Clone), so a behaviour may keep state per animated object.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
};

class Animator : public Behaviour {
public:
    struct BoolParameter {
        std::string name;
        int32_t nameHash = 0;
        bool value = false;
    };

    Animator() = default;
    Animator(const Animator& other);
    Animator& operator=(const Animator&) = delete;

    // 32-bit FNV-1a of the name's bytes.
    static int32_t StringToHash(std::string_view name);

    // A parameter already named keeps its value.
    void AddBool(std::string name, bool defaultValue = false);
    bool HasParameter(int32_t nameHash) const { return Find(nameHash) != nullptr; }
    bool GetBool(int32_t nameHash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetBool(int32_t nameHash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    const std::vector<BoolParameter>& parameters() const { return m_parameters; }

    // ---- states
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    int32_t layerCount() const { return static_cast<int32_t>(m_layers.size()); }

    // Adds the state to the layer (layers up to it are made); a length of 0 or less
    // holds the state's time. A name already on the layer keeps its state.
    void AddState(std::string name, float length, int32_t layer = 0);
    bool HasState(int32_t layer, int32_t stateNameHash) const;
    // Attaches a behaviour to a state; none (a warning) when the layer lacks the state.
    template <class T>
    T* AddStateBehaviour(std::string_view stateName, int32_t layer = 0) {
        auto owned = std::make_unique<T>();
        T* behaviour = owned.get();
        return AttachBehaviour(stateName, layer, std::move(owned)) ? behaviour : nullptr;
    }
    template <class T>
    T* GetStateBehaviour(std::string_view stateName, int32_t layer = 0) const {
        for (StateMachineBehaviour* behaviour : StateBehaviours(stateName, layer))
            if (auto* typed = dynamic_cast<T*>(behaviour)) return typed;
        return nullptr;
    }

    // Enters the state on the next update, at that normalized time. Layer -1 takes
    // the first layer that has the state. A state no layer has logs a warning.
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = 0);
    void Play(int32_t stateNameHash, int32_t layer = -1, float normalizedTime = 0);
    // Ends playback: plays asked for and not entered yet are dropped, so the states
    // the layers are in go on as the state machine runs them.
    void StopPlayback();
    // The current state of the layer; all zero before the layer entered one.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;

    void Update() override;

private:
    struct State {
        std::string name;
        int32_t nameHash = 0;
        float length = 0;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    struct Layer {
        std::vector<State> states;
        int32_t current = -1;
        float normalizedTime = 0;
        int32_t pending = -1;
        float pendingTime = 0;
    };

    const BoolParameter* Find(int32_t nameHash) const;
    BoolParameter* Find(int32_t nameHash) {
        return const_cast<BoolParameter*>(static_cast<const Animator&>(*this).Find(nameHash));
    }
    static int32_t FindState(const Layer& layer, int32_t nameHash);
    bool AttachBehaviour(std::string_view stateName, int32_t layer, std::unique_ptr<StateMachineBehaviour> behaviour);
    std::vector<StateMachineBehaviour*> StateBehaviours(std::string_view stateName, int32_t layer) const;
    void Enter(int32_t layerIndex, int32_t stateIndex, float normalizedTime);

    std::vector<BoolParameter> m_parameters;
    std::vector<Layer> m_layers;
    float m_speed = 1;
};

} // namespace engine
