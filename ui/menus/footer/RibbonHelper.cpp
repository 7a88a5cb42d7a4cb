/*
 * Fills a ribbon from a payload in Setup, then recomputes the remaining time from a stored end
 * time on each Update.
 */
#include "ui/menus/footer/RibbonHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/utilities/time/CDateTime.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/widgets/layouts/Layout.h"

ENGINE_REMAP_REFERENCES(RibbonHelper, engine::Behaviour)

void RibbonHelper::Setup(const RibbonPayload& payload) {
    gameObject()->SetActive(payload.shouldShow);
    if (!payload.shouldShow) return;
    if (engine::ui::Label* line = _line1.get()) line->SetText(payload.line1);
    if (engine::ui::Label* line = _line2.get()) line->SetText(payload.line2);
    if (engine::ui::Label* line = _line3.get()) line->SetEnabled(false);
    if (AlignTimer* timer = _alignTimer.get()) {
        timer->SetTimerColor(ColorFromRgba(0xD9F9FFFF));
        // Storing the end rather than the remainder keeps the count independent of frame times:
        // with 60 s left, an Update 10 s later shows 50.
        _shown._endTime = Tessal::CDateTime::UtcNow() + payload.timeLeft;
    }
    // Aligned last, once the lines have their new texts.
    if (UI::Generic::Layout::Layout* layout = _layout.get()) layout->Align(true);
}

void RibbonHelper::Update() {
    if (AlignTimer* timer = _alignTimer.get()) timer->SetTimeRemaining(_shown._endTime - Tessal::CDateTime::UtcNow());
}
