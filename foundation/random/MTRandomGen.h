#pragma once
#include "engine/loop/Event.h"
#include "foundation/random/IMTRandomGen.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// MT19937 with the 1998 seeding (each word 69069 times the one before), so that
// stored (seed, draw count) pairs keep replaying the same values. A generator built
// from another's Seed() and SeedIncrement() continues exactly where that one stands;
// the rebuild regenerates state blocks instead of replaying draws.
//
// Draws are not locked: one generator belongs to one thread. Only the handler list
// of OnRandomIncrementChanged may be changed from any thread.
namespace VARNOK::Common::Utilities {

// A handler list that any thread may change while its owner raises it: a change
// copies the list under the lock and publishes the copy, and raising walks the copy
// that was current when it began.
template <class... Args>
class ConcurrentEvent {
public:
    using Handler = std::function<void(Args...)>;

    ConcurrentEvent() : m_state(std::make_shared<State>()) {}
    ConcurrentEvent(const ConcurrentEvent&) = delete;
    ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

    engine::Connection Subscribe(Handler handler) {
        std::lock_guard lock(m_state->mutex);
        auto next = std::make_shared<List>(*m_state->list);
        const uint64_t id = ++m_state->nextId;
        next->push_back(Slot{id, std::move(handler)});
        m_state->Publish(std::move(next));
        return engine::Connection(m_state, id);
    }

    bool HasSubscribers() const { return m_state->count.load(std::memory_order_acquire) != 0; }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(m_state->mutex);
            snapshot = m_state->list;
        }
        for (const Slot& slot : *snapshot)
            slot.fn(args...);
    }

private:
    struct Slot {
        uint64_t id;
        Handler fn;
    };
    using List = std::vector<Slot>;
    struct State : engine::detail::EventStateBase {
        std::mutex mutex; // guards list and nextId
        std::shared_ptr<const List> list = std::make_shared<const List>();
        uint64_t nextId = 0;
        std::atomic<size_t> count{0};

        void Publish(std::shared_ptr<const List> next) {
            count.store(next->size(), std::memory_order_release);
            list = std::move(next);
        }
        void Disconnect(uint64_t id) override {
            std::lock_guard lock(mutex);
            auto next = std::make_shared<List>();
            next->reserve(list->size());
            for (const Slot& slot : *list)
                if (slot.id != id) next->push_back(slot);
            Publish(std::move(next));
        }
    };
    std::shared_ptr<State> m_state;
};

class MTRandomGen final : public IMTRandomGen {
public:
    // Raised after every draw with the new draw count.
    ConcurrentEvent<int32_t> OnRandomIncrementChanged;

    static constexpr int32_t N = 624;
    static constexpr int32_t M = 397;
    static constexpr uint32_t UPPER_MASK = 0x80000000u;
    static constexpr uint32_t LOWER_MASK = 0x7FFFFFFFu;
    static constexpr std::array<uint32_t, 2> MAG01{0u, 0x9908B0DFu};

    // Seed 0 becomes 1337. A negative increment is logged and treated as 0.
    explicit MTRandomGen(uint32_t seed, int32_t increment = 0);
    MTRandomGen(const MTRandomGen&) = delete;
    MTRandomGen& operator=(const MTRandomGen&) = delete;
    // Starts over as a generator made with `seed` and no draws; its subscribers stay.
    void Reseed(uint32_t seed) { Start(seed, 0); }

    uint32_t NextUint() override {
        if (_mti >= N) {
            Twist();
            _mti = 0;
        }
        uint32_t y = _mt[static_cast<size_t>(_mti++)];
        // The count is 32-bit; past 2^31 - 1 draws it wraps instead of overflowing.
        _randomIncrement = static_cast<int32_t>(static_cast<uint32_t>(_randomIncrement) + 1u);
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        y ^= y >> 18;
        if (OnRandomIncrementChanged.HasSubscribers()) OnRandomIncrementChanged.Invoke(_randomIncrement);
        return y;
    }

    uint32_t Seed() const override { return _initialSeed; }
    int32_t SeedIncrement() const override { return _randomIncrement; }

private:
    void Start(uint32_t seed, int32_t increment);
    void Twist();

    std::array<uint32_t, N> _mt;
    int32_t _mti;
    uint32_t _initialSeed;
    int32_t _randomIncrement;
};

} // namespace VARNOK::Common::Utilities
