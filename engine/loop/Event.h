#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// The one event type of the project, with scoped subscriptions.
//
//  - Handlers run in subscription order.
//  - A handler unsubscribed during Invoke is not called afterwards.
//  - A handler added during Invoke first runs on the next Invoke.
//  - A Connection that outlives its Event releases harmlessly.
//  - Invoke does not allocate; subscribing a handler whose captures fit a
//    std::function's own room takes from the heap only to grow the list (or,
//    while the event runs, the list of those added then, unless room was kept).
//  - Invoke does not catch: a throwing handler skips the later ones (callers that
//    need shielding wrap the call).
// Events belong to one thread (the main thread) unless their owner guards them.
namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Disconnect(uint64_t id) = 0;
};
} // namespace detail

// Move-only handle of one subscription; disconnects in its destructor.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventStateBase> state, uint64_t id) : m_state(std::move(state)), m_id(id) {}
    Connection(Connection&& other) noexcept : m_state(std::move(other.m_state)), m_id(std::exchange(other.m_id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_state = std::move(other.m_state);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (m_id == 0) return;
        if (auto state = m_state.lock()) state->Disconnect(m_id);
        m_state.reset();
        m_id = 0;
    }
    // Gives up ownership: the handler stays subscribed for the event's lifetime.
    void Release() {
        m_state.reset();
        m_id = 0;
    }
    bool Connected() const { return m_id != 0 && !m_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> m_state;
    uint64_t m_id = 0;
};

namespace detail {

// A subscribed handler, whatever the event's arguments: each Event<Args...> keeps
// its std::function in place in its slot (every signature's has the same size), so
// subscribing takes no box from the heap, and the bookkeeping of subscriptions
// (EventSlots) is compiled once for every event instead of once per signature in
// every file that names the event.
class EventHandler {
public:
    template <class Fn>
    requires(!std::is_same_v<std::decay_t<Fn>, EventHandler>) explicit EventHandler(Fn&& fn) noexcept
        : m_manage(&Manage<std::decay_t<Fn>>) {
        using Stored = std::decay_t<Fn>;
        static_assert(sizeof(Stored) <= kSize && alignof(Stored) <= kAlign &&
                      std::is_nothrow_move_constructible_v<Stored>);
        ::new (static_cast<void*>(m_bytes)) Stored(std::forward<Fn>(fn));
    }
    EventHandler(EventHandler&& other) noexcept;
    EventHandler& operator=(EventHandler&& other) noexcept;
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;
    ~EventHandler();

    template <class Fn>
    const Fn& As() const {
        return *std::launder(reinterpret_cast<const Fn*>(m_bytes));
    }

private:
    static constexpr size_t kSize = sizeof(std::function<void()>);
    static constexpr size_t kAlign = alignof(std::function<void()>);
    // Moves the handler at `from` to `to` (none: destroys it) and ends it at `from`.
    using ManageFn = void (*)(void* from, void* to) noexcept;
    template <class Stored>
    static void Manage(void* from, void* to) noexcept {
        Stored* stored = static_cast<Stored*>(from);
        if (to) ::new (to) Stored(std::move(*stored));
        stored->~Stored();
    }

    alignas(kAlign) unsigned char m_bytes[kSize];
    ManageFn m_manage = nullptr; // none once moved from
};

// The subscriptions of one event: handlers in subscription order, those added
// while the event runs kept apart until it returns, removals settled then.
class EventSlots final : public EventStateBase {
public:
    struct Slot {
        uint64_t id; // 0 = removed
        EventHandler handler;
    };

    // The new subscription's id (never 0).
    uint64_t Add(EventHandler handler);
    // Room for one more handler added while the event runs.
    void ReserveAddWhileInvoking();
    void Disconnect(uint64_t id) override;
    void Clear();
    bool HasSubscribers() const;
    size_t SubscriberCount() const;

    void BeginInvoke() { ++m_invoking; }
    void EndInvoke() {
        if (--m_invoking == 0) Settle();
    }
    // The handlers an invocation calls: those subscribed before it began.
    const std::vector<Slot>& slots() const { return m_slots; }

private:
    void Settle();

    std::vector<Slot> m_slots;
    std::vector<Slot> m_pending; // added while invoking
    uint64_t m_nextId = 0;
    size_t m_addsWhileInvoking = 0; // room kept in m_pending
    int m_invoking = 0;
    bool m_dirty = false;
};

std::shared_ptr<EventSlots> MakeEventSlots();

} // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_state(detail::MakeEventSlots()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Subscribe(Handler handler) {
        return Connection(m_state, m_state->Add(detail::EventHandler(std::move(handler))));
    }

    void Invoke(Args... args) const {
        // Keeps the state alive if a handler destroys the event's owner.
        std::shared_ptr<detail::EventSlots> keep = m_state;
        detail::EventSlots& s = *keep;
        s.BeginInvoke();
        struct Guard {
            detail::EventSlots& s;
            ~Guard() { s.EndInvoke(); }
        } guard{s};
        const std::vector<detail::EventSlots::Slot>& slots = s.slots();
        const size_t count = slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (slots[i].id != 0) slots[i].handler.template As<Handler>()(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool HasSubscribers() const { return m_state->HasSubscribers(); }
    size_t SubscriberCount() const { return m_state->SubscriberCount(); }
    void Clear() { m_state->Clear(); }
    // For a subscriber that subscribes again from within its own handler (a tier
    // moving on while the event fires): that subscription then takes nothing from
    // the heap. Each call keeps room for one more.
    void ReserveAddWhileInvoking() { m_state->ReserveAddWhileInvoking(); }

private:
    std::shared_ptr<detail::EventSlots> m_state;
};

} // namespace engine
