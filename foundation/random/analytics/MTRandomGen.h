#pragma once
#include "foundation/random/EngineRandomGen.h"
#include "foundation/random/IMTRandomGen.h"
#include "foundation/random/IRandomGen.h"
#include "foundation/random/LoggingRandomGen.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/MTRandomGenTest.h"
#include "foundation/random/analytics/UnsyncedMTRandomGen.h"

// The analytics component's generators. They behave exactly as the shared ones (A/B
// samples of existing players depend on the same MT19937 stream), so they are the
// same classes under the component's names; only UnsyncedMTRandomGen differs.
namespace VARNOK::Components::Analytics {

using Common::Utilities::EngineRandomGen;
using Common::Utilities::IMTRandomGen;
using Common::Utilities::IRandomGen;
using Common::Utilities::LoggingRandomGen;
using Common::Utilities::MTRandomGen;
using Common::Utilities::MTRandomGenTest;

} // namespace VARNOK::Components::Analytics
