/*
 * Drives small visual parts of a run: a pair of switched objects, a scrolling cloud, an animated
 * colour multiplier, particles tied to the run speed and snow that follows the runner. Most of the
 * work is done in per-frame updates on what was looked up at waking. The colour controller may
 * find its targets later, so it repeats its set-up until it succeeds. The snow is created by
 * Initialize, and the game's start and end events play and stop it.
 */
#include "game/effects/RunVisuals.h"

#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Transform.h"
#include "foundation/components/SwitchDefaultException.h"
#include "game/character/Character.h"
#include "game/run/Game.h"

#include <cmath>

using VARNOK::Orvane::Game;

ENGINE_REMAP_REFERENCES(BaseCameraFX, engine::Behaviour)

void BaseCameraFX::SetCameraFXState(CameraFXState state) {
    switch (state) {
    case CameraFXState::On:
        if (engine::GameObject* on = _onGameObject.get()) on->SetActive(true);
        if (engine::GameObject* off = _offGameObject.get()) off->SetActive(false);
        break;
    case CameraFXState::Off:
        if (engine::GameObject* on = _onGameObject.get()) on->SetActive(false);
        if (engine::GameObject* off = _offGameObject.get()) off->SetActive(true);
        break;
    // Throws before the state is stored, so a bad value leaves both objects and the recorded state
    // as they were.
    default:
        throw VARNOK::Common::Exceptions::SwitchDefaultException(state);
    }
    _cameraFXState = state;
}

void JetPackCloud::Awake() {
    if (auto* renderer = gameObject()->GetComponent<engine::Renderer>()) material = renderer->material();
    if (material) material->SetMainTextureOffset({startOffset, 0});
}

void JetPackCloud::Update() {
    if (!material) return;
    // The remainder keeps the offset within one texture width, so it doesn't grow and lose
    // precision over a long run. At 0.5 widths a second, 0.995 after a 0.02 s frame becomes 1.005
    // and is stored as 0.005.
    const float x = std::fmod(material->mainTextureOffset().x + engine::Time::deltaTime() * scrollSpeed, 1.0f);
    material->SetMainTextureOffset({x, 0});
}

void MaterialAnimationController::Awake() {
    // Set up as the object is made, where its materials are already in place: the
    // frames of a run then only push the multiplier.
    TrySetUp();
}

void MaterialAnimationController::Update() {
    if (_targetSet) {
        // The block is shared, so another controller may have left its own multiplier in it; the
        // value must be written just before these renderers are given the block.
        _propertyBlock.SetFloat("_ColorMultiplier", _colorMultiplier);
        for (engine::Renderer* renderer : _targetRenderers)
            renderer->SetPropertyBlock(_propertyBlock);
        return;
    }
    // Reached only while set-up is incomplete; a successful try pushes the multiplier itself, so
    // no frame is lost.
    TrySetUp();
}

void MaterialAnimationController::KeepTargetRoom() {
    // A renderer of one or two materials, the usual target.
    constexpr size_t room = 2;
    // Reserving sets capacity only: both lists stay empty, which TrySetUp relies on to know that
    // it must search.
    _targetRenderers.reserve(room);
    _targetMaterials.reserve(room);
}

void MaterialAnimationController::TrySetUp() {
    if (_targetSet) return;
    if (_targetRenderers.empty()) {
        if (_searchChildrenForRenderer)
            _targetRenderers = gameObject()->GetComponentsInChildren<engine::Renderer>();
        else if (auto* own = gameObject()->GetComponent<engine::Renderer>())
            _targetRenderers.push_back(own);
    }
    if (_targetRenderers.empty()) return;
    _targetMaterials.clear();
    for (engine::Renderer* renderer : _targetRenderers) {
        for (const auto& material : renderer->materials()) {
            if (!material) {
                // A slot not filled yet: try again next frame.
                _targetRenderers.clear();
                // Both lists are emptied so that the next try searches again, rather than keeping
                // a half-checked set.
                _targetMaterials.clear();
                return;
            }
            // The shader name must match exactly, while an empty substring accepts any material
            // name. The match fills only the material list; the multiplier goes to every target
            // renderer.
            if (material->shaderName() == _targetShader &&
                (_materialNameSubstring.empty() || material->name().find(_materialNameSubstring) != std::string::npos))
                _targetMaterials.push_back(material.get());
        }
    }
    // Cleared, not replaced: the shared block keeps its room.
    _propertyBlock.Clear();
    _targetSet = true;
    // The renderers hold the block from now on: each frame only rewrites its value.
    _propertyBlock.SetFloat("_ColorMultiplier", _colorMultiplier);
    for (engine::Renderer* renderer : _targetRenderers)
        renderer->SetPropertyBlock(_propertyBlock);
}

void SetParticleZVelo::Awake() {
    _particleSystem = gameObject()->GetComponent<engine::ParticleSystem>();
}

void SetParticleZVelo::Update() {
    Game* game = Game::Instance();
    Apply(game ? game->CurrentSpeed() : 0);
}

void SetParticleZVelo::Apply(float runSpeed) {
    // Set every frame in world space, so a turning parent doesn't swing the direction of the
    // particles.
    transform()->SetRotation(engine::Quaternion::identity());
    // A multiplier of 0 leaves the start speed set on the particle system. With 0.5, a run speed
    // of 100 gives 50.
    if (_speedMultiplier > 0 && _particleSystem)
        _particleSystem->main.startSpeed = engine::MinMaxCurve(runSpeed * _speedMultiplier);
}

void FallingSnowThemeEffect::Initialize(engine::Transform* root) {
    if (!_snowPrefab) return;
    engine::GameObject* copy = engine::Instantiate(_snowPrefab->gameObject());
    copy->transform()->SetParent(root, true);
    copy->SetActive(true);
    _snow = copy->GetComponent<engine::ParticleSystem>();
    // Read after the parenting, which keeps the world position; UpdateEffect goes on using its x
    // and y.
    _snowOriginalPosition = copy->transform()->position();
    // The handlers hold this reference rather than the effect or a bare pointer, so they do
    // nothing once the snow is destroyed.
    engine::Ref<engine::ParticleSystem> snow(_snow);
    _gameStarted = Game::OnGameStarted.Subscribe([snow] {
        if (snow) {
            // Cleared first, so a run doesn't open with flakes left from the one before.
            snow->Clear();
            snow->Play();
        }
    });
    _gameEnded = Game::OnGameEnded.Subscribe([snow] {
        if (snow) snow->Stop();
    });
}

void FallingSnowThemeEffect::UpdateEffect() {
    Character* character = Character::Instance();
    // There is no snow when no prefab was given, and there may be no runner yet.
    if (!_snow || !character) return;
    _snow->transform()->SetPosition(
        {_snowOriginalPosition.x, _snowOriginalPosition.y, character->TransformPosition().z + zOffset});
}
