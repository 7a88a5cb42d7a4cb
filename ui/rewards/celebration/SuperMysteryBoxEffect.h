#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <vector>

// The particles and pulsing glow behind a super or token box: started and stopped
// by the celebration; the glow eases in and out over two seconds.
namespace engine {
class Material;
class ParticleSystem;
class Renderer;
} // namespace engine

class SuperMysteryBoxEffect : public engine::Behaviour {
public:
    static constexpr const char* GLOW_MATERIAL_COLOR_NAME = "_TintColor";
    static constexpr float GLOW_ANI_SPEED = 0.5f;

    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Ref<engine::Renderer>> glowRenderers;

    SuperMysteryBoxEffect() = default;
    // The template values only: the glow's materials and its state are the effect's.
    SuperMysteryBoxEffect(const SuperMysteryBoxEffect& other)
        : engine::Behaviour(other), particleSystems(other.particleSystems), glowRenderers(other.glowRenderers) {}

    bool isRendering() const { return _isRendering; }
    float glowFactor() const { return _glowAniFactor; }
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

    float _glowAniFactor = 0.0f;
    bool _glowShouldBeOn = false;
    bool _isRendering = false;
    std::vector<engine::Color> _glowBaseColors;
    std::vector<engine::Material*> _glowMaterials;
};
