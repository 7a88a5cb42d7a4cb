/*
 * Expands the second palette's list into a table of names and colours, built on the first call.
 */
#include "ui/framework/colors/GlobalColorsGenerated.h"

const std::array<GlobalColors::NamedColor, 35>& GlobalColorsGenerated::AllColors() {
    static const std::array<GlobalColors::NamedColor, 35> colors{{
#define GLOBAL_COLOR(name, value) {#name, name},
#include "ui/framework/colors/GlobalColorsGenerated.inc"
#undef GLOBAL_COLOR
    }};
    return colors;
}
