#pragma once
#include "foundation/random/VarnokRandom.h"
#include "foundation/random/containers/SemiRandomlyOrderedList.h"
#include "foundation/random/containers/WeightRandomizedContainer.h"
#include "track/sections/WeightedPrefab.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A weighted pool of templates (the sections of a builder, the chunks of a section
// part) in authored order, which may hold empty slots. It picks through a shuffle
// bag in which each template stands Weight times, built on the first pick and kept
// (used templates come back once most of the others had their turn), or through a
// roulette draw over the templates that pass the pick test. Both draw from the
// caller's generator, so a run's choices follow its seed. Templates are assets that
// outlive the container.
template <class T>
class WeightRandomizedPrefabContainter {
public:
    using Slot = std::shared_ptr<WeightedPrefab<T>>;
    using PickEvaluator = std::function<bool(T*)>;

    std::string Name;

    bool IsEmpty() const {
        return std::none_of(_weightedPrefabs.begin(), _weightedPrefabs.end(), [](const Slot& s) { return s; });
    }
    // Slots, empty ones included.
    int32_t Count() const { return static_cast<int32_t>(_weightedPrefabs.size()); }
    int32_t GetTotalWeight() const {
        int32_t total = 0;
        for (const Slot& slot : _weightedPrefabs)
            if (slot) total += slot->Weight;
        return total;
    }
    // The entries in authored order, empty slots skipped: a view of the container, no
    // copy (the walks run as sections are picked, in the frame). Hand-rolled: clang 14
    // cannot instantiate std::views::filter over libstdc++ 12.
    class FilledSlots {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using difference_type = std::ptrdiff_t;
            using value_type = Slot;
            using reference = const Slot&;
            using pointer = const Slot*;

            iterator() = default;
            iterator(const Slot* at, const Slot* end) : _at(at), _end(end) { SkipEmpty(); }
            reference operator*() const { return *_at; }
            pointer operator->() const { return _at; }
            iterator& operator++() {
                ++_at;
                SkipEmpty();
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const iterator& other) const { return _at == other._at; }

        private:
            void SkipEmpty() {
                while (_at != _end && !*_at)
                    ++_at;
            }
            const Slot* _at = nullptr;
            const Slot* _end = nullptr;
        };

        explicit FilledSlots(const std::vector<Slot>& slots) : _slots(&slots) {}
        iterator begin() const { return {_slots->data(), _slots->data() + _slots->size()}; }
        iterator end() const {
            const Slot* last = _slots->data() + _slots->size();
            return {last, last};
        }

