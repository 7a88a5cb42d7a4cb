/*
 * Drives the runner's effects through enabled flags, parenting and short tweens. Initialize stores
 * the model, hangs the jump thrusters on its feet and puts the score-booster root on the runner;
 * RecreateModel repeats only the part that depends on the model. Showing an effect takes hold at
 * once, while hiding the jetpack or pogostick effect runs a fade of kFadeOutSeconds before its
 * objects are deactivated. The tweens read the member references again on each step instead of
 * keeping raw pointers.
 */
#include "presentation/effects/CharacterRenderingEffects.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/curves/ProgressTween.h"
#include "game/powerups/Hoverboard.h"
#include "presentation/character/CharacterModel.h"

namespace {

// The parent is set before the pose, so position and angles are relative to the foot. Without a
// foot the thruster keeps its current parent but still gets the pose. It stays hidden until
// PlayDoubleJumpThruster enables it.
void PlaceOn(engine::Renderer* thruster, engine::Transform* foot, engine::Vector3 position, engine::Vector3 euler) {
    if (!thruster) return;
    engine::Transform* t = thruster->transform();
    if (foot) t->SetParent(foot, false);
    thruster->SetEnabled(false);
    t->SetLocalPosition(position);
    t->SetLocalRotation(engine::Quaternion::Euler(euler));
}

// Accepts null, so callers can pass an unresolved animation and test only the returned state.
engine::AnimationState* PoofState(const engine::Animation* animation) {
    return animation ? animation->GetState(CharacterRenderingEffects::kThrusterState) : nullptr;
}

// Reverts both stages of hiding: the follow component is disabled at the start of a fade and its
// object deactivated at the end.
void ShowCloud(ParticleFollow* cloud) {
    if (!cloud) return;
    cloud->gameObject()->SetActive(true);
    cloud->SetEnabled(true);
}

} // namespace

// The list is written by hand, so a new authored field has to be added here or a copy gets its
// default. The model, the dust, the thruster animations and the OnDoubleJump subscribers are left
// out; a copy needs its own Initialize call.
CharacterRenderingEffects::CharacterRenderingEffects(const CharacterRenderingEffects& other)
    : engine::Behaviour(other), leftJumpThruster(other.leftJumpThruster), rightJumpThruster(other.rightJumpThruster),
      thrusterPlayTime(other.thrusterPlayTime), _scoreBoosterRoot(other._scoreBoosterRoot),
      _scoreBoostAnimation(other._scoreBoostAnimation), _scoreBoostParticle(other._scoreBoostParticle),
      jetpackParticles(other.jetpackParticles), pogostickParticles(other.pogostickParticles),
      pogostickParticleCloud(other.pogostickParticleCloud), jetpackParticleCloudL(other.jetpackParticleCloudL),
      jetpackParticleCloudR(other.jetpackParticleCloudR), dustPrefab(other.dustPrefab) {}

ENGINE_REMAP_REFERENCES(CharacterRenderingEffects, engine::Behaviour)

void CharacterRenderingEffects::Initialize(CharacterModel* characterModel) {
    // Stored first, because InitializeModel reads the feet from this reference.
    _characterModel = engine::Ref<CharacterModel>(characterModel);
    InitializeModel();
    SetupScoorboosterFX();
}

// The score-booster root is left alone, since it hangs on the runner and not on the model.
void CharacterRenderingEffects::RecreateModel(CharacterModel* characterModel) {
    _characterModel = engine::Ref<CharacterModel>(characterModel);
    InitializeModel();
}

void CharacterRenderingEffects::InitializeModel() {
    const CharacterModel* model = _characterModel.get();
    SetupDoubleJumpThrusters(model ? model->LeftFoot() : nullptr, model ? model->RightFoot() : nullptr);
}

