/*
 * Builds the analytics facade over a fresh generator or one the caller shares, and holds the one
 * error report that both its list and array picks end in.
 */
#include "foundation/random/analytics/VarnokRandom.h"

#include "foundation/logging/Log.h"

namespace VARNOK::Components::Analytics {

VarnokRandom::VarnokRandom()
    : VarnokRandomCore(std::make_shared<MTRandomGen>(Common::Utilities::VarnokRandom::DefaultSeed(), 0)) {}

VarnokRandom::VarnokRandom(std::shared_ptr<IRandomGen> generator) : VarnokRandomCore(std::move(generator)) {}

void VarnokRandom::ReportNoOtherValue() {
    Log::Analytics().LogErrorFormat("VarnokRandom - RandomElementNoRepeats, unable to pick another value.");
}

} // namespace VARNOK::Components::Analytics
