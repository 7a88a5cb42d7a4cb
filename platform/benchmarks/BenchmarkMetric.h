/*
 * Holds the sample list shared by the concrete metrics and turns it into text. Subclasses append
 * to the list when sampled, and serialization formats the values and joins them with the separator
 * of the current processor.
 */
#pragma once
#include "platform/benchmarks/BenchmarkInterfaces.h"
#include "platform/benchmarks/BenchmarkProcessorSlot.h"
#include "platform/benchmarks/MetricText.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Tessal::Common::Benchmarks {

// A metric whose samples are values of T; the base report column is the samples
// joined by the processor's separator.
template <class T>
class BenchmarkMetric : public IBenchmarkMetric {
public:
    void Initialize(int32_t initialSampleCount) override {
        _samples.clear();
        // A negative count is taken as 0, since the cast to an unsigned size would turn it into a
        // huge reservation.
        _samples.reserve(static_cast<size_t>(initialSampleCount > 0 ? initialSampleCount : 0));
    }
    void Cleanup() override { _samples.clear(); }
    std::vector<std::string> Serialize() const override {
        return {Series([](const T& v) { return Text(v); })};
    }

    const std::vector<T>& Samples() const { return _samples; }

protected:
    static std::string Text(const T& value) {
        // Sample types other than these two must offer a ToString method.
        if constexpr (std::is_same_v<T, int32_t>)
            return MetricText::Integer(value);
        else if constexpr (std::is_same_v<T, float>)
            return MetricText::General(value);
        else
            return value.ToString();
    }
    template <class F>
    std::string Series(F&& text) const {
        const std::string separator = MetricText::Separator(BenchmarkProcessorSlot::SeparatorCharacter());
        std::string out;
        for (size_t i = 0; i < _samples.size(); ++i) {
            // Samples 3, 5 and 8 with the separator ';' give "3;5;8"; an empty list gives an empty
            // string.
            if (i > 0) out += separator;
            out += text(_samples[i]);
        }
        return out;
    }

    std::vector<T> _samples;
};

} // namespace Tessal::Common::Benchmarks
