#include "presentation/boards/BoardThruster.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/character/Character.h"
#include "game/powerups/Hoverboard.h"
#include "presentation/effects/Tween.h"
#include "presentation/hooks/BoardPreviewEvents.h"

// ---- thrusters

playThruster::playThruster(const playThruster& other)
    : engine::Behaviour(other), _renderes(other._renderes), _clip(other._clip), _particles(other._particles),
      thrusterPlayTime(other.thrusterPlayTime), _jumpStyle(other._jumpStyle) {}

ENGINE_REMAP_REFERENCES(playThruster, engine::Behaviour)

void playThruster::Initialize() {
    _hoverboard = engine::Ref<::Hoverboard>(::Hoverboard::Instance());
    _stateAnimations.clear();
    for (const auto& ref : _renderes) {
        engine::Renderer* renderer = ref.get();
        if (!renderer) continue;
        auto* animation = renderer->gameObject()->GetComponent<engine::Animation>();
        _stateAnimations.emplace_back(animation);
        if (engine::AnimationState* state = animation && _clip ? animation->GetState(_clip->name()) : nullptr) {
            state->SetWeight(1.0f);
            state->SetEnabled(true);
        }
        renderer->SetEnabled(false);
    }
    _character = engine::Ref<::Character>(::Character::Instance());
    SubscribeRunner();
    if (engine::ParticleSystem* particles = _particles.get(); particles && !_particlesDetached) {
        particles->transform()->SetParent(nullptr, true);
        _particlesDetached = true;
    }
}

void playThruster::SubscribeRunner() {
    ::Character* character = _character.get();
    if (!character) return;
    if (_jumpStyle == JumpStyle::Super)
        _runnerJump = character->OnJump.Subscribe([this](float, bool) { Character_OnJump(); });
    else
        _runnerJump = character->OnDoubleJump.Subscribe([this] { Character_OnJump(); });
    addedEvent = true;
}

void playThruster::InitializeMenu(BoardPreviewEvents& factory) {
    if (addedMenuEvent) return;
    Initialize();
    addedMenuEvent = true;
    _factory = &factory;
    _menuJump = factory.OnJump.Subscribe([this] { PlayEffects(false); });
}

void playThruster::Character_OnJump() {
    const ::Hoverboard* board = _hoverboard.get();
    if (board && board->isActive()) PlayEffects(true);
}

void playThruster::PlayEffects(bool playParticleEffect) {
    if (!_renderes.empty()) {
        for (const auto& renderer : _renderes)
            if (engine::Renderer* r = renderer.get()) r->SetEnabled(true);
        const std::string name = _clip ? _clip->name() : std::string();
        for (const auto& animation : _stateAnimations)
            if (engine::AnimationState* state = animation ? animation->GetState(name) : nullptr) {
                state->SetWeight(1.0f);
                state->SetEnabled(true);
            }
        StartCoroutine(PresentationTween(thrusterPlayTime, [this, name](float t) {
            for (const auto& animation : _stateAnimations)
                if (engine::AnimationState* state = animation ? animation->GetState(name) : nullptr)
                    state->SetNormalizedTime(t);
            if (t == 1.0f)
                for (const auto& renderer : _renderes)
                    if (engine::Renderer* r = renderer.get()) r->SetEnabled(false);
        }));
    }
    engine::ParticleSystem* particles = _particles.get();
    if (!particles || !playParticleEffect || !enabled()) return;
    particles->transform()->SetLocalRotation(engine::Quaternion::Euler(270.0f, 0.0f, 0.0f));
    particles->transform()->SetPosition(transform()->position());
    StartCoroutine(Trail());
    particles->Play();
}

// The trail streams backwards at 20 units a second relative to the board.
engine::Routine playThruster::Trail() {
    float offset = 0.0f;
    co_await PresentationTween(thrusterPlayTime, [this, offset = &offset](float) {
        engine::ParticleSystem* particles = _particles.get();
        if (!particles) return;
        const engine::Vector3 own = particles->transform()->position();
        particles->transform()->SetPosition(engine::Vector3(own.x, own.y, transform()->position().z - *offset));
        *offset += 20.0f * engine::Time::deltaTime();
    });
}

