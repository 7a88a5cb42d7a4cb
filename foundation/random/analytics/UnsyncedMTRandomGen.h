#pragma once
#include "foundation/random/UnsyncedMTRandomGen.h"

namespace VARNOK::Components::Analytics {

// The analytics component's placeholder generator: as the shared one, but it
// reports each draw through the Analytics log category.
class UnsyncedMTRandomGen final : public Common::Utilities::UnsyncedDraws {
protected:
    void ReportDraw() override;
};

} // namespace VARNOK::Components::Analytics
