#pragma once
#include "engine/scene/Behaviour.h"
#include "foundation/components/quality/QualityManager.h"

// Keeps its object switched on only where its feature is supported: each time it
// is enabled it asks the quality manager and (de)activates the object to match.
// A supported effect whose feature is listed for prewarming has every particle
// system under it (inactive ones included) simulated ahead by its duration, so the
// effect shows in full at once.
namespace VARNOK::Common::Visuals {

class QualityEnabler : public engine::Behaviour {
public:
    QualityFeature _feature = QualityFeature::None;

    QualityFeature Feature() const { return _feature; }
    void OnEnable() override;
};

} // namespace VARNOK::Common::Visuals
