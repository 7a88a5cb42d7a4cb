#include "foundation/scheduling/timers/StaticUpdater.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Tessal::Common::Utility {

struct UpdaterEvent::State : engine::detail::EventStateBase {
    struct Slot {
        Handler fn;
        std::atomic<bool> live{true};
    };

    using Index = std::unordered_map<uint64_t, Slot*>;

    std::mutex lock; // guards added, byId, nextId, dirty, spare and spareIds, and changes of slots
    std::vector<std::shared_ptr<Slot>> added;
    Index byId; // the live slots
    uint64_t nextId = 0;
    bool dirty = false;
    // Slots and index entries of disconnected handlers, taken again by the next
    // subscribers: a timer started anew every few frames takes nothing from the heap.
    std::vector<std::shared_ptr<Slot>> spare;
    std::vector<Index::node_type> spareIds;

    // Changed only by the raising (main) thread under the lock, so it reads them without.
    std::vector<std::shared_ptr<Slot>> slots;
    std::vector<std::shared_ptr<Slot>> dead; // handlers to destroy outside the lock
    bool invoking = false;

    void Disconnect(uint64_t id) override {
        std::lock_guard guard(lock);
        auto it = byId.find(id);
        if (it == byId.end()) return;
        it->second->live.store(false, std::memory_order_release);
        spareIds.push_back(byId.extract(it));
        dirty = true;
    }

    // Takes in the handlers added since the last raise and drops the disconnected ones.
    void Settle() {
        {
            std::lock_guard guard(lock);
            if (dirty) {
                for (auto& slot : slots)
                    if (!slot->live.load(std::memory_order_relaxed)) dead.push_back(std::move(slot));
                std::erase(slots, nullptr);
                for (auto& slot : added)
                    if (!slot->live.load(std::memory_order_relaxed)) dead.push_back(std::move(slot));
                std::erase(added, nullptr);
                dirty = false;
            }
            for (auto& slot : added)
                slots.push_back(std::move(slot));
            added.clear();
        }
        // A handler may own the last reference to a timer, whose destructor disconnects.
        for (auto& slot : dead)
            slot->fn = nullptr;
        std::lock_guard guard(lock);
        for (auto& slot : dead)
            spare.push_back(std::move(slot));
        dead.clear();
    }
};

UpdaterEvent::UpdaterEvent() : m_state(std::make_shared<State>()) {}

UpdaterEvent::~UpdaterEvent() = default;

Connection UpdaterEvent::Subscribe(Handler handler) {
    State& s = *m_state;
    std::lock_guard guard(s.lock);
    std::shared_ptr<State::Slot> slot;
    if (!s.spare.empty()) {
        slot = std::move(s.spare.back());
        s.spare.pop_back();
        slot->live.store(true, std::memory_order_relaxed);
    } else {
        slot = std::make_shared<State::Slot>();
    }
    slot->fn = std::move(handler);
    const uint64_t id = ++s.nextId;
    if (!s.spareIds.empty()) {
        State::Index::node_type entry = std::move(s.spareIds.back());
        s.spareIds.pop_back();
        entry.key() = id;
        entry.mapped() = slot.get();
        s.byId.insert(std::move(entry));
    } else {
        s.byId.emplace(id, slot.get());
    }
    s.added.push_back(std::move(slot));
    return Connection(m_state, id);
}

bool UpdaterEvent::HasSubscribers() const {
    return SubscriberCount() > 0;
}

size_t UpdaterEvent::SubscriberCount() const {
    std::lock_guard guard(m_state->lock);
    return m_state->byId.size();
}

void UpdaterEvent::Invoke(float deltaTime) {
    // Keeps the state alive should a handler destroy the updater.
    std::shared_ptr<State> keep = m_state;
    State& s = *keep;
    const bool outermost = !s.invoking;
    if (outermost) s.Settle();
    s.invoking = true;
    const size_t count = s.slots.size();
    for (size_t i = 0; i < count; ++i) {
        State::Slot& slot = *s.slots[i];
        if (!slot.live.load(std::memory_order_acquire)) continue;
        try {
            slot.fn(deltaTime);
        } catch (const std::exception& e) {
            SDebug::LogException(e);
        } catch (...) {
            SDebug::LogError("[StaticUpdater] a subscriber threw a value that is no exception");
        }
    }
    if (outermost) s.invoking = false;
}

StaticUpdater* StaticUpdater::instance() {
    if (!_instance) {
        engine::GameObject* go = engine::GameObject::Create("StaticUpdater");
        StaticUpdater* updater = go->GetComponent<StaticUpdater>();
        if (!updater) updater = go->AddComponent<StaticUpdater>();
        _instance = updater;
        engine::DontDestroyOnLoad(go);
    }
    return _instance.get();
}

void StaticUpdater::Update() {
    onUpdate.Invoke(engine::Time::unscaledDeltaTime());
}

void StaticUpdater::LateUpdate() {
    onLateUpdate.Invoke(engine::Time::unscaledDeltaTime());
}

} // namespace Tessal::Common::Utility
