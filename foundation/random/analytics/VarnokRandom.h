#pragma once
#include "foundation/random/VarnokRandom.h"
#include "foundation/random/analytics/MTRandomGen.h"

#include <array>
#include <span>
#include <vector>

// The analytics component's copy of the random facade. It adds NextDouble and picks
// from arrays with a bounded number of draws, reporting through the Analytics log
// category when no other element exists. Everything else, the default seed
// included, is the shared facade's behaviour.
namespace VARNOK::Components::Analytics {

class VarnokRandom : public Common::Utilities::detail::VarnokRandomCore {
public:
    VarnokRandom();
    explicit VarnokRandom(std::shared_ptr<IRandomGen> generator);

    // [0, 1] with 1 reached by 4294967295.
    double NextDouble() { return static_cast<double>(NextUint()) / 4294967295.0; }

    using VarnokRandomCore::RandomElementNoRepeats;

    template <class T>
    const T& RandomElementNoRepeats(std::span<const T> array, const T& lastPickedElement) {
        if (array.empty()) throw std::out_of_range("VarnokRandom.RandomElementNoRepeats: the array is empty");
        if (array.size() == 1) {
            if (array.front() == lastPickedElement) ReportNoOtherValue();
            return array.front();
        }
        for (int i = 0; i < kMaxDraws; ++i) {
            const T& element = RandomElement(array);
            if (!(element == lastPickedElement)) return element;
        }
        int32_t others = 0;
        for (const T& element : array)
            others += !(element == lastPickedElement);
        if (others == 0) {
            ReportNoOtherValue();
            return array.front();
        }
        int32_t wanted = Range(0, others);
        for (const T& element : array) {
            if (element == lastPickedElement) continue;
            if (wanted-- == 0) return element;
        }
        return array.front(); // not reached: wanted < others
    }
    template <class T, size_t N>
    const T& RandomElementNoRepeats(const std::array<T, N>& array, const T& lastPickedElement) {
        return RandomElementNoRepeats(std::span<const T>(array), lastPickedElement);
    }
    template <class T, size_t N>
    const T& RandomElementNoRepeats(const T (&array)[N], const T& lastPickedElement) {
        return RandomElementNoRepeats(std::span<const T>(array), lastPickedElement);
    }

private:
    static constexpr int kMaxDraws = 16;
    static void ReportNoOtherValue();
    void OnlyRepeatsInList() override { ReportNoOtherValue(); }
};

} // namespace VARNOK::Components::Analytics