void CharacterRenderingEffects::SetupDoubleJumpThrusters(engine::Transform* leftFoot, engine::Transform* rightFoot) {
    // The two poses mirror each other: y and z offsets change sign, and 270 and 325 degrees equal
    // -90 and -35.
    PlaceOn(leftJumpThruster.get(), leftFoot, {0, 0.25f, -0.8f}, {0, 90, 35});
    PlaceOn(rightJumpThruster.get(), rightFoot, {0, -0.25f, 0.8f}, {0, 270, 325});
    // Cleared first, so a side without a renderer doesn't keep the animation of an earlier setup.
    leftThrusterAnimation.reset();
    rightThrusterAnimation.reset();
    for (auto [renderer, animation] : {std::pair{leftJumpThruster.get(), &leftThrusterAnimation},
                                       std::pair{rightJumpThruster.get(), &rightThrusterAnimation}}) {
        if (!renderer) continue;
        *animation = engine::Ref<engine::Animation>(renderer->gameObject()->GetComponent<engine::Animation>());
        if (engine::AnimationState* state = PoofState(animation->get())) {
            // Enabled at full weight once here; PlayDoubleJumpThruster afterwards only moves the
            // state's normalized time.
            state->SetEnabled(true);
            state->SetWeight(1);
        }
    }
}

void CharacterRenderingEffects::SetupScoorboosterFX() {
    engine::Transform* root = _scoreBoosterRoot.get();
    const Character* runner = Character::Instance();
    // Both must exist when Initialize runs, as no other method attaches the root.
    if (!root || !runner) return;
    root->SetParent(runner->transform(), false);
    root->SetLocalPosition(engine::Vector3::zero());
    root->SetLocalRotation(engine::Quaternion::identity());
    root->SetLocalScale(engine::Vector3::one());
}

void CharacterRenderingEffects::PlayDoubleJumpThruster() {
    const Hoverboard* board = Hoverboard::Instance();
    // With an active board only the event is raised, and the foot thrusters stay as they are.
    if (board && board->isActive()) {
        OnDoubleJump.Invoke();
        return;
    }
    for (engine::Renderer* thruster : {leftJumpThruster.get(), rightJumpThruster.get()})
        if (thruster) thruster->SetEnabled(true);
    // The tween sets the clip position from its own progress, so the clip is stretched to
    // thrusterPlayTime whatever its length. If the model is recreated meanwhile, the next step
    // drives the newly found animations.
    StartCoroutine(ProgressTween(thrusterPlayTime, [this](float t) {
        for (const auto* animation : {leftThrusterAnimation.get(), rightThrusterAnimation.get()})
            if (engine::AnimationState* state = PoofState(animation)) state->SetNormalizedTime(t);
        if (t < 1.0f) return;
        for (engine::Renderer* thruster : {leftJumpThruster.get(), rightJumpThruster.get()})
            if (thruster) thruster->SetEnabled(false);
    }));
}

void CharacterRenderingEffects::PlayScoreboostFX(int32_t version) {
    engine::Animation* animation = _scoreBoostAnimation.get();
    switch (version) {
    case 1:
        if (animation) animation->Play("ScoreBoosterFirst");
        break;
    case 2:
        if (animation) animation->Play("ScoreBooster");
        break;
    case 3:
        // Level 3 uses the same clip as level 2 and adds the particle burst and a camera shake.
        // Each of the three is skipped on its own when absent.
        if (animation) animation->Play("ScoreBooster");
        if (engine::ParticleSystem* burst = _scoreBoostParticle.get()) burst->Play();
        if (CharacterCamera* camera = CharacterCamera::Instance()) camera->Shake();
        break;
    default:
        break;
    }
}

// Without a camera the speed is 0, so a fading effect stays in place but still ends on time.
float CharacterRenderingEffects::CameraSpeed() {
    const CharacterCamera* camera = CharacterCamera::Instance();
    return camera ? camera->Speed() : 0.0f;
}

