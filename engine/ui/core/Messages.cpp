/*
 * Offers method names to components that implement IMessageReceiver, at once or after a delay, and
 * keeps track of routines started under a name. Immediate sends go through Offer object by object,
 * and Report logs an unanswered one if a receiver was required. Timed calls run as an
 * InvokeRoutine coroutine on the target itself. Named routines of both sorts are recorded in one
 * shared state as owner, name and handle; Prune drops ended entries when another is started or
 * stopped. The entries hold views, so their names first pass through NameTable.
 */
#include "engine/ui/core/Messages.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/ToolkitState.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

namespace {

struct NamedRoutine {
    Ref<Behaviour> owner;
    std::string_view name; // kept
    RoutineHandle handle;
};

// Every name used, for the program's life: running routines hold views of them. The
// text goes into blocks and the sorted index keeps room, both made with the program,
// so a name's first use, even mid-run, takes nothing from the heap.
class NameTable {
public:
    static constexpr size_t kBlock = 4096;
    static constexpr size_t kRoom = 256;

    NameTable() {
        m_sorted.reserve(kRoom);
        m_blocks.reserve(8);
        NewBlock(kBlock);
    }

    // Returns a view of the table's own copy, adding one if the name is new. The views point into
    // separately allocated blocks, so they stay valid when either vector grows.
    std::string_view Keep(std::string_view name) {
        auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), name);
        if (at != m_sorted.end() && *at == name) return *at;
        // A name is never split over two blocks: with 10 bytes free, a name of 13 starts a new
        // block of 4096 and leaves 4083, and the 10 bytes stay unused. A name longer than a block
        // gets one of its own size.
        if (m_free < name.size()) NewBlock(std::max(kBlock, name.size()));
        const std::string_view kept(m_next, name.size());
        std::copy(name.begin(), name.end(), m_next);
        m_next += name.size();
        m_free -= name.size();
        // Inserting at the position found by the search keeps the index sorted, which the next
        // binary search relies on.
        m_sorted.insert(at, kept);
        return kept;
    }

private:
    void NewBlock(size_t size) {
        m_blocks.push_back(std::make_unique<char[]>(size));
        m_next = m_blocks.back().get();
        m_free = size;
    }

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    size_t m_free = 0;
    std::vector<std::string_view> m_sorted;
};

struct MessagesState {
    // Room for what the interface keeps running at once: a run's messages start
    // their named routines without the heap.
    static constexpr size_t kRoom = 32;
    MessagesState() {
        invokes.reserve(kRoom);
        routines.reserve(kRoom);
    }
    // Timed calls and named routines have separate lists, so CancelInvoke does not touch a routine
    // of the same name, nor StopCoroutine a timed call.
    std::vector<NamedRoutine> invokes;
    std::vector<NamedRoutine> routines;
    NameTable names;
};

MessagesState& State() {
    static MessagesState state;
    return state;
}
// Made with the program, so that a run's first named routine does not make it.
[[maybe_unused]] const MessagesState& g_madeAtStart = State();

std::string_view Kept(std::string_view name) {
    return State().names.Keep(name);
}

void Prune(std::vector<NamedRoutine>& list) {
    // An entry goes when its owner is gone or its routine no longer runs, whichever comes first.
    std::erase_if(list, [](const NamedRoutine& r) { return !r.owner || !Routines::IsRunning(r.handle); });
}

bool Offer(GameObject& object, std::string_view method, const MessageArgument& argument) {
    bool received = false;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* component = object.components()[i].get();
        auto* receiver = engine::detail::ComponentCast<IMessageReceiver>(component);
        if (!receiver) continue;
        // OnMessage stands left of the ||, so later receivers are still called after one has
        // answered.
        detail::Shielded(component, [&] { received = receiver->OnMessage(method, argument) || received; });
    }
    return received;
}

bool BroadcastTo(Transform& t, std::string_view method, const MessageArgument& argument, bool self) {
    GameObject* go = t.gameObject();
    // The object the broadcast starts from is offered the message even when inactive. An inactive
    // child returns here before its own children are visited, so its whole branch is skipped.
    if (!self && !go->activeInHierarchy()) return false;
    bool received = Offer(*go, method, argument);
    for (int32_t i = 0; i < t.childCount(); ++i)
        received = BroadcastTo(*t.GetChild(i), method, argument, false) || received;
    return received;
}

bool Report(bool received, const GameObject& target, std::string_view method, SendMessageOptions options) {
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("[UI] message '" + std::string(method) + "' to '" + target.name() + "' has no receiver",
                        &target);
    return received;
}

