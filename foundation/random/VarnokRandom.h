#pragma once
#include "foundation/random/IRandomGen.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

// The reproducible random facade: every value, range, pick and shuffle of game logic
// that must replay from a stored seed is drawn through one of these, over an
// exchangeable 32-bit generator. Two facades over one generator share its sequence.
// The exact number of draws each operation makes is part of its contract.
//
// Element picks compare elements with ==; for object handles that is identity.
namespace VARNOK::Common::Utilities {

namespace detail {

// What the facade and its analytics copy have in common.
class VarnokRandomCore {
public:
    explicit VarnokRandomCore(std::shared_ptr<IRandomGen> generator);
    virtual ~VarnokRandomCore() = default;

    void SetGenerator(std::shared_ptr<IRandomGen> generator);
    const std::shared_ptr<IRandomGen>& Generator() const { return _randomGen; }

    uint32_t NextUint() { return _randomGen->NextUint(); }
    // [0, 1] with 1 included: values from 0xFFFFFF80 up round to 2^32.
    float NextFloat() { return ToUnitFloat(NextUint()); }
    float Value() { return NextFloat(); }
    bool Bool() { return Value() > 0.5f; }

    // [min, max); min without a draw when max <= min.
    int32_t Range(int32_t min, int32_t max);
    // min + (max - min) * Value(), so max itself can come out; min without a draw when max <= min.
    float Range(float min, float max);

    template <class Collection>
    int32_t RandomElementIndex(const Collection& collection) {
        return Range(0, static_cast<int32_t>(std::size(collection)));
    }

    template <class Collection>
    decltype(auto) RandomElement(Collection& collection) {
        const int32_t index = RandomElementIndex(collection);
        if (std::size(collection) == 0) throw std::out_of_range("VarnokRandom.RandomElement: the collection is empty");
        return collection[static_cast<size_t>(index)];
    }

    // Draws until the element differs from lastPickedElement. A list with nothing but
    // lastPickedElement gives it back without a draw instead of drawing forever.
    template <class T, class A>
    const T& RandomElementNoRepeats(const std::vector<T, A>& list, const T& lastPickedElement) {
        if (list.empty()) throw std::out_of_range("VarnokRandom.RandomElementNoRepeats: the list is empty");
        if (list.size() == 1) return list.front();
        if (!HasOther(std::span<const T>(list), lastPickedElement)) {
            OnlyRepeatsInList();
            return list.front();
        }
        while (true) {
            const T& element = RandomElement(list);
            if (!(element == lastPickedElement)) return element;
        }
    }

    // Fisher-Yates from the back; a list of 0 or 1 elements is left alone without a draw.
    template <class List>
    void Shuffle(List& list) {
        auto n = static_cast<int32_t>(std::size(list));
        while (n > 1) {
            const int32_t k = Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    static float ToUnitFloat(uint32_t value) { return static_cast<float>(value) * 0x1p-32f; }

protected:
    template <class T>
    static bool HasOther(std::span<const T> elements, const T& lastPickedElement) {
        for (const T& element : elements)
            if (!(element == lastPickedElement)) return true;
        return false;
    }
    // Hook for the copy that reports a list holding only the last pick.
    virtual void OnlyRepeatsInList() {}

    std::shared_ptr<IRandomGen> _randomGen;
};

} // namespace detail

class VarnokRandom : public detail::VarnokRandomCore {
public:
    // Over a new MTRandomGen seeded from the local clock (ticks mod 4294967295).
    VarnokRandom();
    explicit VarnokRandom(std::shared_ptr<IRandomGen> generator);

    // Seed of the default generator: the local time in ticks modulo 2^32 - 1.
    static uint32_t DefaultSeed();

    using VarnokRandomCore::RandomElementNoRepeats;

    // Up to 2 x length draws; the last allowed draw is returned even when it repeats.
    template <class T>
    const T& RandomElementNoRepeats(std::span<const T> array, const T& lastPickedElement) {
        if (array.empty()) throw std::out_of_range("VarnokRandom.RandomElementNoRepeats: the array is empty");
        if (array.size() == 1) return array.front();
        const size_t draws = 2 * array.size();
        for (size_t i = 1;; ++i) {
            const T& element = RandomElement(array);
            if (!(element == lastPickedElement) || i == draws) return element;
        }
    }
    template <class T, size_t N>
    const T& RandomElementNoRepeats(const std::array<T, N>& array, const T& lastPickedElement) {
        return RandomElementNoRepeats(std::span<const T>(array), lastPickedElement);
    }
    template <class T, size_t N>
    const T& RandomElementNoRepeats(const T (&array)[N], const T& lastPickedElement) {
        return RandomElementNoRepeats(std::span<const T>(array), lastPickedElement);
    }
};

} // namespace VARNOK::Common::Utilities
