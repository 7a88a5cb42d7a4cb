#pragma once
#include "engine/animation/Animation.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "presentation/effects/ParticleFollow.h"

#include <cstdint>

class CharacterModel;

// The runner's power-up effects in a run: the foot thrusters of a double jump, the
// score-booster burst, the jetpack exhaust with its two smoke clouds, the pogostick
// cloud and the running dust. It decides nothing about the run: the in-run driver
// tells it when, and it shows, places and fades the effects.
class CharacterRenderingEffects : public engine::Behaviour {
public:
    static constexpr const char* kThrusterState = "POOF";
    static constexpr float kFadeOutSeconds = 0.15f;

    CharacterRenderingEffects() = default;
    // A copy takes the authored parts; what it made and follows is its own.
    CharacterRenderingEffects(const CharacterRenderingEffects& other);

    // ---- authored
    engine::Ref<engine::Renderer> leftJumpThruster;
    engine::Ref<engine::Renderer> rightJumpThruster;
    float thrusterPlayTime = 0.2f; // seconds
    engine::Ref<engine::Transform> _scoreBoosterRoot;
    engine::Ref<engine::Animation> _scoreBoostAnimation;
    engine::Ref<engine::ParticleSystem> _scoreBoostParticle;
    engine::Ref<engine::GameObject> jetpackParticles;
    engine::Ref<engine::GameObject> pogostickParticles;
    engine::Ref<ParticleFollow> pogostickParticleCloud;
    engine::Ref<ParticleFollow> jetpackParticleCloudL;
    engine::Ref<ParticleFollow> jetpackParticleCloudR;
    engine::Ref<engine::GameObject> dustPrefab;

    // A double jump while the board is on (the board's own thrusters play instead).
    Event<> OnDoubleJump;

    void Initialize(CharacterModel* characterModel);
    void RecreateModel(CharacterModel* characterModel);
    void PlayDoubleJumpThruster();
    // Levels 1 to 3; any other does nothing.
    void PlayScoreboostFX(int32_t version);
    void SetRightAndLeftParticlesActive(bool active);
    void SetPogostickParticlesActive(bool active);
    void ToggleDust(bool active);

    engine::GameObject* JetpackParticles() const { return jetpackParticles.get(); }
    engine::GameObject* PogostickParticles() const { return pogostickParticles.get(); }
    engine::ParticleSystem* DustParticles() const { return dustParticles.get(); }

protected:
    ENGINE_REFERENCES(CharacterRenderingEffects, leftJumpThruster, rightJumpThruster, _scoreBoosterRoot,
                      _scoreBoostAnimation, _scoreBoostParticle, jetpackParticles, pogostickParticles,
                      pogostickParticleCloud, jetpackParticleCloudL, jetpackParticleCloudR);

private:
    void InitializeModel();
    void SetupDoubleJumpThrusters(engine::Transform* leftFoot, engine::Transform* rightFoot);
    void SetupScoorboosterFX();
    // The follow camera's forward speed (units per second).
    static float CameraSpeed();
    // One frame of a particle effect's fade-out: it drifts back with the camera by
    // `drift` times the progress, and at the end it goes out (true).
    static bool FadeOutStep(engine::GameObject* effect, engine::Vector3 drift, float t);

    engine::Ref<engine::ParticleSystem> dustParticles;
    engine::Ref<engine::Animation> leftThrusterAnimation;
    engine::Ref<engine::Animation> rightThrusterAnimation;
    engine::Ref<CharacterModel> _characterModel;
};