void playThruster::OnEnable() {
    if (!_character) return;
    if (!addedEvent) SubscribeRunner();
    if (_factory && !addedMenuEvent) {
        _menuJump = _factory->OnJump.Subscribe([this] { PlayEffects(false); });
        addedMenuEvent = true;
    }
}

void playThruster::OnDisable() {
    if (addedEvent) {
        _runnerJump.Disconnect();
        addedEvent = false;
    }
    if (addedMenuEvent) {
        _menuJump.Disconnect();
        addedMenuEvent = false;
    }
}

void playThruster::OnDestroy() {
    if (engine::ParticleSystem* particles = _particles.get(); particles && _particlesDetached)
        engine::Destroy(particles->gameObject());
}

// ---- glider

engine::AnimationState* GliderAnimation::State(const std::shared_ptr<engine::AnimationClip>& clip) const {
    engine::Animation* animation = _animation.get();
    return animation && clip ? animation->GetState(clip->name()) : nullptr;
}

bool GliderAnimation::RunnerGrounded() const {
    const ::Character* character = _character.get();
    return !character || character->IsGrounded.Value();
}

void GliderAnimation::Awake() {
    _character = engine::Ref<::Character>(::Character::Instance());
    _animation = engine::Ref<engine::Animation>(gameObject()->GetComponent<engine::Animation>());
    if (engine::AnimationState* close = State(_clipClose)) {
        close->SetWeight(1.0f);
        close->SetTime(1.0f);
        close->SetSpeed(0.0f);
        close->SetEnabled(true);
    }
}

void GliderAnimation::AddEvents() {
    if (::Character* character = _character.get()) {
        _hangtime = character->OnHangtime.Subscribe([this] { HandleOnHangtime(); });
        _landing = character->OnLanding.Subscribe([this](::Character&) { HandleOnLanding(); });
    }
    if (::Hoverboard* board = ::Hoverboard::Instance())
        _switchToBoard = board->OnSwitchToHoverboard.Subscribe(
            [this](IHoverboardBundle&, const std::vector<BoardAbility>&) { HandleOnSwitchToHoverboard(); });
}

void GliderAnimation::AddEvents(BoardPreviewEvents& factory) {
    _factory = &factory;
    _menuOpen = factory.OnOpenGlider.Subscribe([this] { HandleOnOpenMenu(); });
    _menuClose = factory.OnCloseGlider.Subscribe([this] { HandleOnCloseMenu(); });
}

void GliderAnimation::RemoveEventHandling() {
    _hangtime.Disconnect();
    _landing.Disconnect();
}

void GliderAnimation::HandleOnHangtime() {
    if (_open || RunnerGrounded()) return;
    _open = true;
    if (engine::Animation* animation = _animation.get(); animation && _clipOpen) animation->Play(_clipOpen->name());
}

void GliderAnimation::HandleOnSwitchToHoverboard() {
    if (!RunnerGrounded()) HandleOnHangtime();
}

void GliderAnimation::HandleOnLanding() {
    if (!_open) return;
    if (engine::AnimationState* close = State(_clipClose)) close->SetSpeed(1.0f);
    if (engine::Animation* animation = _animation.get(); animation && _clipClose) animation->Play(_clipClose->name());
    _open = false;
}

void GliderAnimation::HandleOnOpenMenu() {
    if (!_animation) {
        if (_factory) {
            _menuOpen.Disconnect();
            _menuClose.Disconnect();
            _factory = nullptr;
        }
        return;
    }
    if (engine::AnimationState* open = State(_clipOpen)) open->SetNormalizedTime(0.0f);
    if (engine::AnimationState* close = State(_clipClose)) {
        close->SetWeight(0.0f);
        close->SetNormalizedTime(0.0f);
    }
    if (_clipOpen) _animation->Play(_clipOpen->name());
}

void GliderAnimation::HandleOnCloseMenu() {
    if (engine::AnimationState* close = State(_clipClose)) {
        close->SetSpeed(1.0f);
        close->SetNormalizedTime(0.0f);
        close->SetWeight(1.0f);
    }
    if (engine::Animation* animation = _animation.get(); animation && _clipClose) animation->Play(_clipClose->name());
    _open = false;
}
