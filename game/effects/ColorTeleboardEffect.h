#pragma once
#include "game/effects/BatTeleboardEffect.h"

#include <cstdint>

// The bat teleport effect that also gives the effect and the mounted board another
// colour on each teleport: a column of a texture sheet of colorNumber columns,
// never the one showing.
class ColorTeleboardEffect : public BatTeleboardEffect {
public:
    void StartTeleBoardEffect() override;

    int32_t colorNumber = 0; // the colour columns of the board's texture, given by the board; none: the colour stays
};
