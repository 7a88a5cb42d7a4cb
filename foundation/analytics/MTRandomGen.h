#pragma once
#include "foundation/EngineRandomGen.h"
#include "foundation/IMTRandomGen.h"
#include "foundation/IRandomGen.h"
#include "foundation/LoggingRandomGen.h"
#include "foundation/MTRandomGen.h"
#include "foundation/MTRandomGenTest.h"
#include "foundation/analytics/UnsyncedMTRandomGen.h"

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
