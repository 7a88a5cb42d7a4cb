#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The one event type of the project, with scoped subscriptions.
//
//  - Handlers run in subscription order.
//  - A handler unsubscribed during Invoke is not called afterwards.
//  - A handler added during Invoke first runs on the next Invoke.
//  - A Connection that outlives its Event releases harmlessly.
//  - Invoke does not allocate; subscribing does.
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

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Subscribe(Handler handler) {
        State& s = *m_state;
        uint64_t id = ++s.nextId;
        (s.invoking > 0 ? s.pending : s.slots).push_back(Slot{id, std::move(handler)});
        return Connection(m_state, id);
    }

    void Invoke(Args... args) const {
        // Keeps the state alive if a handler destroys the event's owner.
        std::shared_ptr<State> keep = m_state;
        State& s = *keep;
        ++s.invoking;
        struct Guard {
            State& s;
            ~Guard() {
                if (--s.invoking == 0) s.Settle();
            }
        } guard{s};
        const size_t count = s.slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (s.slots[i].id != 0) s.slots[i].fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool HasSubscribers() const {
        for (const Slot& slot : m_state->slots)
            if (slot.id != 0) return true;
        for (const Slot& slot : m_state->pending)
            if (slot.id != 0) return true;
        return false;
    }
    size_t SubscriberCount() const {
        size_t n = 0;
        for (const Slot& slot : m_state->slots)
            n += slot.id != 0;
        for (const Slot& slot : m_state->pending)
            n += slot.id != 0;
        return n;
    }
    void Clear() {
        for (Slot& slot : m_state->slots)
            slot.id = 0;
        for (Slot& slot : m_state->pending)
            slot.id = 0;
        m_state->dirty = true;
        if (m_state->invoking == 0) m_state->Settle();
    }

private:
    struct Slot {
        uint64_t id; // 0 = removed
        Handler fn;
    };
    struct State : detail::EventStateBase {
        std::vector<Slot> slots;
        std::vector<Slot> pending; // added while invoking
        uint64_t nextId = 0;
        int invoking = 0;
        bool dirty = false;

        void Disconnect(uint64_t id) override {
            for (auto* list : {&slots, &pending}) {
                for (Slot& slot : *list) {
                    if (slot.id == id) {
                        slot.id = 0;
                        dirty = true;
                        if (invoking == 0) Settle();
                        return;
                    }
                }
            }
        }
        void Settle() {
            if (dirty) {
                std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
                std::erase_if(pending, [](const Slot& s) { return s.id == 0; });
                dirty = false;
            }
            for (Slot& slot : pending)
                slots.push_back(std::move(slot));
            pending.clear();
        }
    };
    std::shared_ptr<State> m_state;
};

} // namespace engine
