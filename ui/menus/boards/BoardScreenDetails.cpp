// The board screen's details panel: everything is redrawn from the shared screen
// state, the catalogue and the running events on each call; nothing is cached.
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/records/HoverboardThemes.h"
#include "store/WelcomePackManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/boards/BoardScreen.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/boards/UIHoverboardThemeShifter.h"
#include "ui/menus/footer/RibbonHelper.h"

#include <string>

namespace UI::Screens {

using Data::Managers::BoardManager;

namespace {

// Gives the caller a string of its own, which UpdateUIElements tests for emptiness before writing
// it.
std::string Text(std::string_view key) {
    return Localization::Localized(key);
}

// A reference that resolves to nothing is skipped, so callers can write to a label without
// checking it first. The text comes by value and is moved into the label.
void Write(const engine::Ref<engine::ui::Label>& label, std::string text) {
    if (engine::ui::Label* l = label.get()) l->SetText(std::move(text));
}

// Switches the widget's game object rather than the widget itself, and skips a missing one.
template <class T>
void ShowObject(const engine::Ref<T>& ref, bool shown) {
    if (T* w = ref.get()) w->gameObject()->SetActive(shown);
}

} // namespace

// The order matters. The theme index is settled first because the texts and the sticker read it,
// then the record's texts are written. An unowned board may then get one countdown, and the
// ribbon, timer, sticker and theme row follow from those results.
void BoardScreen::UpdateUIElements() {
    BoardScreenManager& manager = BoardScreenManager::Instance();
    BoardScreenInternal::UIHoverboardThemeShifter* shifter = _hoverboardThemeShifter.get();
    // A one-shot request, cleared as it is acted on. Left set, it would throw away the player's
    // theme choice on the next redraw.
    if (manager.shouldResetThemeSelection) {
        manager.shouldResetThemeSelection = false;
        manager.currentlyShownThemeIndex = 0;
        if (shifter) shifter->ResetThemeSelection();
    }
    const BoardId b = manager.currentlyShownBoardId;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
    // Changing the shown board does not reset the index, so it may still belong to another board.
    // Custom themes count from 1: with three themes, 3 is kept and 4 falls back to 0, and a board
    // without themes falls back from anything but 0.
    if (manager.currentlyShownThemeIndex != 0 &&
        (!themes || manager.currentlyShownThemeIndex > static_cast<int32_t>(themes->size()))) {
        manager.currentlyShownThemeIndex = 0;
        if (shifter) shifter->ResetThemeSelection();
    }
    // Read only after both resets above, since it indexes the theme list below.
    const int32_t n = manager.currentlyShownThemeIndex;
    const auto& data = Info::Boards::boardData();
    auto found = data.find(b);
    // A board without a record leaves the texts, timer, ribbon and theme row as they were, though
    // the theme resets above have already taken effect.
    if (found == data.end()) return;
    const Board& record = found->second;

    const std::string description = Text(record.description);
    const std::string limited = Text(record.limitedDescription);
    Write(_nameLabel, Text(record.name));
    Write(_descriptionLabel, description);
    Write(_themeLimitedLabel, limited);
    Write(_staticPowerupLabel, Text("BOARD_SCREEN_SPECIAL_POWER"));
    const UI::ColorData& palette = UI::ColorData::instance();
    if (engine::ui::Label* name = _nameLabel.get()) name->SetColor(palette.midnight);
    if (engine::ui::Label* note = _themeLimitedLabel.get()) note->SetColor(palette.peacock);
    // The icon and the heading go together with the description, so neither stands over a missing
    // text.
    ShowObject(_powerIcon, !description.empty());
    ShowObject(_staticPowerupLabel, !description.empty());
    ShowObject(_themeLimitedLabel, !limited.empty());
    // Index 2 shows the title of entry 1, because 0 is the plain look and has no entry in the
    // list.
    if (n != 0 && themes) {
        if (engine::GameObject* power = _themePower.get()) power->SetActive(true);
        ShowObject(_nameLabel, false);
        Write(_themePowerStaticLabel, Text("BOARD_SCREEN_SPECIAL_POWER"));
        Write(_themePowerLabel, Text((*themes)[static_cast<size_t>(n - 1)].title));
        Write(_themeLimitedLabel, "");
    } else {
        // The same objects serve each redraw, so this branch must undo what a custom theme hid or
        // showed earlier.
        if (engine::GameObject* power = _themePower.get()) power->SetActive(false);
        ShowObject(_nameLabel, true);
    }

    // Only a placeholder: ShowTimer ignores the time unless a branch below sets taken.
    TimeSpan left = TimeSpan::MinValue();
    bool taken = false;
    bool eventCountdown = false;
    engine::Color content = engine::Color::white();
    engine::Color background = engine::Color::white();
    const std::optional<BoardId> eventBoard = BoardManager::GetEventBoardType();
    const bool tryBoard = BoardManager::IsBoardTrySpecialPowerBoard(b);
    const bool expiredBoard = BoardManager::IsBoardEventLimitedExpiredBoard(b);
    // Owned boards get no countdown. For the others the first match wins: event board, then time
    // limit or hunt prize, then welcome pack.
    if (!BoardManager::IsBoardOwned(b)) {
        const bool huntPrize = LiveEvents::IsBoardAwardedInCurrentPeriod(b);
        if (tryBoard || expiredBoard) {
            OvEventsManagerController* events = OvEventsManagerController::existing();
            // Without an events controller the countdown starts from zero seconds.
            left = TimeSpan::FromSeconds(static_cast<double>(events ? events->TimeLeftInSeconds() : 0));
            content = engine::Color(GlobalColors::GIFT_LABEL_COLOR);
            background = engine::Color(GlobalColors::GIFT_COLOR);
            taken = eventCountdown = true;
        } else if (eventBoard != b && (record.hasOnlineTimeLimit || huntPrize)) {
            // The hunt's period ends before the board's own window does.
            left =
                huntPrize ? WeeklyHuntManager::GetTimeLeftForActivePeriod() : BoardManager::BoardExpirationTimespan(b);
            content = engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
            background = engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
            taken = true;
        } else if (UI::WelcomePackManager::IsWelcomeBoardActive(b)) {
            left = UI::WelcomePackManager::welcomePackTimeLeft();
            content = engine::Color(GlobalColorsGenerated::WEEKLYHUNT_TIMER_TEXT);
            background = engine::Color(GlobalColorsGenerated::WEEKLYHUNT_TIMER_BG);
            taken = true;
        }
    }
    // The white defaults stay off the timer, as each branch that sets taken also picks both
    // colours.
    if (taken)
        if (UI::Generic::TimerHelper* countdown = _timer.get()) countdown->SetTimerColors(content, background);
    BoardSelectButton* button = _boardSelectButton.get();
    ActivateEventRibbon(button && button->DoesCurrentBoardMatchEvent());
    bool shown = taken;
    // The events' wish to hide the timer touches only the event countdown; a hunt, limited or
    // welcome countdown still shows.
    if (eventCountdown) shown = shown && !OvEventsManagerController::TimerHidden();
    // Called even with nothing to count, so that a countdown left by the board shown before is
    // stopped and hidden.
    ShowTimer(shown, left);
    if (button) button->UpdateSticker(b, manager.currentlyShownThemeIndex);
    SetupThemes();
}

// Setup runs whether or not there is something to show, so the payload of the board shown before
// is replaced.
void BoardScreen::ActivateEventRibbon(bool boardMatchesEvent) {
    RibbonHelper::RibbonPayload payload;
    OvEventsManagerController* events = OvEventsManagerController::existing();
    IEventManager* active = events ? events->GetActiveEventManager(OvEventType::None) : nullptr;
    if (active) {
        const OvEventType type = active->GetEventType();
        // A running event of another type leaves the payload as constructed, even when
        // boardMatchesEvent is true.
        if (type == OvEventType::ExpiredLimitedBoard || type == OvEventType::SpecialPowerBoard) {
            active->GetRibbonDescription(payload.line1, payload.line2, payload.line3);
            payload.shouldShow = boardMatchesEvent;
        }
    } else {
        // With no event running the caller's flag decides alone, and the three lines are not
        // filled in.
        payload.shouldShow = boardMatchesEvent;
    }
    if (RibbonHelper* ribbon = _eventRibbon.get()) ribbon->Setup(payload);
}

void BoardScreen::ShowTimer(bool showTimer, TimeSpan timeLeft) {
    UI::Generic::TimerHelper* countdown = _timer.get();
    if (!countdown) return;
    if (showTimer) {
        countdown->gameObject()->SetActive(true);
        countdown->StartTimer(timeLeft);
    } else {
        // Hiding also stops the countdown, and timeLeft goes unused.
        countdown->gameObject()->SetActive(false);
        countdown->StopTimer();
    }
}

// Reads the board from the shared state, so currentlyShownBoardId must be up to date before the
// call. A board without custom themes turns the row off.
void BoardScreen::SetupThemes() {
    BoardScreenInternal::UIHoverboardThemeShifter* shifter = _hoverboardThemeShifter.get();
    if (!shifter) return;
    if (const auto* themes =
            HoverboardThemes::TryGetCustomThemesForBoard(BoardScreenManager::Instance().currentlyShownBoardId))
        shifter->MakeCustomThemesAvailable(*themes);
    else
        shifter->DisableThemeShifter();
}

} // namespace UI::Screens
