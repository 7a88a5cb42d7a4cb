/*
 * Drives two board effects from the runner's events and from the menu's preview events.
 * playThruster answers a jump by showing its renderers and stepping their clip, with a particle
 * trail during a run. GliderAnimation plays an opening clip in the air and a closing clip on
 * landing. Both keep looked-up objects and subscriptions in m_live, so Initialize, or Awake for
 * the glider, has to fill it before the runner's events can be followed.
 */
#include "presentation/boards/BoardThruster.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/character/Character.h"
#include "game/curves/ProgressTween.h"
#include "game/powerups/Hoverboard.h"
#include "presentation/hooks/BoardPreviewEvents.h"

// ---- thrusters

ENGINE_REMAP_REFERENCES(playThruster, engine::Behaviour)

void playThruster::Initialize() {
    m_live.hoverboard = engine::Ref<::Hoverboard>(::Hoverboard::Instance());
    // Emptied first, because Initialize can run again and would otherwise list the animations
    // twice.
    m_live.stateAnimations.clear();
    for (const auto& ref : _renderes) {
        engine::Renderer* renderer = ref.get();
        if (!renderer) continue;
        auto* animation = renderer->gameObject()->GetComponent<engine::Animation>();
        // A renderer without an animation still adds an empty entry, which FlashState later
        // answers with null.
        m_live.stateAnimations.emplace_back(animation);
        if (engine::AnimationState* state = animation && _clip ? animation->GetState(_clip->name()) : nullptr) {
            state->SetWeight(1.0f);
            state->SetEnabled(true);
        }
        // The renderers stay hidden until PlayEffects shows them.
        renderer->SetEnabled(false);
    }
    m_live.character = engine::Ref<::Character>(::Character::Instance());
    SubscribeRunner();
    if (engine::ParticleSystem* particles = _particles.get(); particles && !m_live.particlesDetached) {
        // Without a parent the particles no longer move with the board, and Trail can place them
        // itself. The flag keeps a repeated Initialize from detaching them again and tells
        // OnDestroy to destroy them, since they no longer go with the board.
        particles->transform()->SetParent(nullptr, true);
        m_live.particlesDetached = true;
    }
}

void playThruster::SubscribeRunner() {
    ::Character* character = m_live.character.get();
    if (!character) return;
    // Both signals lead to the same handler and share one connection, so a thruster answers one
    // kind of jump, chosen by its style.
    if (_jumpStyle == JumpStyle::Super)
        m_live.runnerJump = character->OnJump.Subscribe([this](float, bool) { Character_OnJump(); });
    else
        m_live.runnerJump = character->OnDoubleJump.Subscribe([this] { Character_OnJump(); });
    m_live.addedEvent = true;
}

void playThruster::InitializeMenu(BoardPreviewEvents& factory) {
    // A repeated call while subscribed does nothing, so one preview jump does not flash twice.
    if (m_live.addedMenuEvent) return;
    Initialize();
    m_live.addedMenuEvent = true;
    m_live.factory = &factory;
    // Passing false gives the preview the flash without the particle trail.
    m_live.menuJump = factory.OnJump.Subscribe([this] { PlayEffects(false); });
}

void playThruster::Character_OnJump() {
    const ::Hoverboard* board = m_live.hoverboard.get();
    // The runner also jumps without a board, so the effect needs an active one.
    if (board && board->isActive()) PlayEffects(true);
}

void playThruster::PlayEffects(bool playParticleEffect) {
    if (!_renderes.empty()) {
        for (const auto& renderer : _renderes)
            if (engine::Renderer* r = renderer.get()) r->SetEnabled(true);
        for (const auto& animation : m_live.stateAnimations)
            if (engine::AnimationState* state = FlashState(animation.get())) {
                state->SetWeight(1.0f);
                state->SetEnabled(true);
            }
        // The step holds the thruster alone, so a flash on a run's jump takes nothing
        // from the heap.
        StartCoroutine(ProgressTween(thrusterPlayTime, [this](float t) { StepFlash(t); }));
    }
    engine::ParticleSystem* particles = _particles.get();
    // The flash has already been started by now; these conditions hold back only the particles.
    if (!particles || !playParticleEffect || !enabled()) return;
    particles->transform()->SetLocalRotation(engine::Quaternion::Euler(270.0f, 0.0f, 0.0f));
    // This sets the trail's starting point. Trail afterwards keeps x and y and changes only z.
    particles->transform()->SetPosition(transform()->position());
    StartCoroutine(Trail());
    particles->Play();
}

engine::AnimationState* playThruster::FlashState(engine::Animation* animation) const {
    return animation && _clip ? animation->GetState(_clip->name()) : nullptr;
}

void playThruster::StepFlash(float t) {
    for (const auto& animation : m_live.stateAnimations)
        if (engine::AnimationState* state = FlashState(animation.get())) state->SetNormalizedTime(t);
    // Only a step of exactly 1 hides the renderers, so the flash depends on the tween ending on
    // that value.
    if (t == 1.0f)
        for (const auto& renderer : _renderes)
            if (engine::Renderer* r = renderer.get()) r->SetEnabled(false);
}

// The trail streams backwards at 20 units a second relative to the board.
engine::Routine playThruster::Trail() {
    // The offset lives in this coroutine's frame, which lasts while the tween is awaited, so the
    // step can hold a pointer to it. With frames of 0.1 seconds the trail lies 0, 2 and then 4
    // units behind the board.
    float offset = 0.0f;
    co_await ProgressTween(thrusterPlayTime, [this, offset = &offset](float) {
        engine::ParticleSystem* particles = _particles.get();
        if (!particles) return;
        const engine::Vector3 own = particles->transform()->position();
        particles->transform()->SetPosition(engine::Vector3(own.x, own.y, transform()->position().z - *offset));
        *offset += 20.0f * engine::Time::deltaTime();
    });
}

