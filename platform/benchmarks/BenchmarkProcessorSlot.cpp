/*
 * Keeps the process-wide report processor in a function-local static, created on first use, so no
 * other static's construction order matters. Setting a processor destroys the previous one, and
 * pointers handed out earlier then dangle.
 */
#include "platform/benchmarks/BenchmarkProcessorSlot.h"

namespace Tessal::Common::Benchmarks {

namespace {
std::unique_ptr<IBenchmarkProcessor>& Slot() {
    static std::unique_ptr<IBenchmarkProcessor> slot;
    return slot;
}
} // namespace

IBenchmarkProcessor* BenchmarkProcessorSlot::Processor() {
    return Slot().get();
}

void BenchmarkProcessorSlot::SetProcessor(std::unique_ptr<IBenchmarkProcessor> processor) {
    Slot() = std::move(processor);
}

char16_t BenchmarkProcessorSlot::SeparatorCharacter() {
    const IBenchmarkProcessor* processor = Slot().get();
    return processor ? processor->SeparatorCharacter() : u' ';
}

} // namespace Tessal::Common::Benchmarks
