#pragma once
#include "engine/Forward.h"
#include <cstdint>

// The friend marker's card in the run, as the tournament's friend-ghost handler
// drives it from the same object: the HUD's card implements IFriendGhostCard, the
// handler implements IFriendGhostHandler for the card to call back. Without a
// handler on the card's object the card stays parked off screen.

class IFriendGhostCard {
public:
    // Where the card is in its slide: the values of the HUD card's own states.
    enum class CardState : int32_t { _notset = 0, OnScreen = 1, OffScreen = 2, AnimatingIn = 3, AnimatingOut = 4 };

    virtual ~IFriendGhostCard() = default;
    virtual void Init() = 0;
    virtual void NewGame() = 0;
    virtual void GameOver() = 0;
    virtual void Reset() = 0;
    virtual void NoFriendsLeft() = 0;
    virtual void AnimateIn() = 0;
    virtual void AnimateOut() = 0;
    virtual CardState cardState() const = 0;
    virtual bool noFriendsLeftToGhost() const = 0;
    // What the handler fills in: the challenger's score, its kind, picture and icon,
    // and the background it widens from its width at Init.
    virtual engine::ui::Label* points() const = 0;
    virtual engine::ui::Label* scoreType() const = 0;
    virtual engine::ui::TextureWidget* picture() const = 0;
    virtual engine::ui::Sprite* competitorIcon() const = 0;
    virtual engine::ui::Sprite* background() const = 0;
    virtual int defaultBackgroundWidth() const = 0;
};

class IFriendGhostHandler {
public:
    virtual ~IFriendGhostHandler() = default;
    // True from the start of a run until it ends.
    virtual bool gameRunning() const = 0;
    // Picks the next challenger above the current score and slides it in, or tells
    // the card that no friend is left.
    virtual void SetNewChallenger() = 0;
};
