#pragma once
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

#include <functional>

// The glow child of a coin or pickup, shown and hidden with its owner. On Low
// devices a coin's glow is removed when it is created, so coins carry no glow
// renderer there. Whether an owner is a coin is answered by the coin code, which
// installs the test (until then nothing counts as a coin).
class Glow : public engine::Behaviour {
public:
    static inline std::function<bool(const engine::GameObject&)> IsCoinOwner;

    void Awake() override;
    void SetVisible(bool visible);
    bool IsDebugGlowEnabled() const { return _isDebugGlowEnabled; }
    void SetIsDebugGlowEnabled(bool enabled);
    engine::MeshRenderer* Renderer() const { return meshRenderer; }

private:
    engine::MeshRenderer* meshRenderer = nullptr;
    bool _isDebugGlowEnabled = false;
};
