#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "foundation/random/pools/PrefabPool.h"
#include "platform/records/PerformanceLevel.h"

#include <string>

// Lets weaker devices draw an object with a cheaper shader: set up once (through the
// pool's call on a template's components), on a device at or below the level it
// gives the renderer a copy of each of its materials that uses the swap shader; the
// shared materials stay as they are.

namespace UI::Effects {

class PerformanceLevelShaderSwapPrefab : public engine::Behaviour,
                                         public VARNOK::Components::Utilities::IPrefabBehaviour {
public:
    engine::Ref<engine::Renderer> _renderer;
    std::string _swapShader;
    PerformanceLevel _minPerformanceLevelForSwap = PerformanceLevel::Low;

    PerformanceLevelShaderSwapPrefab() = default;
    PerformanceLevelShaderSwapPrefab(const PerformanceLevelShaderSwapPrefab&) = default;

    void Initialize() override;

protected:
    ENGINE_REFERENCES(PerformanceLevelShaderSwapPrefab, _renderer);
};

} // namespace UI::Effects
