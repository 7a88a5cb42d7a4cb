#pragma once
#include "engine/Forward.h"

#include <cstdint>

// A standings row's name cut short so that it ends before the row's score: the
// friends' high-score rows and the tournament's player rows fit it alike. Main
// thread only.
namespace RowNameFit {

// Clips the name so that its right edge (`nameRight`, with whatever stands after
// the name counted in) stays `spacing` short of the score's left edge; a name that
// does so already is left as it is.
void FitBeforeScore(engine::ui::Label& name, const engine::ui::Label& score, float nameRight, int32_t spacing);

} // namespace RowNameFit
