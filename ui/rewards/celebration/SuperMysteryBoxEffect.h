#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <vector>

// The particles and pulsing glow behind a super or token box: started and stopped
// by the celebration; the glow eases in and out over two seconds.

class SuperMysteryBoxEffect : public engine::Behaviour {
public:
    static constexpr const char* GLOW_MATERIAL_COLOR_NAME = "_TintColor";
    static constexpr float GLOW_ANI_SPEED = 0.5f;

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Ref<engine::Renderer>> glowRenderers;

    bool isRendering() const { return _glow.rendering; }
    float glowFactor() const { return _glow.glowAniFactor; }
    void StartEffect();
    void StopEffect();
    void SetVisible(bool visible);
    void FastForwardEffect(float time);

    void Start() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(SuperMysteryBoxEffect, particleSystems, glowRenderers);

private:
    void ApplyGlow();

    // The glow's materials and state; a copy takes the template values only.
    struct Glow {
        float glowAniFactor = 0.0f;
        bool glowShouldBeOn = false;
        bool rendering = false;
        std::vector<engine::Color> glowBaseColors;
        std::vector<engine::Material*> glowMaterials;
    };
    engine::FreshInCopies<Glow> _glow;
};
