#pragma once
#include "engine/loop/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// Calls by name, for code that names what to call in data (a button that sends
// "CollectReward" to its target, a tap that sends "ScrollClicked" with its position):
//  - messages: every component of the object that implements IMessageReceiver is
//    offered the method name (enabled or not, like a direct call) and answers
//    whether it has such a method; with RequireReceiver an unanswered message is
//    logged. Upwards goes to the object and its parents, Broadcast to the object and
//    its active descendants.
//  - timed calls: Invoke sends the message to one component after a delay of game
//    time (none at time scale 0), once or repeating; they stop when the component is
//    destroyed or its object deactivated, and CancelInvoke stops them by name.
//  - routines by name: a routine started under a name can be stopped by that name.
// Main thread only.
namespace engine {
class Behaviour;
class GameObject;
} // namespace engine

namespace engine::ui {

using MessageArgument = std::variant<std::monostate, bool, int32_t, float, std::string, Vector2, Vector3, GameObject*>;

enum class SendMessageOptions : int32_t { RequireReceiver, DontRequireReceiver };

class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    // Runs the method when the component has one of that name; false otherwise.
    virtual bool OnMessage(std::string_view method, const MessageArgument& argument) = 0;
};

class Messages {
public:
    // True when some component received the message.
    static bool Send(GameObject& target, std::string_view method, const MessageArgument& argument = {},
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    static bool SendUpwards(GameObject& target, std::string_view method, const MessageArgument& argument = {},
                            SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
    static bool Broadcast(GameObject& target, std::string_view method, const MessageArgument& argument = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

    // The target must implement IMessageReceiver; a call it does not answer is logged.
    // Names are kept once each (they are the program's own constants) in room made
    // with the program, so starting a call or routine copies no text to the heap.
    static void Invoke(Behaviour& target, std::string_view method, float delay);
    // First after `delay`, then every `rate` seconds of game time (rate > 0).
    static void InvokeRepeating(Behaviour& target, std::string_view method, float delay, float rate);
    static void CancelInvoke(Behaviour& target, std::string_view method);
    static void CancelInvoke(Behaviour& target);
    static bool IsInvoking(const Behaviour& target, std::string_view method);

    // Starts the routine on the owner (engine::Behaviour::StartCoroutine) under a name.
    static RoutineHandle StartCoroutine(Behaviour& owner, std::string_view name, Routine routine);
    // Stops every routine the owner runs under that name.
    static void StopCoroutine(Behaviour& owner, std::string_view name);
    static bool IsRunning(const Behaviour& owner, std::string_view name);

    static void ResetForTests();
};

} // namespace engine::ui
