#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "foundation/components/quality/QualityManager.h"

// Shows one of two objects when it is created: the supported version where its
// feature is supported, else the unsupported one. Both references must be set; a
// missing one is logged and left alone.
namespace VARNOK::Common::Visuals {

class QualityToggle : public engine::Behaviour {
public:
    QualityFeature _feature = QualityFeature::None;
    engine::Ref<engine::GameObject> _unsupported;
    engine::Ref<engine::GameObject> _supported;

    void Awake() override;

protected:
    ENGINE_REFERENCES(QualityToggle, _unsupported, _supported);
};

} // namespace VARNOK::Common::Visuals
