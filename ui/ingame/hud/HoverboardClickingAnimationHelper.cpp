/*
 * Starts the hint's clip and switches its object off again, by a timer as long as the clip or
 * sooner through one of three game events. Awake makes the subscriptions and OnDestroy drops them.
 * In between, the play count in _playing ties each timer to the play that set it.
 */
#include "ui/ingame/hud/HoverboardClickingAnimationHelper.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "foundation/scheduling/timers/Timer.h"
#include "game/powerups/Hoverboard.h"
#include "game/run/Game.h"

namespace {

using VARNOK::Orvane::Game;

} // namespace

ENGINE_REMAP_REFERENCES(HoverboardClickingAnimationHelper, engine::Behaviour)

void HoverboardClickingAnimationHelper::Awake() {
    _playing.powerupsChanged = Game::OnCharacterModifierCollectionChanged.Subscribe(
        [this](const void*, const CharacterModifierCollectionChangedEventArgs& args) {
            using ChangeType = CharacterModifierCollectionChangedEventArgs::ChangeType;
            // Without the null test, a null modifier would pass for the board if Instance() gave
            // null too.
            const bool board = args.modifier && args.modifier == static_cast<IRunModifier*>(Hoverboard::Instance());
            if (board && (args.changeType == ChangeType::Added || args.changeType == ChangeType::Removed)) Deactivate();
        });
    _playing.playerDied = Game::OnPlayerDied.Subscribe([this](bool onlyTheBoard) {
        if (!onlyTheBoard) Deactivate();
    });
    _playing.gameEnded = Game::OnGameEnded.Subscribe([this] { Deactivate(); });
    // Made with the HUD, it waits out of sight until its first play.
    if (_playing.plays == 0) Deactivate();
}

void HoverboardClickingAnimationHelper::OnDestroy() {
    _playing.powerupsChanged = {};
    _playing.playerDied = {};
    _playing.gameEnded = {};
}

void HoverboardClickingAnimationHelper::PlayAnimationAndDeactivate() {
    // Counted before Activate, so an Awake set off by that activation finds plays above 0 and
    // leaves the hint visible.
    ++_playing.plays;
    Activate();
    float length = 0;
    // With no component or clip, length stays 0 and the timer below runs without a delay.
    if (engine::Animation* animation = _hoverboardClickAnimation.get(); animation && _hoverboardClickAnimationClip) {
        if (!animation->GetClip(_hoverboardClickAnimationClip->name()))
            animation->AddClip(_hoverboardClickAnimationClip, _hoverboardClickAnimationClip->name());
        animation->Play(_hoverboardClickAnimationClip->name());
        length = _hoverboardClickAnimationClip->length();
    }
    // A later play's own timer puts it away, not this one.
    const int32_t play = _playing.plays;
    // If play 2 starts before play 1's timer fires, this holds 2, and that timer, which kept 1,
    // does nothing.
    _playing.pendingDeactivation = play;
    engine::Ref<HoverboardClickingAnimationHelper> self(this);
    Tessal::Common::Timer::Timer::ExecuteWithDelay(length, [self, play] {
        if (HoverboardClickingAnimationHelper* helper = self.get();
            helper && helper->_playing.pendingDeactivation == play)
            helper->Deactivate();
    });
}

void HoverboardClickingAnimationHelper::Activate() {
    gameObject()->SetActive(true);
}

void HoverboardClickingAnimationHelper::Deactivate() {
    gameObject()->SetActive(false);
}
