/*
 * Covers a lane teleport by hiding the runner's model, playing a clip in its place and showing the
 * model again. Starting picks and times the clip, hides the model and launches the end routine,
 * while the per-frame updates keep the effect alongside the runner. The end routine waits for the
 * clip or a reset, then restores the model, asks for the matching animation and tells the
 * listener.
 */
#include "game/effects/BatTeleboardEffect.h"

#include "engine/scene/GameObject.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/character/Character.h"
#include "game/hooks/RunPresentation.h"
#include "game/run/Game.h"

using Tessal::Common::Utility::CoroutineUtil;
using VARNOK::Orvane::Game;

namespace {
constexpr float kTravel = 20.0f; // units of run the clip lasts
}

ENGINE_REMAP_REFERENCES(BatTeleboardEffect, ATeleboardEffect)

Character* BatTeleboardEffect::Runner() const {
    return Character::Instance();
}

void BatTeleboardEffect::SetModelVisible(bool visible) {
    IRunPresentation* presentation = RunPresentation::instance();
    if (engine::Transform* model = presentation ? presentation->CharacterModelRoot() : nullptr)
        model->gameObject()->SetActive(visible);
}

void BatTeleboardEffect::StartTeleBoardEffect() {
    _overrideEnd = false;
    // Switching the object off first makes its components go through enabling again even when it
    // was already active.
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    const Character* runner = Runner();
    if (runner) pos = runner->TransformPosition();
    // Only a negative track movement picks the left clip; zero, or no runner, picks the right one.
    const std::string& clip = runner && runner->TrackMovement() < 0 ? _leftAnimationName : _rightAnimationName;
    if (engine::Animation* animation = _animation.get()) {
        animation->Stop();
        animation->Play(clip);
        const Game* game = Game::Instance();
        engine::AnimationState* state = animation->GetState(clip);
        // At speed 40 the run covers 20 units in 0.5 seconds, so a 1 second clip plays at speed 2.
        // The check on the speed also keeps the division valid.
        if (state && game && game->CurrentSpeed() > 0)
            state->SetSpeed(state->length() / (kTravel / game->CurrentSpeed()));
    }
    SetModelVisible(false);
    _correctEndYPos = true;
    // The previous end routine must go first, or it could show the model in the middle of the new
    // effect.
    if (m_end) CoroutineUtil::StopCoroutine(m_end);
    m_end = CoroutineUtil::StartCoroutine(EndRoutine(engine::Ref<BatTeleboardEffect>(this)));
}

void BatTeleboardEffect::Update() {
    // Only z follows the runner; x and y stay where the teleport started.
    if (const Character* runner = Runner()) pos.z = runner->TransformPosition().z;
    transform()->SetPosition(pos + _offset);
}

// Comes after Update has moved the effect, so the height set here stands; x and z are left as they
// are.
void BatTeleboardEffect::LateUpdate() {
    if (!_correctEndYPos) return;
    engine::Transform* poof = _endPoof.get();
    IRunPresentation* presentation = RunPresentation::instance();
    engine::Transform* model = presentation ? presentation->CharacterModelRoot() : nullptr;
    if (!poof || !model) return;
    engine::Vector3 p = poof->position();
    p.y = model->position().y + _offset.y;
    poof->SetPosition(p);
}

void BatTeleboardEffect::OnDestroy() {
    if (m_end) CoroutineUtil::StopCoroutine(m_end);
}

engine::Routine BatTeleboardEffect::EndRoutine(engine::Ref<BatTeleboardEffect> self) {
    for (;;) {
        // The effect can be destroyed during any yield, so the reference is read again after each
        // one.
        BatTeleboardEffect* effect = self.get();
        if (!effect) co_return;
        const engine::Animation* animation = effect->_animation.get();
        if (effect->_overrideEnd || !animation || !animation->isPlaying()) break;
        co_yield {};
    }
    if (const BatTeleboardEffect* effect = self.get(); effect && !effect->_overrideEnd)
        co_yield engine::WaitForSeconds{effect->_reappearDelay};
    BatTeleboardEffect* effect = self.get();
    if (!effect) co_return;
    effect->_correctEndYPos = false;
    // Cleared before the callback, so a teleport started from inside it keeps its new handle.
    effect->m_end = {};
    SetModelVisible(true);
    const Game* game = Game::Instance();
    // In these modes the model is back, but no run or hang-time animation is requested and the end
    // callback is not called.
    if (game && (game->IsInJetpackMode() || game->IsInPogostickMode())) co_return;
    if (IRunPresentation* presentation = RunPresentation::instance()) {
        const Character* runner = effect->Runner();
        if (runner && runner->IsGrounded.Value())
            presentation->OnRun();
        else
            presentation->OnHangtime();
    }
    if (effect->OnTeleboardEffectEnd) effect->OnTeleboardEffectEnd();
}
