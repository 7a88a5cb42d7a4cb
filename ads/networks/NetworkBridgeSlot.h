#pragma once
#include "ads/providers/AdDeviceFacts.h"
#include "engine/loop/Event.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <utility>
#include <vector>

// How a network's facade makes, keeps, starts and drops its platform bridge, and
// where it runs.
namespace Tessal::Monetization::AdBridgeCommon {

// The editors run every network (against the simulated SDKs), a phone by the
// network's own rule for it, any other platform none.
inline bool RunsOn(const AdDeviceFacts& device, bool onIPhone, bool onAndroid) {
    if (device.isIPhone()) return onIPhone;
    if (device.isAndroid()) return onAndroid;
    return device.isEditor();
}

// A bridge component on an object of its own that outlives scene loads; the object
// carries the name the native side sends its callbacks to.
template <class T>
T* MakeBridgeObject(const std::string& receiverName) {
    engine::GameObject* object = engine::GameObject::Create(receiverName);
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<T>();
}

// The same for a bridge that listens to its callbacks from the start: `Listen(args...)`.
template <class T, class... Args>
T* MakeListeningBridge(const std::string& receiverName, Args&&... args) {
    T* bridge = MakeBridgeObject<T>(receiverName);
    bridge->Listen(std::forward<Args>(args)...);
    return bridge;
}

// What a bridge does with a native callback it listens to: raises `event` of its own,
// with the callback's text, or without it for an event that takes none.
template <class Bridge, class Owner, class... Args>
engine::NativeBridge::Receiver RaiseEvent(Bridge* bridge, engine::Event<Args...> Owner::*event) {
    return [bridge, event](const std::string& text) {
        if constexpr (sizeof...(Args) == 0)
            (bridge->*event).Invoke();
        else
            (bridge->*event).Invoke(text);
    };
}

// The phone's bridge. The editor has none (nullptr); any other platform has none
// either, and `noBridge` says so first.
template <class Base, class IOS, class Android, class NoBridge>
Base* MakePhoneBridge(const AdDeviceFacts& device, NoBridge&& noBridge) {
    if (device.isIPhone()) return IOS::CreatePlugin();
    if (device.isAndroid()) return Android::CreatePlugin();
    if (!device.isEditor()) noBridge();
    return nullptr;
}

// The facade's bridge and the forwarders from the bridge's events to the facade's.
template <class Component>
struct BridgeSlot {
    engine::Ref<Component> bridge;
    std::vector<engine::Connection> forwarders;

    template <class... Args>
    void Forward(engine::Event<Args...>& from, engine::Event<Args...>& to) {
        forwarders.push_back(from.Subscribe([&to](Args... args) { to.Invoke(args...); }));
    }

    // Keeps `made` once `start` returns. A start that throws keeps nothing: its
    // forwarders and its object go, so a later start makes a new bridge instead of
    // counting this one as started.
    template <class Start>
    void StartAndKeep(Component* made, Start&& start) {
        try {
            start();
        } catch (...) {
            forwarders.clear();
            engine::DestroyImmediate(made->gameObject());
            throw;
        }
        bridge = made;
    }

    void DestroyBridgeObject() {
        if (Component* kept = bridge.get()) engine::DestroyImmediate(kept->gameObject());
    }
};

// The facade's one slot (`State` is the slot or a facade's slot derived from it),
// made on first use and kept for the process.
template <class State>
State& SlotOf() {
    static State state;
    return state;
}

// Destroys the kept bridge's object, then forgets all the slot held, its own
// fields too (`State` is the slot or a facade's slot derived from it; tests).
template <class State>
void ResetSlot(State& state) {
    state.DestroyBridgeObject();
    state = State{};
}

} // namespace Tessal::Monetization::AdBridgeCommon
