#pragma once
#include "foundation/random/VarnokRandom.h"

#include <cstdint>
#include <utility>
#include <vector>

// A weighted roulette over cumulative weights. The draw runs from 0 to the total
// inclusive, so the first entry gets weight + 1 of the total + 1 chances; stored
// route seeds replay only with exactly this draw.
namespace VARNOK::Common::Utilities {

template <class T>
class WeightRandomizedContainer {
public:
    struct WeightedEntry {
        int32_t AccumulatedWeight;
        T WeightedObject;
    };

    // A weight of 0 adds nothing.
    void Add(T object, int32_t weight) {
        if (weight == 0) return;
        _accumulatedWeight = Wrap(static_cast<int64_t>(_accumulatedWeight) + weight);
        _entries.push_back(WeightedEntry{_accumulatedWeight, std::move(object)});
    }

    void Clear() {
        _entries.clear();
        _accumulatedWeight = 0;
    }

    // One draw even when empty; T{} when no entry qualifies.
    T GetRandom(VarnokRandom& random) const {
        const int32_t r = random.Range(0, Wrap(static_cast<int64_t>(_accumulatedWeight) + 1));
        for (const WeightedEntry& entry : _entries)
            if (entry.AccumulatedWeight >= r) return entry.WeightedObject;
        return T{};
    }

    bool IsEmpty() const { return _entries.empty(); }
    int32_t Count() const { return static_cast<int32_t>(_entries.size()); }

private:
    // Totals are 32-bit and wrap like the stored data they came from.
    static int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

    std::vector<WeightedEntry> _entries;
    int32_t _accumulatedWeight = 0;
};

} // namespace VARNOK::Common::Utilities
