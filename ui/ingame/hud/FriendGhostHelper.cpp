#include "ui/ingame/hud/FriendGhostHelper.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"

namespace {

engine::Vector3 Blend(const engine::Vector3& from, const engine::Vector3& to, float t) {
    const float s = engine::Mathf::Clamp01(t);
    return {from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s, from.z + (to.z - from.z) * s};
}

float AlphaOf(const engine::ui::Widget* widget) {
    return widget ? widget->alpha() : 1.0f;
}

} // namespace

FriendGhostHelper::FriendGhostHelper(const FriendGhostHelper& other)
    : engine::Behaviour(other), IFriendGhostCard(other), _background(other._background), frame(other.frame),
      _points(other._points), _scoreType(other._scoreType), _picture(other._picture),
      _competitorIcon(other._competitorIcon) {}

ENGINE_REMAP_REFERENCES(FriendGhostHelper, engine::Behaviour)

void FriendGhostHelper::Init() {
    _backgroundAlphaDefault = AlphaOf(_background.get());
    _frameAlphaDefault = AlphaOf(frame.get());
    _pointsAlphaDefault = AlphaOf(_points.get());
    _scoreTypeAlphaDefault = AlphaOf(_scoreType.get());
    _pictureAlphaDefault = AlphaOf(_picture.get());
    _cachedTransform = transform();
    if (const engine::ui::Sprite* background = _background.get()) _defaultBackgroundWidth = background->width();
    _inited = true;
}

void FriendGhostHelper::EnsureInit() {
    if (!_inited) Init();
}

// Each widget at its default alpha times the fraction.
void FriendGhostHelper::SetAlphas(float fraction) {
    if (engine::ui::Sprite* w = _background.get()) w->SetAlpha(_backgroundAlphaDefault * fraction);
    if (engine::ui::Sprite* w = frame.get()) w->SetAlpha(_frameAlphaDefault * fraction);
    if (engine::ui::Label* w = _points.get()) w->SetAlpha(_pointsAlphaDefault * fraction);
    if (engine::ui::Label* w = _scoreType.get()) w->SetAlpha(_scoreTypeAlphaDefault * fraction);
    if (engine::ui::TextureWidget* w = _picture.get()) w->SetAlpha(_pictureAlphaDefault * fraction);
    if (engine::ui::Sprite* w = _competitorIcon.get()) w->SetAlpha(_pictureAlphaDefault * fraction);
}

void FriendGhostHelper::ResetCard() {
    if (engine::Transform* t = _cachedTransform.get()) t->SetLocalPosition(_resetPosition);
    SetAlphas(1.0f);
}

void FriendGhostHelper::NewGame() {
    EnsureInit();
    _gameRunning = true;
    ResetCard();
    _noFriendsLeftToGhost = false;
}

void FriendGhostHelper::GameOver() {
    EnsureInit();
    _gameRunning = false;
    ResetCard();
    _currentAnimationState = AnimatingState::OffScreen;
}

void FriendGhostHelper::Reset() {
    EnsureInit();
    _noFriendsLeftToGhost = false;
    ResetCard();
    _currentAnimationState = AnimatingState::OffScreen;
}

void FriendGhostHelper::NoFriendsLeft() {
    EnsureInit();
    ResetCard();
    _noFriendsLeftToGhost = true;
    _currentAnimationState = AnimatingState::OffScreen;
}

void FriendGhostHelper::AnimateIn() {
    EnsureInit();
    if (!_noFriendsLeftToGhost) _currentAnimationState = AnimatingState::AnimatingIn;
}

void FriendGhostHelper::AnimateOut() {
    EnsureInit();
    if (_gameRunning) _currentAnimationState = AnimatingState::AnimatingOut;
}

void FriendGhostHelper::Update() {
    EnsureInit();
    engine::Transform* t = _cachedTransform.get();
    if (!t) return;
    switch (_currentAnimationState) {
    case AnimatingState::AnimatingIn: {
        _currentAnimationDuration += engine::Time::deltaTime();
        t->SetLocalPosition(Blend(_resetPosition, _activePosition, _currentAnimationDuration / _animationDuration));
        if (_currentAnimationDuration >= _animationDuration) {
            _currentAnimationDuration = 0;
            _currentAnimationState = AnimatingState::OnScreen;
        }
        break;
    }
    case AnimatingState::AnimatingOut: {
        _currentAnimationDuration += engine::Time::deltaTime();
        const float progress = engine::Mathf::Clamp01(_currentAnimationDuration / _animationDuration);
        SetAlphas(1.0f - progress);
        if (_currentAnimationDuration < _animationDuration) {
            t->SetLocalPosition(Blend(_activePosition, _moveOutPosition, progress));
            break;
        }
        _currentAnimationDuration = 0;
        ResetCard();
        _currentAnimationState = AnimatingState::OffScreen;
        if (IFriendGhostHandler* handler = gameObject()->GetComponent<IFriendGhostHandler>();
            handler && handler->gameRunning())
            handler->SetNewChallenger();
        break;
    }
    case AnimatingState::OnScreen:
    case AnimatingState::OffScreen:
    case AnimatingState::_notset:
        break;
    }
}
