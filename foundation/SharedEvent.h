#pragma once
#include "foundation/Event.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// An event whose subscriptions may be added and removed from any thread, while it
// is raised on its owner's thread. Raising takes a snapshot of the handlers under
// a lock and calls them outside it, in subscription order; a handler removed before
// its turn is skipped, a handler added while raising first runs on the next raise.
// A removal on another thread may race a handler that has already begun.
template <class... Args>
class SharedEvent {
public:
    using Handler = std::function<void(Args...)>;

    SharedEvent() : m_state(std::make_shared<State>()) {}
    SharedEvent(const SharedEvent&) = delete;
    SharedEvent& operator=(const SharedEvent&) = delete;

    Connection Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(std::move(handler));
        std::lock_guard lock(m_state->mutex);
        const uint64_t id = ++m_state->nextId;
        entry->id = id;
        auto next = std::make_shared<List>(*m_state->list);
        next->push_back(std::move(entry));
        m_state->list = std::move(next);
        return Connection(m_state, id);
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(m_state->mutex);
            snapshot = m_state->list;
        }
        for (const auto& entry : *snapshot)
            if (entry->alive.load(std::memory_order_acquire)) entry->fn(args...);
    }

    bool HasSubscribers() const {
        std::lock_guard lock(m_state->mutex);
        return !m_state->list->empty();
    }

private:
    struct Entry {
        explicit Entry(Handler handler) : fn(std::move(handler)) {}
        Handler fn;
        uint64_t id = 0;
        std::atomic<bool> alive{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    struct State : engine::detail::EventStateBase {
        mutable std::mutex mutex;
        std::shared_ptr<const List> list = std::make_shared<List>();
        uint64_t nextId = 0;

        void Disconnect(uint64_t id) override {
            std::lock_guard lock(mutex);
            auto next = std::make_shared<List>();
            next->reserve(list->size());
            for (const auto& entry : *list) {
                if (entry->id == id)
                    entry->alive.store(false, std::memory_order_release);
                else
                    next->push_back(entry);
            }
            list = std::move(next);
        }
    };
    std::shared_ptr<State> m_state;
};
