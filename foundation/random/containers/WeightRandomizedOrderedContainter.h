#pragma once
#include "foundation/random/VarnokRandom.h"
#include "foundation/random/containers/CollectionExtensions.h"
#include "foundation/random/containers/SemiRandomlyOrderedList.h"
#include "foundation/random/containers/WeightRandomizedContainer.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A named list of weighted objects (slots may be empty) with a pick filter. It picks
// either by weighted roulette, rebuilt on every pick from the slots the filter
// accepts, or from a shuffle bag in which each object is entered Weight times; the
// bag is built on the first such pick and kept until Clear.
//
// TWeighted is WeightedObject<T> or a type derived from it.
namespace VARNOK::Common::Utilities {

template <class TWeighted, class T>
class WeightRandomizedOrderedContainter {
public:
    using Slot = std::shared_ptr<TWeighted>;
    using PickEvaluator = std::function<bool(const T&)>;

    // Walks the non-empty slots in list order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Slot;
        using difference_type = std::ptrdiff_t;
        using pointer = const Slot*;
        using reference = const Slot&;

        const_iterator() = default;
        const_iterator(typename std::vector<Slot>::const_iterator it, typename std::vector<Slot>::const_iterator end)
            : m_it(it), m_end(end) {
            SkipEmpty();
        }
        reference operator*() const { return *m_it; }
        pointer operator->() const { return &*m_it; }
        const_iterator& operator++() {
            ++m_it;
            SkipEmpty();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_it == b.m_it; }

    private:
        void SkipEmpty() {
            while (m_it != m_end && !*m_it)
                ++m_it;
        }
        typename std::vector<Slot>::const_iterator m_it{};
        typename std::vector<Slot>::const_iterator m_end{};
    };

    std::string Name;

    void Add(Slot weighted) { _weightedObjects.push_back(std::move(weighted)); }

    void Clear() {
        _weightedObjects.clear();
        _weightedRandomizedObjects.Clear();
        _randomlyOrderedObjects.Clear();
    }

    Slot& operator[](size_t index) { return _weightedObjects.at(index); }
    const Slot& operator[](size_t index) const { return _weightedObjects.at(index); }

    // The first non-empty slot the predicate accepts, else empty.
    template <class Predicate>
    Slot Find(Predicate&& predicate) const {
        for (const Slot& slot : _weightedObjects)
            if (slot && predicate(*slot)) return slot;
        return nullptr;
    }

    int32_t Count() const { return static_cast<int32_t>(_weightedObjects.size()); }

    bool IsEmpty() const {
        for (const Slot& slot : _weightedObjects)
            if (slot) return false;
        return true;
    }

    const_iterator begin() const { return const_iterator(_weightedObjects.begin(), _weightedObjects.end()); }
    const_iterator end() const { return const_iterator(_weightedObjects.end(), _weightedObjects.end()); }

    void SetPickEvaluator(PickEvaluator evaluator) { _pickEvaluator = evaluator ? std::move(evaluator) : AcceptAll(); }

    void BuildRandomlyOrderedList(VarnokRandom& random) {
        for (const Slot& slot : _weightedObjects) {
            if (!slot) continue;
            for (int32_t i = 0; i < slot->Weight(); ++i) {
                if (Tessal::Common::Extensions::detail::IsNullValue(slot->Object())) break;
                _randomlyOrderedObjects.Add(slot->Object());
            }
        }
        _randomlyOrderedObjects.Reset(random);
    }

    // Shuffle-bag pick. When no ready object passes the filter, the used ones are
    // shuffled and the first that passes is returned without being consumed.
    T PickSemiRandomlyOrdered(VarnokRandom& random) {
        if (_randomlyOrderedObjects.IsEmpty() && !IsEmpty()) BuildRandomlyOrderedList(random);
        T picked{};
        if (_randomlyOrderedObjects.TryGetNextMatching(random, _pickEvaluator, picked)) return picked;
        std::vector<T>& used = _randomlyOrderedObjects.UsedEntries();
        random.Shuffle(used);
        for (const T& object : used)
            if (_pickEvaluator(object)) return object;
        return T{};
    }

    // Weighted roulette over the slots whose object passes the filter.
    T PickRandomPrefab(VarnokRandom& random) {
        _weightedRandomizedObjects.Clear();
        for (const Slot& slot : _weightedObjects)
            if (slot && _pickEvaluator(slot->Object())) _weightedRandomizedObjects.Add(slot->Object(), slot->Weight());
        return _weightedRandomizedObjects.GetRandom(random);
    }

    std::string ToString() const {
        return "[WeightRandomizedContainter: Name=" + Name + ", Empty=" + (IsEmpty() ? "True" : "False") + "]";
    }

private:
    static PickEvaluator AcceptAll() {
        return [](const T&) { return true; };
    }

    std::vector<Slot> _weightedObjects;
    WeightRandomizedContainer<T> _weightedRandomizedObjects;
    SemiRandomlyOrderedList<T> _randomlyOrderedObjects;
    PickEvaluator _pickEvaluator = AcceptAll();
};

} // namespace VARNOK::Common::Utilities
