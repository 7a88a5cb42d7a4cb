/*
 * Narrows the label, lets text processing clip to that width, then keeps the clipped string as the
 * label's text.
 */
#include "ui/social/leaderboard/RowNameFit.h"

#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"

#include <cmath>

namespace RowNameFit {

void FitBeforeScore(engine::ui::Label& name, const engine::ui::Label& score, float nameRight, int32_t spacing) {
    const float limit =
        score.transform()->localPosition().x - static_cast<float>(score.width()) - static_cast<float>(spacing);
    if (limit > nameRight) return;
    name.SetOverflowMethod(engine::ui::Overflow::ClampContent);
    // Score x 200, width 80, spacing 10: limit 110. A nameRight of 130 takes 20 off the width.
    name.SetWidth(name.width() - static_cast<int32_t>(std::lround(nameRight - limit)));
    name.ProcessText();
    name.SetText(name.processedText());
    name.SetOverflowMethod(engine::ui::Overflow::ResizeFreely);
}

} // namespace RowNameFit
