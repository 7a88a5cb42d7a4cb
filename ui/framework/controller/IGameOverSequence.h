#pragma once

// The game-over screen as the screen controller drives it: a component of the
// "GameOverScreen" instance. After the screen shows, the controller has it show
// the run's score (before the mystery box) and, at once or once "CelebrationPopup"
// has closed when rewards waited for it, bank the coins and count them up (after
// the mystery box).
class IGameOverSequence {
public:
    virtual ~IGameOverSequence() = default;
    virtual void SetupBeforeMysteryBox() = 0;
    virtual void SetupAfterMysteryBox() = 0;
};
