/*
 * Fills the labels, countdown, ribbon and theme row for the board that the shared
 * BoardScreenManager names as shown. UpdateUIElements drives a full redraw: it corrects the shared
 * theme index, writes the labels, works out the countdown, then sets the ribbon, timer, sticker
 * and theme row. Theme index 0 means the board without a theme, and index n stands for entry n - 1
 * of its theme list. Until CreateTimer has run, the timer steps do nothing.
 */
#include "ui/menus/boards/BoardDetailsPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/records/HoverboardThemes.h"
#include "store/offers/WelcomePackManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/boards/UIHoverboardThemeShifter.h"
#include "ui/menus/footer/RibbonHelper.h"

#include <string>

namespace UI::Screens {

using Data::Managers::BoardManager;

namespace {

using refparts::SetActive;
using refparts::SetText;

std::string Text(std::string_view key) {
    return Localization::Localized(key);
}

} // namespace

UI::Generic::TimerHelper* BoardDetailsPanel::timer() const {
    return _timer.get();
}

void BoardDetailsPanel::CreateTimer(engine::Transform* screen) {
    engine::GameObject* countdown = _widgets.timerTemplate.get();
    if (!countdown) return;
    engine::Transform* parent = _widgets.timerContainer ? _widgets.timerContainer->transform() : screen;
    engine::GameObject* made = engine::Instantiate(countdown, parent, false);
    // Stays hidden until ShowTimer activates it with a time to count.
    made->SetActive(false);
    _timer = Ref<UI::Generic::TimerHelper>(made->GetComponent<UI::Generic::TimerHelper>());
}

void BoardDetailsPanel::UpdateUIElements() {
    BoardScreenManager& manager = BoardScreenManager::Instance();
    const BoardId b = manager.currentlyShownBoardId;
    const Themes* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
    // Has to run before the index is read below: it may set the shared index back to 0, and
    // WriteLabels uses the value to pick a theme.
    ResetStaleThemeIndex(themes);
    const int32_t n = manager.currentlyShownThemeIndex;
    const auto& data = Info::Boards::boardData();
    auto found = data.find(b);
    // A board absent from the catalogue leaves the labels, timer and ribbon as they were, though
    // the theme index may already have been reset.
    if (found == data.end()) return;
    const Board& record = found->second;

    WriteLabels(record, themes, n);
    const Countdown countdown = CountdownOf(b, record);
    // Without a countdown the timer keeps its old colours, which go unseen because ShowTimer then
    // hides it.
    if (countdown.taken)
        if (UI::Generic::TimerHelper* timer = _timer.get())
            timer->SetTimerColors(countdown.content, countdown.background);
    BoardSelectButton* button = _widgets.button.get();
    ActivateEventRibbon(button && button->DoesCurrentBoardMatchEvent());
    bool shown = countdown.taken;
    // TimerHidden holds back event countdowns only; the time-limit, hunt and welcome pack ones
    // ignore it.
    if (countdown.eventCountdown) shown = shown && !OvEventsManagerController::TimerHidden();
    ShowTimer(shown, countdown.left);
    if (button) button->UpdateSticker(b, manager.currentlyShownThemeIndex);
    SetupThemes();
}

void BoardDetailsPanel::ResetStaleThemeIndex(const Themes* themes) {
    BoardScreenManager& manager = BoardScreenManager::Instance();
    BoardScreenInternal::UIHoverboardThemeShifter* shifter = _widgets.themeShifter.get();
    // The request is used once. Clearing it here keeps the next redraw from dropping a theme
    // picked in the meantime.
    if (manager.shouldResetThemeSelection) {
        manager.shouldResetThemeSelection = false;
        manager.currentlyShownThemeIndex = 0;
        if (shifter) shifter->ResetThemeSelection();
    }
    // The index counts from 1, so it may equal the number of themes: with 2 themes, 2 is kept and
    // 3 falls back to 0. A board with no themes accepts only 0.
    if (manager.currentlyShownThemeIndex != 0 &&
        (!themes || manager.currentlyShownThemeIndex > static_cast<int32_t>(themes->size()))) {
        manager.currentlyShownThemeIndex = 0;
        if (shifter) shifter->ResetThemeSelection();
    }
}

void BoardDetailsPanel::WriteLabels(const Board& record, const Themes* themes, int32_t n) {
    const std::string description = Text(record.description);
    const std::string limited = Text(record.limitedDescription);
    SetText(_widgets.nameLabel, Text(record.name));
    SetText(_widgets.descriptionLabel, description);
    SetText(_widgets.themeLimitedLabel, limited);
    SetText(_widgets.staticPowerupLabel, Text("BOARD_SCREEN_SPECIAL_POWER"));
    const UI::ColorData& palette = UI::ColorData::instance();
    if (engine::ui::Label* name = _widgets.nameLabel.get()) name->SetColor(palette.midnight);
    if (engine::ui::Label* note = _widgets.themeLimitedLabel.get()) note->SetColor(palette.peacock);
    // The power icon and its caption follow the description: when that text is empty, both are
    // hidden.
    SetActive(_widgets.powerIcon, !description.empty());
    SetActive(_widgets.staticPowerupLabel, !description.empty());
    SetActive(_widgets.themeLimitedLabel, !limited.empty());
    // A chosen theme swaps the board's name for the theme power block; index 0 swaps them back, so
    // both branches must set both parts.
    if (n != 0 && themes) {
        if (engine::GameObject* power = _widgets.themePower.get()) power->SetActive(true);
        SetActive(_widgets.nameLabel, false);
        SetText(_widgets.themePowerStaticLabel, Text("BOARD_SCREEN_SPECIAL_POWER"));
        // The index is in range because ResetStaleThemeIndex has already checked it against this
        // list; n = 1 reads entry 0.
        SetText(_widgets.themePowerLabel, Text((*themes)[static_cast<size_t>(n - 1)].title));
        SetText(_widgets.themeLimitedLabel, "");
    } else {
        if (engine::GameObject* power = _widgets.themePower.get()) power->SetActive(false);
        SetActive(_widgets.nameLabel, true);
    }
}

// The cases are tried in order and the first match wins: event boards, then time-limited boards
// and hunt prizes, then the welcome pack board. When none fits, taken stays false and no timer is
// shown.
BoardDetailsPanel::Countdown BoardDetailsPanel::CountdownOf(BoardId b, const Board& record) {
    Countdown countdown;
    const std::optional<BoardId> eventBoard = BoardManager::GetEventBoardType();
    const bool tryBoard = BoardManager::IsBoardTrySpecialPowerBoard(b);
    const bool expiredBoard = BoardManager::IsBoardEventLimitedExpiredBoard(b);
    // An owned board gets no countdown, even if it would match one of the cases below.
    if (BoardManager::IsBoardOwned(b)) return countdown;
    const bool huntPrize = LiveEvents::IsBoardAwardedInCurrentPeriod(b);
    if (tryBoard || expiredBoard) {
        OvEventsManagerController* events = OvEventsManagerController::existing();
        // With no events controller the time left is zero, yet the countdown still counts as
        // taken.
        countdown.left = TimeSpan::FromSeconds(static_cast<double>(events ? events->TimeLeftInSeconds() : 0));
        countdown.content = engine::Color(GlobalColors::GIFT_LABEL_COLOR);
        countdown.background = engine::Color(GlobalColors::GIFT_COLOR);
        countdown.taken = countdown.eventCountdown = true;
    } else if (eventBoard != b && (record.hasOnlineTimeLimit || huntPrize)) {
        // The hunt's period ends before the board's own window does.
        countdown.left =
            huntPrize ? WeeklyHuntManager::GetTimeLeftForActivePeriod() : BoardManager::BoardExpirationTimespan(b);
        countdown.content = engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
        countdown.background = engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
        countdown.taken = true;
    } else if (UI::WelcomePackManager::IsWelcomeBoardActive(b)) {
        countdown.left = UI::WelcomePackManager::welcomePackTimeLeft();
        countdown.content = engine::Color(GlobalColorsGenerated::WEEKLYHUNT_TIMER_TEXT);
        countdown.background = engine::Color(GlobalColorsGenerated::WEEKLYHUNT_TIMER_BG);
        countdown.taken = true;
    }
    return countdown;
}

// The ribbon is set up on each call, so an old one is replaced. A running event of another type
// leaves the payload at its defaults; with no running event, the match alone decides and the text
// lines stay at their defaults.
void BoardDetailsPanel::ActivateEventRibbon(bool boardMatchesEvent) {
    RibbonHelper::RibbonPayload payload;
    OvEventsManagerController* events = OvEventsManagerController::existing();
    IEventManager* active = events ? events->GetActiveEventManager(OvEventType::None) : nullptr;
    if (active) {
        const OvEventType type = active->GetEventType();
        if (type == OvEventType::ExpiredLimitedBoard || type == OvEventType::SpecialPowerBoard) {
            active->GetRibbonDescription(payload.line1, payload.line2, payload.line3);
            payload.shouldShow = boardMatchesEvent;
        }
    } else {
        payload.shouldShow = boardMatchesEvent;
    }
    if (RibbonHelper* ribbon = _widgets.eventRibbon.get()) ribbon->Setup(payload);
}

void BoardDetailsPanel::ShowTimer(bool showTimer, TimeSpan timeLeft) {
    UI::Generic::TimerHelper* countdown = _timer.get();
    if (!countdown) return;
    if (showTimer) {
        countdown->gameObject()->SetActive(true);
        countdown->StartTimer(timeLeft);
    } else {
        countdown->gameObject()->SetActive(false);
        countdown->StopTimer();
    }
}

// Takes the board from the shared state instead of a parameter, so it can also be called outside a
// full redraw.
void BoardDetailsPanel::SetupThemes() {
    BoardScreenInternal::UIHoverboardThemeShifter* shifter = _widgets.themeShifter.get();
    if (!shifter) return;
    if (const auto* themes =
            HoverboardThemes::TryGetCustomThemesForBoard(BoardScreenManager::Instance().currentlyShownBoardId))
        shifter->MakeCustomThemesAvailable(*themes);
    else
        shifter->DisableThemeShifter();
}

} // namespace UI::Screens
