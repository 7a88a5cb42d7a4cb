/*
 * Recolours and rewrites a countdown, skipping the text and layout work while the number it
 * compares stays the same.
 */
#include "ui/framework/timers/AlignTimer.h"

#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/MiscExtensions.h"
#include "ui/framework/widgets/layouts/Layout.h"

ENGINE_REMAP_REFERENCES(AlignTimer, engine::Behaviour)

void AlignTimer::SetTimerColor(engine::Color color) {
    if (engine::ui::Label* label = _timeLabel.get()) label->SetColor(color);
    if (engine::ui::Sprite* clock = _animatedClock.get()) clock->SetColor(color);
    if (engine::ui::Sprite* frame = _clockFrame.get()) frame->SetColor(color);
}

void AlignTimer::SetTimeRemaining(TimeSpan ts) {
    // With 5 h 20 min left this is 20, with 42 s left it is 42, so further calls within that
    // minute or second stop at the return below.
    const int32_t unit = ts.Days() >= 1 ? ts.Hours() : ts.Hours() >= 1 ? ts.Minutes() : ts.Seconds();
    if (unit != _savedTime) {
        _savedTime = unit;
        _shouldAlignTime = true;
    }
    if (!_shouldAlignTime) return;
    if (engine::ui::Label* label = _timeLabel.get())
        label->SetText(Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(ts));
    // The text goes in first, so that the row is laid out around the new one.
    if (UI::Generic::Layout::Layout* layout = _timeLayout.get()) {
        layout->padding = 2;
        layout->Align(true);
    }
    ++_rewrites;
    _shouldAlignTime = false;
}
