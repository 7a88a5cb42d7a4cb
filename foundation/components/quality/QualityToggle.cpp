/*
 * Sets the active state of both objects once, in Awake, to opposite values. Without a quality
 * manager the feature counts as unsupported, even when it is None.
 */
#include "foundation/components/quality/QualityToggle.h"

#include "foundation/logging/SDebug.h"

namespace VARNOK::Common::Visuals {

ENGINE_REMAP_REFERENCES(QualityToggle, engine::Behaviour)

void QualityToggle::Awake() {
    QualityManager* manager = QualityManager::Instance();
    const bool supported = manager && manager->IsSupported(_feature);
    if (!_unsupported || !_supported)
        SDebug::LogError("[QualityToggle] both objects must be set on " + gameObject()->name());
    // Tested separately, so one missing object does not stop the other from being switched.
    if (_unsupported) _unsupported->SetActive(!supported);
    if (_supported) _supported->SetActive(supported);
}

} // namespace VARNOK::Common::Visuals
