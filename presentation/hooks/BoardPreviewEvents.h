#pragma once
#include "foundation/Event.h"

// What a board preview in the menus raises for the board's moving parts: a jump
// (the thrusters flash) and the glider's wings opening and closing. The menu's
// preview factory owns one and hands it to the preview's thruster and glider.
struct BoardPreviewEvents {
    Event<> OnJump;
    Event<> OnOpenGlider;
    Event<> OnCloseGlider;
};