// The coroutine outlives the call that made it, so `method` must view kept text and the target is
// held through a Ref, not a plain pointer.
Routine InvokeRoutine(Ref<Behaviour> target, std::string_view method, float delay, float rate) {
    co_yield WaitForSeconds{delay};
    while (true) {
        // The target is fetched again after each wait, because it may have been destroyed
        // meanwhile; the routine then ends quietly.
        Behaviour* behaviour = target.get();
        if (!behaviour) co_return;
        auto* receiver = dynamic_cast<IMessageReceiver*>(behaviour);
        bool received = false;
        detail::Shielded(behaviour, [&] { received = receiver && receiver->OnMessage(method, MessageArgument{}); });
        // An unanswered call is logged but does not end a repeating one, which logs again at each
        // turn.
        if (!received)
            Debug::LogError("[UI] timed call '" + std::string(method) + "' on '" + behaviour->name() +
                                "' has no receiver",
                            behaviour);
        // Invoke passes a rate of 0 and so ends after one call. With a delay of 2 and a rate of
        // 0.5, the waits are 2 seconds, then 0.5 between calls.
        if (!(rate > 0.0f)) co_return;
        co_yield WaitForSeconds{rate};
    }
}

void StartInvoke(Behaviour& target, std::string_view method, float delay, float rate) {
    // Checked before anything is scheduled, so a component that cannot take calls by name is
    // reported at once and not after the delay.
    if (!dynamic_cast<IMessageReceiver*>(&target)) {
        Debug::LogError("[UI] '" + target.name() + "' takes no calls by name; '" + std::string(method) +
                            "' is not scheduled",
                        &target);
        return;
    }
    Prune(State().invokes);
    const std::string_view kept = Kept(method);
    RoutineHandle handle = target.StartCoroutine(InvokeRoutine(Ref<Behaviour>(&target), kept, delay, rate));
    // Without a valid handle there is nothing to cancel later, so no entry is made.
    if (handle) State().invokes.push_back({Ref<Behaviour>(&target), kept, handle});
}

} // namespace

bool Messages::Send(GameObject& target, std::string_view method, const MessageArgument& argument,
                    SendMessageOptions options) {
    return Report(Offer(target, method, argument), target, method, options);
}

bool Messages::SendUpwards(GameObject& target, std::string_view method, const MessageArgument& argument,
                           SendMessageOptions options) {
    bool received = false;
    // The walk does not stop at the first receiver, nor does it skip inactive parents.
    for (Transform* t = target.transform(); t; t = t->parent())
        received = Offer(*t->gameObject(), method, argument) || received;
    return Report(received, target, method, options);
}

bool Messages::Broadcast(GameObject& target, std::string_view method, const MessageArgument& argument,
                         SendMessageOptions options) {
    return Report(BroadcastTo(*target.transform(), method, argument, true), target, method, options);
}

void Messages::Invoke(Behaviour& target, std::string_view method, float delay) {
    StartInvoke(target, method, delay, 0.0f);
}

void Messages::InvokeRepeating(Behaviour& target, std::string_view method, float delay, float rate) {
    // Written as a negated comparison so that NaN is refused along with zero and negative rates.
    if (!(rate > 0.0f)) {
        Debug::LogError("[UI] a repeating call needs a rate above 0; '" + std::string(method) + "' is not scheduled",
                        &target);
        return;
    }
    StartInvoke(target, method, delay, rate);
}

void Messages::CancelInvoke(Behaviour& target, std::string_view method) {
    auto& invokes = State().invokes;
    // The loop only stops routines; entries are erased afterwards, since erasing here would
    // invalidate the iteration.
    for (const NamedRoutine& entry : invokes)
        if (entry.owner.get() == &target && entry.name == method) Routines::Stop(entry.handle);
    Prune(invokes);
}

void Messages::CancelInvoke(Behaviour& target) {
    auto& invokes = State().invokes;
    for (const NamedRoutine& entry : invokes)
        if (entry.owner.get() == &target) Routines::Stop(entry.handle);
    Prune(invokes);
}

bool Messages::IsInvoking(const Behaviour& target, std::string_view method) {
    // Ended entries can stay listed until the next Prune, so finding one is not enough and the
    // handle is asked too.
    for (const NamedRoutine& entry : State().invokes)
        if (entry.owner.get() == &target && entry.name == method && Routines::IsRunning(entry.handle)) return true;
    return false;
}

RoutineHandle Messages::StartCoroutine(Behaviour& owner, std::string_view name, Routine routine) {
    Prune(State().routines);
    // A routine already running under the same name is left alone, so one name can stand for
    // several routines.
    RoutineHandle handle = owner.StartCoroutine(std::move(routine));
    // A routine that has already ended when StartCoroutine returns gets no entry.
    if (handle && Routines::IsRunning(handle)) State().routines.push_back({Ref<Behaviour>(&owner), Kept(name), handle});
    return handle;
}

void Messages::StopCoroutine(Behaviour& owner, std::string_view name) {
    auto& routines = State().routines;
    for (const NamedRoutine& entry : routines)
        if (entry.owner.get() == &owner && entry.name == name) Routines::Stop(entry.handle);
    Prune(routines);
}

bool Messages::IsRunning(const Behaviour& owner, std::string_view name) {
    for (const NamedRoutine& entry : State().routines)
        if (entry.owner.get() == &owner && entry.name == name && Routines::IsRunning(entry.handle)) return true;
    return false;
}

// Only the records are dropped: no routine is stopped here, and the kept names stay, as running
// routines may still view them.
void Messages::ResetForTests() {
    State().invokes.clear();
    State().routines.clear();
}

} // namespace engine::ui
