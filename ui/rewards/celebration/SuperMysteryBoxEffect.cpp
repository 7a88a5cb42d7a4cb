/*
 * Runs the particles and fades the tint of the glow materials behind a box. StartEffect and
 * StopEffect only flip flags and play or stop the particles; Update then moves the glow factor
 * toward the wanted end frame by frame, and ApplyGlow turns it into colours. Start collects the
 * materials but leaves flags and factor alone, so a StartEffect that came before it still takes
 * hold.
 */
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
    _glow.glowMaterials.clear();
    _glow.glowBaseColors.clear();
    // Materials and base colours are pushed in pairs, and a renderer without a material adds to
    // neither, which keeps the shared index in ApplyGlow valid.
    for (const engine::Ref<engine::Renderer>& renderer : glowRenderers) {
        engine::Material* material = renderer ? renderer->material() : nullptr;
        if (!material) continue;
        _glow.glowMaterials.push_back(material);
        _glow.glowBaseColors.push_back(material->GetColor(GLOW_MATERIAL_COLOR_NAME));
    }
    ApplyGlow();
}

void SuperMysteryBoxEffect::Update() {
    const float step = engine::Time::deltaTime() * GLOW_ANI_SPEED;
    if (_glow.glowShouldBeOn && _glow.glowAniFactor < 1.0f) _glow.glowAniFactor += step;
    if (!_glow.glowShouldBeOn && _glow.glowAniFactor > 0.0f) _glow.glowAniFactor -= step;
    // A step can overshoot either end, so the factor is clamped before use. At 0.02 s a frame the
    // step is 0.01, which makes 100 frames from dark to full.
    _glow.glowAniFactor = std::clamp(_glow.glowAniFactor, 0.0f, 1.0f);
    ApplyGlow();
}

void SuperMysteryBoxEffect::ApplyGlow() {
    constexpr float kPi = 3.14159265f;
    // A cosine ease over the range 0 to 1: factor 0 gives 0, 0.25 gives about 0.15, 0.5 gives 0.5
    // and 1 gives 1. Scaling the stored base colour, not the current one, keeps the fade from
    // compounding.
    const float ease = std::cos(_glow.glowAniFactor * kPi + kPi) * 0.5f + 0.5f;
    for (size_t i = 0; i < _glow.glowMaterials.size(); ++i) {
        const engine::Color base = _glow.glowBaseColors[i];
        _glow.glowMaterials[i]->SetColor(GLOW_MATERIAL_COLOR_NAME,
                                         engine::Color{base.r * ease, base.g * ease, base.b * ease, base.a * ease});
    }
}

void SuperMysteryBoxEffect::StartEffect() {
    // A repeated start is ignored, so particles already running are not played again until
    // StopEffect clears the flag.
    if (_glow.rendering) return;
    _glow.rendering = true;
    _glow.glowShouldBeOn = true;
    for (const engine::Ref<engine::ParticleSystem>& particles : particleSystems)
        if (engine::ParticleSystem* p = particles.get()) p->Play();
}

void SuperMysteryBoxEffect::StopEffect() {
    _glow.rendering = false;
    _glow.glowShouldBeOn = false;
    for (const engine::Ref<engine::ParticleSystem>& particles : particleSystems)
        if (engine::ParticleSystem* p = particles.get()) p->Stop();
}

void SuperMysteryBoxEffect::SetVisible(bool visible) {
    gameObject()->SetActive(visible);
}

void SuperMysteryBoxEffect::FastForwardEffect(float time) {
    // Whole seconds only: 3.7 simulates 3.
    const float whole = std::floor(time);
    for (const engine::Ref<engine::ParticleSystem>& particles : particleSystems)
        if (engine::ParticleSystem* p = particles.get()) p->Simulate(whole, true, false);
}
