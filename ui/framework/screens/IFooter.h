#pragma once
#include <cstdint>

// The footer of a menu screen as the screen base sees it: a component on the root
// of the footer template, which the screen instantiates under itself at its first
// showing and tells which of the footer's three buttons is its own.
class IFooter {
public:
    virtual ~IFooter() = default;
    // Puts button 1, 2 or 3 into its selected look and locks it there, so that later
    // state changes leave it selected.
    virtual void SelectAndLockButton(int32_t button) = 0;
};