    private:
        const std::vector<Slot>* _slots;
    };
    FilledSlots PrefabIterator() const { return FilledSlots(_weightedPrefabs); }
    void Add(Slot entry) { _weightedPrefabs.push_back(std::move(entry)); }
    // The other container's name and entries; this one's bag and pick test start fresh.
    void AssignEntriesFrom(const WeightRandomizedPrefabContainter& other) {
        Clear();
        Name = other.Name;
        _weightedPrefabs = other._weightedPrefabs;
        _pickEvaluator = AcceptAll;
        // A pooled copy's first pick, mid-run, then fills the bag in its room.
        _randomlyOrderedPrefabs.Reserve(BagSize());
    }
    void Add(T* prefab, int32_t weight) { Add(std::make_shared<WeightedPrefab<T>>(prefab, weight)); }
    bool Contains(const Slot& entry) const {
        return std::find(_weightedPrefabs.begin(), _weightedPrefabs.end(), entry) != _weightedPrefabs.end();
    }
    bool Contains(const T* prefab) const {
        return std::any_of(_weightedPrefabs.begin(), _weightedPrefabs.end(),
                           [&](const Slot& s) { return s && s->Prefab.get() == prefab; });
    }
    void Clear() {
        _weightedPrefabs.clear();
        _weightedRandomizedPrefabs.Clear();
        _randomlyOrderedPrefabs.Clear();
    }
    // Drops the entries without a template, from the last slot to the first.
    void RemoveEmptyEntries() {
        for (size_t i = _weightedPrefabs.size(); i-- > 0;)
            if (!_weightedPrefabs[i] || !_weightedPrefabs[i]->Prefab)
                _weightedPrefabs.erase(_weightedPrefabs.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Slot& operator[](size_t index) { return _weightedPrefabs.at(index); }
    const Slot& operator[](size_t index) const { return _weightedPrefabs.at(index); }

    void SetPickEvaluator(PickEvaluator test) { _pickEvaluator = test ? std::move(test) : PickEvaluator(AcceptAll); }

    // Each template Weight times (none for a missing template or a weight of 0 or
    // less), then the bag is shuffled.
    void BuildRandomlyOrderedPrefabList(VARNOK::Common::Utilities::VarnokRandom& random) {
        _randomlyOrderedPrefabs.Reserve(BagSize());
        for (const Slot& slot : _weightedPrefabs) {
            if (!slot || !slot->Prefab) continue;
            for (int32_t i = 0; i < slot->Weight; ++i)
                _randomlyOrderedPrefabs.Add(slot->Prefab.get());
        }
        _randomlyOrderedPrefabs.Reset(random);
    }

    // The first ready template that passes the test, taken out of the bag; when none
    // passes, the used ones are shuffled and the first that passes is returned
    // without being taken. None when nothing passes.
    T* PickSemiRandomlyOrderedPrefab(VARNOK::Common::Utilities::VarnokRandom& random) {
        if (_randomlyOrderedPrefabs.IsEmpty() && !IsEmpty()) BuildRandomlyOrderedPrefabList(random);
        T* picked = nullptr;
        if (_randomlyOrderedPrefabs.TryGetNextMatching(random, _pickEvaluator, picked)) return picked;
        std::vector<T*>& used = _randomlyOrderedPrefabs.UsedEntries();
        random.Shuffle(used);
        for (T* prefab : used)
            if (_pickEvaluator(prefab)) return prefab;
        return nullptr;
    }

    // A roulette draw over the templates that pass the test: r in [0, total], the
    // first whose running weight reaches r.
    T* PickRandomPrefab(VARNOK::Common::Utilities::VarnokRandom& random) {
        _weightedRandomizedPrefabs.Clear();
        for (const Slot& slot : _weightedPrefabs)
            if (slot && slot->Prefab && _pickEvaluator(slot->Prefab.get()))
                _weightedRandomizedPrefabs.Add(slot->Prefab.get(), slot->Weight);
        return _weightedRandomizedPrefabs.GetRandom(random);
    }

    const VARNOK::Common::Utilities::SemiRandomlyOrderedList<T*>& RandomlyOrderedPrefabs() const {
        return _randomlyOrderedPrefabs;
    }

    std::string ToString() const {
        return "[WeightRandomizedPrefabs: Name=" + Name + ", Empty=" + (IsEmpty() ? "True" : "False") + "]";
    }

private:
    static bool AcceptAll(T*) { return true; }
    // Entries of the shuffle bag: each template Weight times.
    size_t BagSize() const {
        size_t entries = 0;
        for (const Slot& slot : _weightedPrefabs)
            if (slot && slot->Prefab && slot->Weight > 0) entries += static_cast<size_t>(slot->Weight);
        return entries;
    }

    std::vector<Slot> _weightedPrefabs;
    VARNOK::Common::Utilities::WeightRandomizedContainer<T*> _weightedRandomizedPrefabs;
    VARNOK::Common::Utilities::SemiRandomlyOrderedList<T*> _randomlyOrderedPrefabs;
    PickEvaluator _pickEvaluator = AcceptAll;
};

class RouteChunk;
class RouteSection;

// The chunks of a section part, with the lengths they span.
class WeightRandomizedRouteChunkContainter : public WeightRandomizedPrefabContainter<RouteChunk> {
public:
    // The longest and shortest template lengths present; 0 when none.
    int32_t GetMaxLength() const;
    int32_t GetMinLength() const;
};

using WeightRandomizedRouteSectionContainter = WeightRandomizedPrefabContainter<RouteSection>;
