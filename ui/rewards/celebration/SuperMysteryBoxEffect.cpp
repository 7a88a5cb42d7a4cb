#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

ENGINE_REMAP_REFERENCES(SuperMysteryBoxEffect, engine::Behaviour)

void SuperMysteryBoxEffect::Start() {
    for (const engine::Ref<engine::ParticleSystem>& particles : particleSystems)
        if (engine::ParticleSystem* p = particles.get()) p->main.playOnAwake = false;
    _glowMaterials.clear();
    _glowBaseColors.clear();
    for (const engine::Ref<engine::Renderer>& renderer : glowRenderers) {
        engine::Material* material = renderer ? renderer->material() : nullptr;
        if (!material) continue;
        _glowMaterials.push_back(material);
        _glowBaseColors.push_back(material->GetColor(GLOW_MATERIAL_COLOR_NAME));
    }
    ApplyGlow();
}

void SuperMysteryBoxEffect::Update() {
    const float step = engine::Time::deltaTime() * GLOW_ANI_SPEED;
    if (_glowShouldBeOn && _glowAniFactor < 1.0f) _glowAniFactor += step;
    if (!_glowShouldBeOn && _glowAniFactor > 0.0f) _glowAniFactor -= step;
    _glowAniFactor = std::clamp(_glowAniFactor, 0.0f, 1.0f);
    ApplyGlow();
}

void SuperMysteryBoxEffect::ApplyGlow() {
    constexpr float kPi = 3.14159265f;
    const float ease = std::cos(_glowAniFactor * kPi + kPi) * 0.5f + 0.5f;
    for (size_t i = 0; i < _glowMaterials.size(); ++i) {
        const engine::Color base = _glowBaseColors[i];
        _glowMaterials[i]->SetColor(GLOW_MATERIAL_COLOR_NAME,
                                    engine::Color{base.r * ease, base.g * ease, base.b * ease, base.a * ease});
    }
}

void SuperMysteryBoxEffect::StartEffect() {
    if (_isRendering) return;
    _isRendering = true;
    _glowShouldBeOn = true;
    for (const engine::Ref<engine::ParticleSystem>& particles : particleSystems)
        if (engine::ParticleSystem* p = particles.get()) p->Play();
}

void SuperMysteryBoxEffect::StopEffect() {
    _isRendering = false;
    _glowShouldBeOn = false;
    for (const engine::Ref<engine::ParticleSystem>& particles : particleSystems)
        if (engine::ParticleSystem* p = particles.get()) p->Stop();
}

void SuperMysteryBoxEffect::SetVisible(bool visible) {
    gameObject()->SetActive(visible);
}

void SuperMysteryBoxEffect::FastForwardEffect(float time) {
    const float whole = std::floor(time);
    for (const engine::Ref<engine::ParticleSystem>& particles : particleSystems)
        if (engine::ParticleSystem* p = particles.get()) p->Simulate(whole, true, false);
}
