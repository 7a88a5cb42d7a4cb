#pragma once
#include "engine/loop/Event.h"
#include "engine/rendering/MaterialPropertyBlock.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "game/effects/ThemeEffect.h"

#include <cstdint>
#include <string>
#include <vector>

// Small components that dress the run.

enum class CameraFXState : int32_t { On = 0, Off = 1 };

// Shows one of two objects; starts Off.
class BaseCameraFX : public engine::Behaviour {
public:
    void Start() override { SetCameraFXState(CameraFXState::Off); }
    CameraFXState GetCameraFXState() const { return _cameraFXState; }
    // Any other value raises SwitchDefaultException.
    void SetCameraFXState(CameraFXState state);

    engine::Ref<engine::GameObject> _onGameObject;
    engine::Ref<engine::GameObject> _offGameObject;

protected:
    ENGINE_REFERENCES(BaseCameraFX, _onGameObject, _offGameObject);

private:
    CameraFXState _cameraFXState = CameraFXState::Off;
};

// Scrolls its own copy of the cloud material by scrollSpeed texture widths a second.
class JetPackCloud : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    float scrollSpeed = 0.5f;
    float startOffset = 0;
    engine::Material* material = nullptr;
};

// Pushes an animated colour multiplier ("_ColorMultiplier") to its renderers through
// one property block shared by all controllers. Set-up waits until every material
// slot of every target renderer holds a material.
class MaterialAnimationController : public engine::Behaviour {
public:
    MaterialAnimationController() { KeepTargetRoom(); }
    // A copy looks for its own targets: it takes the settings, not the original's
    // renderers, and keeps room for them so that one woken mid-run (in a chunk's
    // alternative chosen then) sets up without taking from the heap.
    MaterialAnimationController(const MaterialAnimationController& other)
        : engine::Behaviour(other), _targetShader(other._targetShader),
          _materialNameSubstring(other._materialNameSubstring),
          _searchChildrenForRenderer(other._searchChildrenForRenderer), _colorMultiplier(other._colorMultiplier) {
        KeepTargetRoom();
    }
    MaterialAnimationController& operator=(const MaterialAnimationController&) = delete;

    void Awake() override;
    void Update() override;
    void SetColorMultiplier(float value) { _colorMultiplier = value; }
    float ColorMultiplier() const { return _colorMultiplier; }
    bool TargetSet() const { return _targetSet; }
    const std::vector<engine::Renderer*>& TargetRenderers() const { return _targetRenderers; }
    const std::vector<engine::Material*>& TargetMaterials() const { return _targetMaterials; }

    std::string _targetShader;
    std::string _materialNameSubstring;
    bool _searchChildrenForRenderer = false;

private:
    float _colorMultiplier = 1;
    std::vector<engine::Renderer*> _targetRenderers;
    std::vector<engine::Material*> _targetMaterials;
    bool _targetSet = false;
    static inline engine::MaterialPropertyBlock _propertyBlock;

    void TrySetUp();
    void KeepTargetRoom();
};

// Keeps its particles' start speed at the run's speed times the multiplier, and
// its rotation at none.
class SetParticleZVelo : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;
    // One frame at the given run speed.
    void Apply(float runSpeed);

    float _speedMultiplier = 0;

private:
    engine::ParticleSystem* _particleSystem = nullptr;
};

// Snow that follows the runner along z during runs.
class FallingSnowThemeEffect : public ThemeEffect {
public:
    void Initialize(engine::Transform* root) override;
    void UpdateEffect() override;
    engine::ParticleSystem* Snow() const { return _snow; }

    engine::ParticleSystem* _snowPrefab = nullptr;
    float zOffset = 0;

private:
    engine::ParticleSystem* _snow = nullptr;
    engine::Vector3 _snowOriginalPosition;
    engine::Connection _gameStarted;
    engine::Connection _gameEnded;
};
