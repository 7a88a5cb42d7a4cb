/*
 * Fades a set of stripe renderers in and out by writing one colour into the material they share.
 * Awake prepares that material and the scaling parent, Start subscribes to the run's events, and
 * the handlers decide from the current state and the board whether to call Activate or Deactivate.
 * Those two set _isActive and start a timed fade; LateUpdate reads the flag to keep the stripes
 * enabled and scaled. Gear changes take the same two methods, with a colour table that Initialize
 * builds from the colour Awake has read, so Awake must come first.
 */
#include "game/effects/SpeedStripes.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/Transform.h"
#include "game/camera/CharacterCamera.h"
#include "game/curves/pTween.h"
#include "game/effects/IRouteEffectGUISubject.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/Hoverboard.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/HeadstartState.h"
#include "game/run/states/JetpackState.h"
#include "game/run/states/PogostickState.h"

#include <algorithm>

using engine::Color;
using VARNOK::Orvane::StateSystem::GameStateMachine;
namespace States = VARNOK::Orvane::StateSystem::States;

void SpeedStripes::Awake() {
    // The fades write into this copy, so _OriginalMaterial keeps its own colour. With no original
    // set, a default material takes its place.
    _material = _OriginalMaterial ? std::make_shared<engine::Material>(*_OriginalMaterial)
                                  : std::make_shared<engine::Material>();
    // Must be read before the next line turns the material black, or the later fade-ins would aim
    // for black.
    _originalColor = _material->GetColor(id_MainColor);
    SetColor(Color::black());
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    // One parent between this object and the stripes lets LateUpdate scale them all with a single
    // write, while each stripe keeps its own local scale beneath it.
    engine::GameObject* parent = engine::GameObject::Create("SpeedStripesScalingParent");
    parent->transform()->SetParent(transform(), false);
    parent->transform()->SetLocalPosition(engine::Vector3::zero());
    parent->transform()->SetLocalRotation(engine::Quaternion::identity());
    _scalingParent = engine::Ref<engine::GameObject>(parent);
    for (const engine::Ref<engine::Renderer>& ref : _renderers) {
        engine::Renderer* renderer = ref.get();
        if (!renderer) continue;
        renderer->gameObject()->SetActive(true);
        renderer->SetMaterial(_material);
        renderer->SetEnabled(false);
        engine::Transform* t = renderer->transform();
        // Read before the move to the new parent and written back after it, so the stripe's scene
        // scale survives the change.
        const engine::Vector3 scale = t->localScale();
        t->SetParent(parent->transform(), false);
        t->SetLocalPosition(engine::Vector3::zero());
        t->SetLocalScale(scale);
    }
}

void SpeedStripes::Start() {
    // Asking for the machine would build it before the run controller exists.
    if (!GameStateMachine::Exists()) return;
    GameStateMachine& machine = GameStateMachine::Instance();
    if (auto* jetpack = machine.GetState<States::JetpackState>(GameStateMachine::JetpackStateId))
        m_jetpackStart = jetpack->OnStart.Subscribe([this] { OnStartJetpack(); });
    if (auto* headstart = machine.GetState<States::HeadstartState>(GameStateMachine::HeadstartStateId)) {
        m_headstartStart = headstart->OnStart.Subscribe([this] { OnStartHeadstart(); });
        m_headstartStop = headstart->OnStop.Subscribe([this] { OnStopHeadstart(); });
    }
    if (auto* pogostick = machine.GetState<States::PogostickState>(GameStateMachine::PogostickStateId)) {
        m_pogoStart = pogostick->OnStart.Subscribe([this] { OnPogoStart(); });
        m_pogoStop = pogostick->OnStop.Subscribe([this] { OnPogoStop(); });
    }
    // The scene's board is made with the power-ups, after the camera that carries the stripes.
    if (Hoverboard* board = Hoverboard::Instance()) {
        m_boardStart = board->OnSpeedStart.Subscribe([this] { OnSpeederBoardStart(); });
        m_boardStop = board->OnSpeedEnd.Subscribe([this] { OnSpeederBoardStop(); });
    }
    if (VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance())
        m_stageMenu = game->OnStageMenuSequence.Subscribe([this] { Reset(); });
}

void SpeedStripes::LateUpdate() {
    if (!_isActive) return;
    CharacterCamera* follow = CharacterCamera::Instance();
    const engine::Camera* camera = follow ? follow->Camera() : nullptr;
    // Without a camera the ratio is 1 and the stripes keep _originalScale. A field of view of 85
    // gives 85 / 68 = 1.25 times that scale.
    const float fieldOfView = camera ? camera->fieldOfView() : kRunningFieldOfView;
    if (engine::GameObject* parent = _scalingParent.get())
        parent->transform()->SetLocalScale(_originalScale * (fieldOfView / kRunningFieldOfView));
    // A fade-out begun before the latest activation may still be running and disables the
    // renderers when it ends, so they are enabled again on each active frame.
    SetRenderersEnabled(true);
}

Color SpeedStripes::CurrentColor() const {
    return _material ? _material->GetColor(id_MainColor) : Color::black();
}

void SpeedStripes::SetColor(Color color) {
    if (_material) _material->SetColor(id_MainColor, color);
}

void SpeedStripes::SetRenderersEnabled(bool enabled) {
    for (const engine::Ref<engine::Renderer>& ref : _renderers)
        if (engine::Renderer* renderer = ref.get()) renderer->SetEnabled(enabled);
}

bool SpeedStripes::RidesSpeedBoard() const {
    return CharacterModifierCollection::RidingWith(BoardAbility::HighSpeed) ||
           CharacterModifierCollection::RidingWith(BoardAbility::Speed);
}