bool CharacterRenderingEffects::FadeOutStep(engine::GameObject* effect, engine::Vector3 drift, float t) {
    if (t < 1.0f) {
        // The move is added on each step and grows with progress. At camera speed 100 and t = 0.5,
        // a drift of (0, -0.05, 0.02) shifts the effect by (0, -2.5, 1) in world space.
        if (effect) effect->transform()->Translate(drift * CameraSpeed() * t, engine::Space::World);
        return false;
    }
    // Deactivation also happens on the step that returns true, which callers use as the signal to
    // switch off the clouds.
    if (effect) effect->SetActive(false);
    return true;
}

void CharacterRenderingEffects::SetRightAndLeftParticlesActive(bool active) {
    ParticleFollow* left = jetpackParticleCloudL.get();
    ParticleFollow* right = jetpackParticleCloudR.get();
    CharacterModel* model = _characterModel.get();
    // One missing target is enough to assign both, so the pair follows anchors of the same model.
    // With both set, the anchors are left unchanged.
    if (model && ((left && !left->Target) || (right && !right->Target))) {
        if (left) left->Target = engine::Ref<engine::Transform>(model->JetpackCloudPositionL());
        if (right) right->Target = engine::Ref<engine::Transform>(model->JetpackCloudPositionR());
    }
    if (active) {
        if (engine::GameObject* exhaust = jetpackParticles.get()) exhaust->SetActive(true);
        ShowCloud(left);
        ShowCloud(right);
        return;
    }
    // Disabling the component stops the following at once, while the cloud objects stay active
    // until the fade is over.
    for (ParticleFollow* cloud : {left, right})
        if (cloud) cloud->SetEnabled(false);
    StartCoroutine(ProgressTween(kFadeOutSeconds, [this](float t) {
        if (!FadeOutStep(jetpackParticles.get(), engine::Vector3(0, -0.05f, 0.02f), t)) return;
        for (ParticleFollow* cloud : {jetpackParticleCloudL.get(), jetpackParticleCloudR.get()})
            if (cloud) cloud->gameObject()->SetActive(false);
    }));
}

// Follows the same two-stage pattern as the jetpack effect, with a single cloud. Its drift sinks a
// fifth as fast, -0.01 against -0.05, with the same z part.
void CharacterRenderingEffects::SetPogostickParticlesActive(bool active) {
    ParticleFollow* cloud = pogostickParticleCloud.get();
    // Before a model is set the cloud stays without a target, as the jetpack clouds do.
    if (CharacterModel* model = _characterModel.get(); model && cloud && !cloud->Target)
        cloud->Target = engine::Ref<engine::Transform>(model->AttachPoint(1));
    if (active) {
        if (engine::GameObject* effect = pogostickParticles.get()) effect->SetActive(true);
        ShowCloud(cloud);
        return;
    }
    if (cloud) cloud->SetEnabled(false);
    StartCoroutine(ProgressTween(kFadeOutSeconds, [this](float t) {
        if (!FadeOutStep(pogostickParticles.get(), engine::Vector3(0, -0.01f, 0.02f), t)) return;
        if (ParticleFollow* c = pogostickParticleCloud.get()) c->gameObject()->SetActive(false);
    }));
}

void CharacterRenderingEffects::ToggleDust(bool active) {
    // The dust is created on the first call that has a prefab, even if that call only stops it,
    // and is reused afterwards.
    if (!dustParticles) {
        const engine::GameObject* prefab = dustPrefab.get();
        if (!prefab) return;
        engine::GameObject* dust = engine::Instantiate(prefab);
        dustParticles = engine::Ref<engine::ParticleSystem>(dust->GetComponentInChildren<engine::ParticleSystem>(true));
        if (CharacterModel* model = _characterModel.get()) dust->transform()->SetParent(model->transform(), false);
        // Reset after parenting, so the dust sits exactly at the model's origin.
        dust->transform()->SetLocalRotation(engine::Quaternion::identity());
        dust->transform()->SetLocalPosition(engine::Vector3::zero());
    }
    engine::ParticleSystem* particles = dustParticles.get();
    if (!particles) return;
    if (active)
        particles->Play();
    else
        particles->Stop();
}
