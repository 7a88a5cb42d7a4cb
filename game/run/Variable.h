#pragma once
#include "foundation/Event.h"

#include <utility>

// An observable value: a write that changes it (by the type's ordering) stores the
// new value and then tells the OnChange subscribers, so a subscriber that reads it
// sees the new one. The game's instances are the run flags of Game and the
// runner's grounded flag. Main thread only.
template <class T>
class Variable {
public:
    explicit Variable(T initialValue) : value(std::move(initialValue)) {}

    const T& Value() const { return value; }
    void SetValue(T newValue) {
        const bool differs = newValue < value || value < newValue;
        value = std::move(newValue);
        if (differs) NotifyOnChange();
    }
    // Notifies with the current value whether or not it changed.
    void FireOnChange() { NotifyOnChange(); }

    T value;
    Event<const T&> OnChange;

private:
    void NotifyOnChange() { OnChange.Invoke(value); }
};
