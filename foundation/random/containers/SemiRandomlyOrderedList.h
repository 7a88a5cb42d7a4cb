#pragma once
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/VarnokRandom.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A shuffle bag: entries come out in shuffled order without repeats. Used entries
// are shuffled and appended behind the remaining ready ones once only a few remain,
// so an entry comes again only after most others had their turn. Every shuffle
// draws from the caller's generator, so a run's choices follow its seed.
namespace VARNOK::Common::Utilities {

template <class T, class KeyEqual = std::equal_to<T>>
class SemiRandomlyOrderedList {
public:
    template <class Sequence>
    void Build(const Sequence& entries, VarnokRandom& random) {
        for (const auto& entry : entries) {
            _readyEntries.push_back(entry);
            _allEntries.push_back(entry);
        }
        Reset(random);
    }

    void Add(const T& entry) {
        _readyEntries.push_back(entry);
        _allEntries.push_back(entry);
    }

    // Room for `count` entries in every list, so that picks and regenerations of a bag
    // of that size take nothing from the heap.
    void Reserve(size_t count) {
        _readyEntries.reserve(count);
        _usedEntries.reserve(count);
        _allEntries.reserve(count);
        _evaluatedEntries.reserve(count);
    }

    void Clear() {
        _readyEntries.clear();
        _usedEntries.clear();
        _allEntries.clear();
    }

    void Reset(VarnokRandom& random) {
        Regenerate(random);
        random.Shuffle(_readyEntries);
    }

    bool IsEmpty() const { return _readyEntries.empty() && _usedEntries.empty(); }
    int32_t TotalEntries() const { return static_cast<int32_t>(_readyEntries.size() + _usedEntries.size()); }

    std::vector<T>& ReadyEntries() { return _readyEntries; }
    std::vector<T>& UsedEntries() { return _usedEntries; }
    std::vector<T>& AllEntries() { return _allEntries; }
    const std::vector<T>& ReadyEntries() const { return _readyEntries; }
    const std::vector<T>& UsedEntries() const { return _usedEntries; }
    const std::vector<T>& AllEntries() const { return _allEntries; }

    // The front ready entry, consumed; T{} when nothing is ready.
    T GetNext(VarnokRandom& random) {
        if (_readyEntries.empty()) return T{};
        T entry = _readyEntries.front();
        Consume(entry, random);
        return entry;
    }

    // The first ready entry the predicate accepts, consumed; T{} and nothing consumed
    // when it accepts none. Duplicates are put to the predicate once per call.
    template <class Predicate>
    T GetNextMatching(VarnokRandom& random, Predicate&& predicate) {
        T found{};
        TryGetNextMatching(random, predicate, found);
        return found;
    }

    // As GetNextMatching, telling a found default value from no match.
    template <class Predicate>
    bool TryGetNextMatching(VarnokRandom& random, Predicate&& predicate, T& found) {
        _evaluatedEntries.clear();
        for (size_t i = 0; i < _readyEntries.size(); ++i) {
            const T& entry = _readyEntries[i];
            if (std::any_of(_evaluatedEntries.begin(), _evaluatedEntries.end(),
                            [&](const T& evaluated) { return KeyEqual{}(evaluated, entry); }))
                continue;
            if (predicate(entry)) {
                found = entry;
                Consume(found, random);
                return true;
            }
            _evaluatedEntries.push_back(entry);
        }
        return false;
    }

    // Moves the first ready occurrence of the entry to the used list; an entry that
    // is not ready is left alone, so no entry ever sits in both lists.
    void Consume(const T& entry, VarnokRandom& random) {
        auto it =
            std::find_if(_readyEntries.begin(), _readyEntries.end(), [&](const T& e) { return KeyEqual{}(e, entry); });
        if (it == _readyEntries.end()) return;
        _usedEntries.push_back(std::move(*it));
        _readyEntries.erase(it);
        RegenerateIfNeeded(random);
    }

    void RegenerateIfNeeded(VarnokRandom& random) {
        const size_t r = _readyEntries.size();
        const size_t u = _usedEntries.size();
        if ((r <= 3 && u >= 4) || (r <= 2 && u >= 3) || r <= 1) Regenerate(random);
    }

    void Regenerate(VarnokRandom& random) {
        if (_usedEntries.empty()) return;
        random.Shuffle(_usedEntries);
        for (T& entry : _usedEntries)
            _readyEntries.push_back(std::move(entry));
        _usedEntries.clear();
    }

    // Diagnostic: how often each of the entries 0 to 3 comes in 10000 picks over seed 1337.
    static std::array<int32_t, 4> TestUniformity() {
        VarnokRandom random(std::make_shared<MTRandomGen>(1337u, 0));
        SemiRandomlyOrderedList<int32_t> list;
        list.Build(std::array<int32_t, 4>{0, 1, 2, 3}, random);
        std::array<int32_t, 4> counts{};
        for (int i = 0; i < 10000; ++i)
            ++counts[static_cast<size_t>(list.GetNext(random))];
        return counts;
    }

private:
    std::vector<T> _readyEntries;
    std::vector<T> _usedEntries;
    std::vector<T> _allEntries;
    // A list, not a set: it is refilled on every pick of a chunk or a section, and a
    // set would take a node from the heap for each entry.
    std::vector<T> _evaluatedEntries;
};

} // namespace VARNOK::Common::Utilities
