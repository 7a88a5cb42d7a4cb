#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/records/Boards.h"
#include "progression/records/HoverboardThemes.h"

#include <cstdint>
#include <vector>

// The board screen's details panel: name, power, limited note, theme power,
// countdown, event ribbon and theme row, redrawn from the shared screen state, the
// catalogue and the running events on each call; nothing is cached. Part of
// BoardScreen.
namespace UI::Generic {
class TimerHelper;
}
class BoardSelectButton;
class RibbonHelper;

namespace UI::Screens {

namespace BoardScreenInternal {
class UIHoverboardThemeShifter;
} // namespace BoardScreenInternal

class BoardDetailsPanel {
public:
    using BoardId = Info::Boards::BoardId;
    using Board = Info::Boards::Board;
    using Themes = std::vector<HoverboardThemes::HoverboardTheme>;
    template <class T>
    using Ref = engine::Ref<T>;

    // The screen's template values and its select button.
    struct Widgets {
        const Ref<engine::ui::Label>& nameLabel;
        const Ref<engine::ui::Label>& staticPowerupLabel;
        const Ref<engine::ui::Label>& descriptionLabel;
        const Ref<engine::ui::Label>& themeLimitedLabel;
        const Ref<engine::ui::Sprite>& powerIcon;
        const Ref<RibbonHelper>& eventRibbon;
        const Ref<BoardScreenInternal::UIHoverboardThemeShifter>& themeShifter;
        const Ref<engine::GameObject>& themePower;
        const Ref<engine::ui::Label>& themePowerStaticLabel;
        const Ref<engine::ui::Label>& themePowerLabel;
        const Ref<engine::GameObject>& timerTemplate;
        const Ref<engine::GameObject>& timerContainer;
        // The screen's select button, made at its Init.
        const Ref<BoardSelectButton>& button;
    };

    explicit BoardDetailsPanel(const Widgets& widgets) : _widgets(widgets) {}
    BoardDetailsPanel(const BoardDetailsPanel&) = delete;
    BoardDetailsPanel& operator=(const BoardDetailsPanel&) = delete;

    // The countdown, hidden, under its container (under screen when there is none).
    void CreateTimer(engine::Transform* screen);
    void UpdateUIElements();
    void ActivateEventRibbon(bool boardMatchesEvent);
    void ShowTimer(bool showTimer, TimeSpan timeLeft);
    void SetupThemes();
    UI::Generic::TimerHelper* timer() const;

private:
    // The countdown a board the player lacks shows, and its colours.
    struct Countdown {
        TimeSpan left = TimeSpan::MinValue();
        bool taken = false;
        bool eventCountdown = false;
        engine::Color content = engine::Color::white();
        engine::Color background = engine::Color::white();
    };

    // The theme shown falls back to none when it was reset or the board lacks it.
    void ResetStaleThemeIndex(const Themes* themes);
    void WriteLabels(const Board& record, const Themes* themes, int32_t n);
    static Countdown CountdownOf(BoardId b, const Board& record);

    Widgets _widgets;
    Ref<UI::Generic::TimerHelper> _timer;
};

} // namespace UI::Screens