bool SpeedStripes::IsCurrentState(int32_t id) const {
    // With no machine the answer is false for every id, so the board handlers then act as if
    // outside a headstart and a pogostick jump.
    if (!GameStateMachine::Exists()) return false;
    const VARNOK::Common::StateSystem::State* current = GameStateMachine::Instance().CurrentState();
    return current && current->Id == id;
}

void SpeedStripes::OnStartHeadstart() {
    // On a speed board the stripes belong to the board's events; a new fade from black here would
    // make lit stripes drop to black first.
    if (!RidesSpeedBoard()) Activate(_fadeInTime, Color::black(), _originalColor);
}

void SpeedStripes::OnStopHeadstart() {
    // While a speed board is still ridden the stripes stay on after the headstart.
    if (!RidesSpeedBoard()) Deactivate(_fadeInTime, Color::black());
}

void SpeedStripes::OnStartJetpack() {
    // There is no board check here: the jetpack puts the stripes out even on a speed board.
    Deactivate(_fadeInTime, Color::black());
}

void SpeedStripes::OnSpeederBoardStart() {
    // A headstart has its own fade-in, which a second one from black would disturb.
    if (!IsCurrentState(GameStateMachine::HeadstartStateId)) Activate(_fadeInTime, Color::black(), _originalColor);
}

void SpeedStripes::OnSpeederBoardStop() {
    // During a headstart the stripes stay on, and OnStopHeadstart fades them once no speed board
    // is ridden. During a pogostick jump OnPogoStart has already begun the fade-out.
    if (!IsCurrentState(GameStateMachine::PogostickStateId) && !IsCurrentState(GameStateMachine::HeadstartStateId))
        Deactivate(_fadeInTime, Color::black());
}

void SpeedStripes::OnPogoStart() {
    if (RidesSpeedBoard()) Deactivate(0.1f, Color::black());
}

void SpeedStripes::OnPogoStop() {
    if (RidesSpeedBoard()) Activate(0.1f, Color::black(), _originalColor);
}

void SpeedStripes::Reset() {
    _isActive = false;
    if (engine::Animator* animator = _animator.get()) animator->SetBool(id_Active, false);
    // A fade left running would write its next colour over the black set below.
    StopAllCoroutines();
    SetColor(Color::black());
    SetRenderersEnabled(false);
}

// The fade starts from the colour passed in, not from the one on screen. State events pass black;
// the gear path passes CurrentColor() so that a step from one gear to the next has no jump.
void SpeedStripes::Activate(float time, Color currentColor, Color colorTargetColor) {
    _isActive = true;
    SetRenderersEnabled(true);
    if (engine::Animator* animator = _animator.get(); animator && !animator->GetBool(id_Active))
        animator->SetBool(id_Active, true);
    StartCoroutine(pTween::To(time, [this, currentColor, colorTargetColor](float t) {
        SetColor(Color::Lerp(currentColor, colorTargetColor, t));
    }));
}

void SpeedStripes::Deactivate(float time, Color colorTarget) {
    // Cleared at once, not at the end of the fade, or LateUpdate would enable the renderers again
    // after the last step has disabled them.
    _isActive = false;
    const Color start = CurrentColor();
    StartCoroutine(pTween::To(time, [this, start, colorTarget](float t) {
        SetColor(Color::Lerp(start, colorTarget, t));
        // The clean-up hangs on the tween delivering exactly 1 as its last value.
        if (t == 1.0f) {
            SetRenderersEnabled(false);
            if (engine::Animator* animator = _animator.get()) animator->SetBool(id_Active, false);
        }
    }));
}

void SpeedStripes::Initialize(IRouteEffectGUISubject* subject) {
    _subject = subject;
    if (subject) {
        m_tallyScreen = subject->OnEnteredTallyScreen().Subscribe([this] { HandleOnEnteredTallyScreen(); });
        m_gearChanged = subject->OnGearChanged().Subscribe([this](int32_t gear) { HandleOnGearChanged(gear); });
    }
    _colorSteps.clear();
    // With _gearSteps at 4 the divisor is 5, so a red of 1 gives 0, 0.2, 0.4 and 0.6, and the full
    // original colour is added last as the fifth entry. The table is filled even when the subject
    // is null.
    const float steps = static_cast<float>(_gearSteps + 1);
    for (int32_t n = 0; n < _gearSteps; ++n) {
        const float k = static_cast<float>(n);
        _colorSteps.push_back(
            {k * _originalColor.r / steps, k * _originalColor.g / steps, k * _originalColor.b / steps, 1.0f});
    }
    _colorSteps.push_back(_originalColor);
}

void SpeedStripes::DeInitialize() {
    if (_subject) {
        m_tallyScreen.Disconnect();
        m_gearChanged.Disconnect();
        _subject = nullptr;
    }
    // Runs with or without a subject, so the stripes fade out over the long tally-screen time in
    // both cases.
    HandleOnEnteredTallyScreen();
}

void SpeedStripes::HandleOnGearChanged(int32_t gear) {
    if (gear <= _gearActivationThreshold || _colorSteps.empty()) return;
    // With a threshold of 1 and five colours, gear 2 takes entry 1 and gear 5 entry 4; gear 9
    // would be 8 and is held at 4. The 64-bit difference cannot overflow for distant 32-bit
    // values.
    const auto step = std::min(static_cast<int64_t>(_colorSteps.size()) - 1,
                               static_cast<int64_t>(gear) - static_cast<int64_t>(_gearActivationThreshold));
    Activate(0.4f, CurrentColor(), _colorSteps[static_cast<size_t>(step)]);
}

void SpeedStripes::HandleOnEnteredTallyScreen() {
    Deactivate(4.2f, Color::black());
}
