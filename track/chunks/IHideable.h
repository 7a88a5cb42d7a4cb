#pragma once

// A component that reacts when its chunk hides the obstacle logic it belongs to for
// a revive, and when the chunk brings it back.
class IHideable {
public:
    virtual ~IHideable() = default;
    virtual void Hide() = 0;
    virtual void Restore() = 0;
};
