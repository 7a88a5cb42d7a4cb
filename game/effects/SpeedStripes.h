#pragma once
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "foundation/Event.h"
#include "game/effects/IRouteEffectGUIListener.h"

#include <cstdint>
#include <memory>
#include <vector>

class IRouteEffectGUISubject;

// The speed lines drawn while the runner goes fast: during a headstart and while
// riding a speed or high-speed board. Their colour ("_MainColor" of the
// component's own copy of the material, shared by every stripe renderer) fades in
// from black and out to black; while on they are scaled by the camera's field of
// view over the running 68 degrees. They go for the jetpack, for a pogostick jump
// on a speed board and when the menu is staged. Fades are routines of this
// component and do not cancel each other; staging the menu stops them all. As a
// route-effect listener it can also fade by gear. Main thread only.
class SpeedStripes : public engine::Behaviour, public IRouteEffectGUIListener {
public:
    static constexpr float kRunningFieldOfView = 68.0f;

    void Awake() override;
    // The states' events: the run controller builds the state machine after the
    // camera that carries the stripes.
    void Start() override;
    void LateUpdate() override;

    void OnStartHeadstart();
    void OnStopHeadstart();
    void OnStartJetpack();
    void OnSpeederBoardStart();
    void OnSpeederBoardStop();
    void OnPogoStart();
    void OnPogoStop();
    void Reset();
    void Activate(float time, engine::Color currentColor, engine::Color colorTargetColor);
    void Deactivate(float time, engine::Color colorTarget);

    void Initialize(IRouteEffectGUISubject* subject) override;
    void DeInitialize() override;
    void HandleOnGearChanged(int32_t gear);
    void HandleOnEnteredTallyScreen();
    void HandleOnEnteredSkatePark() {}

    bool IsActive() const { return _isActive; }
    engine::Color CurrentColor() const;
    engine::Color OriginalColor() const { return _originalColor; }
    engine::Material* StripeMaterial() const { return _material.get(); }
    engine::GameObject* ScalingParent() const { return _scalingParent.get(); }
    const std::vector<engine::Color>& ColorSteps() const { return _colorSteps; }

    // ---- scene values
    float _fadeInTime = 0.5f;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::shared_ptr<engine::Material> _OriginalMaterial;
    int32_t _gearActivationThreshold = 1;
    int32_t _gearSteps = 4;
    engine::Vector3 _originalScale{1, 1, 1};

private:
    void SetColor(engine::Color color);
    void SetRenderersEnabled(bool enabled);
    bool RidesSpeedBoard() const;
    bool IsCurrentState(int32_t id) const;

    engine::Color _originalColor;
    std::shared_ptr<engine::Material> _material;
    IRouteEffectGUISubject* _subject = nullptr;
    std::vector<engine::Color> _colorSteps;
    engine::Ref<engine::Animator> _animator;
    int32_t id_Active = engine::Animator::StringToHash("Active");
    int32_t id_MainColor = engine::Material::PropertyToID("_MainColor");
    bool _isActive = false;
    engine::Ref<engine::GameObject> _scalingParent;

    Connection m_jetpackStart;
    Connection m_headstartStart;
    Connection m_headstartStop;
    Connection m_pogoStart;
    Connection m_pogoStop;
    Connection m_boardStart;
    Connection m_boardStop;
    Connection m_stageMenu;
    Connection m_tallyScreen;
    Connection m_gearChanged;
};
