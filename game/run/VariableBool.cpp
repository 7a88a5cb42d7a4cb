/*
 * Keeps the flag equal to whether the holder list is non-empty, recomputing it after each edit of
 * the list.
 */
#include "game/run/VariableBool.h"

#include <algorithm>

void VariableBool::Add(const void* holder) {
    if (std::find(objects.begin(), objects.end(), holder) == objects.end()) objects.push_back(holder);
    UpdateValue();
}

// Removing a holder that was not added changes nothing and notifies nobody.
void VariableBool::Remove(const void* holder) {
    std::erase(objects, holder);
    UpdateValue();
}

void VariableBool::Clear() {
    objects.clear();
    UpdateValue();
}

void VariableBool::UpdateValue() {
    const bool newValue = !objects.empty();
    const bool changed = newValue != value;
    value = newValue;
    if (changed) OnChange.Invoke(value);
}
