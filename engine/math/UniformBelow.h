#pragma once
#include <cstdint>

// A whole number in [0, span) from a source of 32-bit draws, without modulo bias:
// the draw times the span, its high half kept, the low half's biased range drawn
// again (multiply-shift with rejection; one draw in the usual case). A span of 0
// gives 0.
namespace engine {

template <class Draw>
uint32_t UniformBelow(uint32_t span, Draw&& draw) {
    uint64_t product = static_cast<uint64_t>(draw()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(draw()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

} // namespace engine
