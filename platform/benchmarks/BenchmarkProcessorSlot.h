#pragma once
#include "platform/benchmarks/BenchmarkInterfaces.h"

#include <memory>

// The one report processor of the process, held from a benchmark's start to its
// end; benchmarks run one at a time on the main thread.
namespace Tessal::Common::Benchmarks {

class BenchmarkProcessorSlot {
public:
    static IBenchmarkProcessor* Processor();
    static void SetProcessor(std::unique_ptr<IBenchmarkProcessor> processor);
    // The processor's separator, a space without one.
    static char16_t SeparatorCharacter();
};

} // namespace Tessal::Common::Benchmarks