void playThruster::OnEnable() {
    // Without a character, Initialize has not run yet or found no runner, and there is nothing to
    // subscribe to again.
    if (!m_live.character) return;
    if (!m_live.addedEvent) SubscribeRunner();
    if (m_live.factory && !m_live.addedMenuEvent) {
        m_live.menuJump = m_live.factory->OnJump.Subscribe([this] { PlayEffects(false); });
        m_live.addedMenuEvent = true;
    }
}

// Clearing the flags lets OnEnable subscribe again. The factory pointer is kept for the same
// reason.
void playThruster::OnDisable() {
    if (m_live.addedEvent) {
        m_live.runnerJump.Disconnect();
        m_live.addedEvent = false;
    }
    if (m_live.addedMenuEvent) {
        m_live.menuJump.Disconnect();
        m_live.addedMenuEvent = false;
    }
}

void playThruster::OnDestroy() {
    if (engine::ParticleSystem* particles = _particles.get(); particles && m_live.particlesDetached)
        engine::Destroy(particles->gameObject());
}

// ---- glider

engine::AnimationState* GliderAnimation::State(const std::shared_ptr<engine::AnimationClip>& clip) const {
    engine::Animation* animation = m_live.animation.get();
    return animation && clip ? animation->GetState(clip->name()) : nullptr;
}

bool GliderAnimation::RunnerGrounded() const {
    const ::Character* character = m_live.character.get();
    // A missing character counts as grounded, which keeps HandleOnHangtime from opening the
    // glider.
    return !character || character->IsGrounded.Value();
}

void GliderAnimation::Awake() {
    m_live.character = engine::Ref<::Character>(::Character::Instance());
    m_live.animation = engine::Ref<engine::Animation>(gameObject()->GetComponent<engine::Animation>());
    // Holds the closing clip still at time 1 with full weight, so the glider starts in that pose.
    // The speed stays 0 until a landing or the menu's close sets it back to 1.
    if (engine::AnimationState* close = State(_clipClose)) {
        close->SetWeight(1.0f);
        close->SetTime(1.0f);
        close->SetSpeed(0.0f);
        close->SetEnabled(true);
    }
}

void GliderAnimation::AddEvents() {
    // The character is found in Awake, so these two subscriptions are made only if Awake has run
    // before.
    if (::Character* character = m_live.character.get()) {
        m_live.hangtime = character->OnHangtime.Subscribe([this] { HandleOnHangtime(); });
        m_live.landing = character->OnLanding.Subscribe([this](::Character&) { HandleOnLanding(); });
    }
    if (::Hoverboard* board = ::Hoverboard::Instance())
        m_live.switchToBoard = board->OnSwitchToHoverboard.Subscribe(
            [this](IHoverboardBundle&, const std::vector<BoardAbility>&) { HandleOnSwitchToHoverboard(); });
}

void GliderAnimation::AddEvents(BoardPreviewEvents& factory) {
    m_live.factory = &factory;
    m_live.menuOpen = factory.OnOpenGlider.Subscribe([this] { HandleOnOpenMenu(); });
    m_live.menuClose = factory.OnCloseGlider.Subscribe([this] { HandleOnCloseMenu(); });
}

void GliderAnimation::RemoveEventHandling() {
    m_live.hangtime.Disconnect();
    m_live.landing.Disconnect();
}

void GliderAnimation::HandleOnHangtime() {
    // The open flag keeps a repeated hangtime event from restarting the opening clip.
    if (m_live.open || RunnerGrounded()) return;
    m_live.open = true;
    if (engine::Animation* animation = m_live.animation.get(); animation && _clipOpen)
        animation->Play(_clipOpen->name());
}

void GliderAnimation::HandleOnSwitchToHoverboard() {
    // A board that comes on in mid-air opens its glider now instead of waiting for the next
    // hangtime event.
    if (!RunnerGrounded()) HandleOnHangtime();
}

void GliderAnimation::HandleOnLanding() {
    // A landing with the glider closed must not play the closing clip.
    if (!m_live.open) return;
    // Awake left this state at speed 0, so without this the closing clip would stand still.
    if (engine::AnimationState* close = State(_clipClose)) close->SetSpeed(1.0f);
    if (engine::Animation* animation = m_live.animation.get(); animation && _clipClose)
        animation->Play(_clipClose->name());
    m_live.open = false;
}

void GliderAnimation::HandleOnOpenMenu() {
    // When the animation is gone, the glider drops both menu subscriptions and forgets the
    // factory, so it no longer answers the preview.
    if (!m_live.animation) {
        if (m_live.factory) {
            m_live.menuOpen.Disconnect();
            m_live.menuClose.Disconnect();
            m_live.factory = nullptr;
        }
        return;
    }
    if (engine::AnimationState* open = State(_clipOpen)) open->SetNormalizedTime(0.0f);
    if (engine::AnimationState* close = State(_clipClose)) {
        // Takes the closing pose out of the blend, so that it does not pull against the opening
        // clip.
        close->SetWeight(0.0f);
        close->SetNormalizedTime(0.0f);
    }
    if (_clipOpen) m_live.animation->Play(_clipOpen->name());
}

void GliderAnimation::HandleOnCloseMenu() {
    // Undoes both the zero speed from Awake and the zero weight from HandleOnOpenMenu, and rewinds
    // the clip so it closes from the beginning.
    if (engine::AnimationState* close = State(_clipClose)) {
        close->SetSpeed(1.0f);
        close->SetNormalizedTime(0.0f);
        close->SetWeight(1.0f);
    }
    if (engine::Animation* animation = m_live.animation.get(); animation && _clipClose)
        animation->Play(_clipClose->name());
    m_live.open = false;
}
