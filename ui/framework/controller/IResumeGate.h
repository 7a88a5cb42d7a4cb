#pragma once

// The pause screen as the screen controller asks it: a component of the "PauseUI"
// instance that tells whether its resume countdown is still holding the resume
// button back. While it is, the controller refuses to go back to "IngameUI".
class IResumeGate {
public:
    virtual ~IResumeGate() = default;
    virtual bool IsWaiting() const = 0;
};
