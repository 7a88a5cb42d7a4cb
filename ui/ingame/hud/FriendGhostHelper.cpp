/*
 * Moves and fades the card through a small state machine that Update advances each frame. The
 * public calls mostly just set flags and the state, and Update does the sliding over the following
 * frames. The widgets' template alphas are recorded once and serve as the base for each fade, so a
 * fade can be undone exactly. Every entry point that needs those defaults goes through EnsureInit
 * first.
 */
#include "ui/ingame/hud/FriendGhostHelper.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"

namespace {

// The clamp keeps a late frame from overshooting: 0.52 s of a 0.5 s slide gives 1.04, which counts
// as 1 and lands on the target.
engine::Vector3 Blend(const engine::Vector3& from, const engine::Vector3& to, float t) {
    const float s = engine::Mathf::Clamp01(t);
    return {from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s, from.z + (to.z - from.z) * s};
}

float AlphaOf(const engine::ui::Widget* widget) {
    return widget ? widget->alpha() : 1.0f;
}

} // namespace

ENGINE_REMAP_REFERENCES(FriendGhostHelper, engine::Behaviour)

void FriendGhostHelper::Init() {
    // The defaults are read from the widgets as they stand, so this has to run before a fade
    // changes them. A missing widget counts as alpha 1.
    _card.backgroundAlphaDefault = AlphaOf(_background.get());
    _card.frameAlphaDefault = AlphaOf(frame.get());
    _card.pointsAlphaDefault = AlphaOf(_points.get());
    _card.scoreTypeAlphaDefault = AlphaOf(_scoreType.get());
    _card.pictureAlphaDefault = AlphaOf(_picture.get());
    _card.cachedTransform = transform();
    if (const engine::ui::Sprite* background = _background.get()) _card.defaultBackgroundWidth = background->width();
    _card.inited = true;
}

void FriendGhostHelper::EnsureInit() {
    if (!_card.inited) Init();
}

// Each widget at its default alpha times the fraction.
void FriendGhostHelper::SetAlphas(float fraction) {
    if (engine::ui::Sprite* w = _background.get()) w->SetAlpha(_card.backgroundAlphaDefault * fraction);
    if (engine::ui::Sprite* w = frame.get()) w->SetAlpha(_card.frameAlphaDefault * fraction);
    if (engine::ui::Label* w = _points.get()) w->SetAlpha(_card.pointsAlphaDefault * fraction);
    if (engine::ui::Label* w = _scoreType.get()) w->SetAlpha(_card.scoreTypeAlphaDefault * fraction);
    if (engine::ui::TextureWidget* w = _picture.get()) w->SetAlpha(_card.pictureAlphaDefault * fraction);
    // The competitor icon has no default of its own and follows the picture's.
    if (engine::ui::Sprite* w = _competitorIcon.get()) w->SetAlpha(_card.pictureAlphaDefault * fraction);
}

void FriendGhostHelper::ResetCard() {
    if (engine::Transform* t = _card.cachedTransform.get()) t->SetLocalPosition(_resetPosition);
    SetAlphas(1.0f);
}

// Clears noFriendsLeftToGhost, which would otherwise keep AnimateIn from doing anything in the new
// run.
void FriendGhostHelper::NewGame() {
    EnsureInit();
    _card.gameRunning = true;
    ResetCard();
    _card.noFriendsLeftToGhost = false;
}

void FriendGhostHelper::GameOver() {
    EnsureInit();
    _card.gameRunning = false;
    ResetCard();
    _card.animationState = AnimatingState::OffScreen;
}

void FriendGhostHelper::Reset() {
    EnsureInit();
    _card.noFriendsLeftToGhost = false;
    ResetCard();
    _card.animationState = AnimatingState::OffScreen;
}

void FriendGhostHelper::NoFriendsLeft() {
    EnsureInit();
    ResetCard();
    _card.noFriendsLeftToGhost = true;
    _card.animationState = AnimatingState::OffScreen;
}

void FriendGhostHelper::AnimateIn() {
    EnsureInit();
    if (!_card.noFriendsLeftToGhost) _card.animationState = AnimatingState::AnimatingIn;
}

// Ignored outside a run, so a late call can't start the card moving after GameOver has parked it.
void FriendGhostHelper::AnimateOut() {
    EnsureInit();
    if (_card.gameRunning) _card.animationState = AnimatingState::AnimatingOut;
}

void FriendGhostHelper::Update() {
    EnsureInit();
    engine::Transform* t = _card.cachedTransform.get();
    if (!t) return;
    switch (_card.animationState) {
    case AnimatingState::AnimatingIn: {
        _card.currentAnimationDuration += engine::Time::deltaTime();
        // Only x differs between the two positions: after 0.25 s of 0.5 it is halfway, at 40.
        t->SetLocalPosition(
            Blend(_resetPosition, _activePosition, _card.currentAnimationDuration / _animationDuration));
        if (_card.currentAnimationDuration >= _animationDuration) {
            _card.currentAnimationDuration = 0;
            _card.animationState = AnimatingState::OnScreen;
        }
        break;
    }
    case AnimatingState::AnimatingOut: {
        _card.currentAnimationDuration += engine::Time::deltaTime();
        const float progress = engine::Mathf::Clamp01(_card.currentAnimationDuration / _animationDuration);
        // Alphas fall as the card drops. After 0.25 s progress is 0.5, so each widget is at half
        // its default and y is at -146.5, between -78 and -215.
        SetAlphas(1.0f - progress);
        if (_card.currentAnimationDuration < _animationDuration) {
            t->SetLocalPosition(Blend(_activePosition, _moveOutPosition, progress));
            break;
        }
        _card.currentAnimationDuration = 0;
        // The card returns to its start position and full alphas in the same update that ends the
        // fade, ready for the next slide in.
        ResetCard();
        _card.animationState = AnimatingState::OffScreen;
        // The handler comes last because it may call AnimateIn from SetNewChallenger; setting
        // OffScreen after that would overwrite the new state and the card would stay away.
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
