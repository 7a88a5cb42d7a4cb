#pragma once
#include "foundation/Event.h"

#include <vector>

// A flag that is true while at least one holder object is registered (holders are
// compared by identity; a holder added twice is held once). Changes of the flag
// are told to the OnChange subscribers after they are stored. The runner's squeeze
// flag is one. Main thread only.
class VariableBool {
public:
    // Room for a few holders from the start: the first one added in a run takes nothing from the heap.
    VariableBool() { objects.reserve(4); }

    void Add(const void* holder);
    void Remove(const void* holder);
    void Clear();
    bool Value() const { return value; }
    // Notifies with the current value whether or not it changed.
    void FireOnChange() { OnChange.Invoke(value); }

    bool value = false;
    Event<bool> OnChange;

private:
    void UpdateValue();

    std::vector<const void*> objects;
};
