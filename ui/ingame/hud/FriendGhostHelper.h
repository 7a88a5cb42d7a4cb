#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "tournament/ghosts/FriendGhostCard.h"

#include <cstdint>

// The card near the top of the HUD that shows the next friend or tournament player
// whose score the runner is about to beat. It waits off screen, slides in over
// 0.5 s, and when the runner passes the score it slides down while fading out over
// 0.5 s, then parks off screen again with its alphas restored and asks its handler
// (on the same object) for the next challenger. Which challenger shows, and when,
// is the handler's; without one the card never moves. Game time. Main thread only.
class FriendGhostHelper : public engine::Behaviour, public IFriendGhostCard {
public:
    enum class AnimatingState : int32_t { _notset = 0, OnScreen = 1, OffScreen = 2, AnimatingIn = 3, AnimatingOut = 4 };

    static inline const engine::Vector3 _resetPosition{80.0f, -78.0f, 0.0f};
    static inline const engine::Vector3 _activePosition{0.0f, -78.0f, 0.0f};
    static inline const engine::Vector3 _moveOutPosition{0.0f, -215.0f, 0.0f};
    static constexpr float _animationDuration = 0.5f;

    // ---- template values
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Sprite> frame;
    engine::Ref<engine::ui::Label> _points;
    engine::Ref<engine::ui::Label> _scoreType;
    engine::Ref<engine::ui::TextureWidget> _picture;
    engine::Ref<engine::ui::Sprite> _competitorIcon;

    void Init() override;
    void NewGame() override;
    void GameOver() override;
    void Reset() override;
    void NoFriendsLeft() override;
    void AnimateIn() override;
    void AnimateOut() override;
    engine::ui::Label* points() const override { return _points.get(); }
    engine::ui::Label* scoreType() const override { return _scoreType.get(); }
    engine::ui::TextureWidget* picture() const override { return _picture.get(); }
    engine::ui::Sprite* competitorIcon() const override { return _competitorIcon.get(); }
    engine::ui::Sprite* background() const override { return _background.get(); }
    int defaultBackgroundWidth() const override { return _card.defaultBackgroundWidth; }

    AnimatingState currentAnimationState() const { return _card.animationState; }
    CardState cardState() const override { return static_cast<CardState>(_card.animationState); }
    bool noFriendsLeftToGhost() const override { return _card.noFriendsLeftToGhost; }

    void Update() override;

protected:
    ENGINE_REFERENCES(FriendGhostHelper, _background, frame, _points, _scoreType, _picture, _competitorIcon);

private:
    void EnsureInit();
    void ResetCard();
    void SetAlphas(float fraction);

    // The cached transform, alpha defaults and animation state; a copy takes the template values only.
    struct Card {
        engine::Ref<engine::Transform> cachedTransform;
        float backgroundAlphaDefault = 1;
        float frameAlphaDefault = 1;
        float pointsAlphaDefault = 1;
        float scoreTypeAlphaDefault = 1;
        float pictureAlphaDefault = 1;
        int32_t defaultBackgroundWidth = 0;
        bool inited = false;
        bool gameRunning = false;
        bool noFriendsLeftToGhost = false;
        float currentAnimationDuration = 0;
        AnimatingState animationState = AnimatingState::_notset;
    };
    engine::FreshInCopies<Card> _card;
};
