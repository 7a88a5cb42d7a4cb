/*
 * Shows the limited board on offer with its model, texts, countdown and themes, and lets the
 * player preview a theme. The board and the chosen theme index live in LimitedBoardPopupManager,
 * not in the popup, and are read afresh for each update. Init places the button and timer once,
 * Show subscribes to the events and Hide drops them again. Theme clicks, theme changes and
 * regained focus all end in ShowHoverboardInMenu, which updates the model and then the texts.
 */
#include "ui/events/LimitedBoardPopup.h"
#include "ui/events/LimitedPopupSteps.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/offers/LimitedBoardPopupManager.h"
#include "foundation/extensions/StringExtensions.h"
#include "localization/Localized.h"
#include "presentation/character/CharacterModel.h"
#include "progression/collection/BoardManager.h"
#include "progression/records/HoverboardThemes.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"
#include "ui/menus/boards/UIHoverboardThemeShifter.h"
#include "ui/menus/models/UIModelController.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

using BoardManager = Data::Managers::BoardManager;
using ScreenContext = BoardManager::ScreenContext;
constexpr ModelScreen kScreen = ModelScreen::LimitedBoardPopup;

using Localization::Localized;
using Tessal::Common::Extensions::StringExtensions;

// Returns null for a board the catalogue doesn't hold, and callers then fall back to empty texts.
// The pointer refers into the catalogue itself.
const Info::Boards::Board* Entry(Info::Boards::BoardId board) {
    const auto& catalogue = Info::Boards::boardData();
    const auto found = catalogue.find(board);
    return found == catalogue.end() ? nullptr : &found->second;
}

// Theme indices count from 1, with 0 for the plain board, while theme slots count from 0. Index 2
// asks about slot 1; index 0 is never owned and stops before the lookup.
bool ThemeOwned(Info::Boards::BoardId board, int32_t index) {
    return index >= 1 && BoardManager::IsThemeOwned(board, HoverboardThemes::GetThemeIdentifier(board, index - 1));
}

using refparts::SetActive;

void Enable(const engine::Ref<engine::ui::Sprite>& ref, bool enabled) {
    if (engine::ui::Sprite* sprite = ref.get()) sprite->SetEnabled(enabled);
}
void Enable(const engine::Ref<engine::ui::Label>& ref, bool enabled) {
    if (engine::ui::Label* label = ref.get()) label->SetEnabled(enabled);
}

using refparts::SetText;

Menus::UIModelController* Models() {
    return Menus::UIModelController::Instance();
}

} // namespace

ENGINE_REMAP_REFERENCES(LimitedBoardPopup, UIPopup)

LimitedBoardPopup::BoardId LimitedBoardPopup::Board() {
    return LimitedBoardPopupManager::instance().currentBoardId();
}

int32_t LimitedBoardPopup::ShownTheme() {
    return LimitedBoardPopupManager::instance().currentlyShownThemeIndex();
}

void LimitedBoardPopup::Init() {
    // An anchor that is already set is left alone, so this popup fills the field just when it is
    // empty.
    if (Menus::UIModelController* models = Models(); models && !models->limitedBoardPopupAnchor)
        models->limitedBoardPopupAnchor = _modelAnchor;
    if (engine::GameObject* prefab = _boardSelectButtonPrefab.get()) {
        engine::GameObject* made =
            LimitedPopupSteps::PlaceButton(*prefab, _boardSelectButtonParent.get(), *transform());
        _boardSelectButton = engine::Ref<BoardSelectButton>(made->GetComponent<BoardSelectButton>());
        if (BoardSelectButton* button = _boardSelectButton.get()) button->InitButton(ScreenContext::LimitedBoardPopup);
    }
    if (engine::GameObject* prefab = _timerPrefab.get())
        _timer = engine::Ref<UI::Generic::TimerHelper>(
            LimitedPopupSteps::PlaceTimer(*prefab, _timerParent.get(), *transform()));
    if (auto* shifter = _hoverboardThemeShifter.get()) shifter->Init(ScreenContext::LimitedBoardPopup);
}

void LimitedBoardPopup::Show() {
    // The index lives on in the manager between showings, so it is reset before anything below
    // reads it; each showing starts on the plain board.
    LimitedBoardPopupManager::instance().SetCurrentlyShownThemeIndex(0);
    if (BoardSelectButton* button = _boardSelectButton.get()) button->UpdateCurrentThemeIndex();
    // Clearing first keeps the handlers from being subscribed twice if Show runs again without a
    // Hide between.
    _shown.Clear();
    if (auto* shifter = _hoverboardThemeShifter.get())
        _shown.Add(shifter->OnClickedTheme.Subscribe([this](int32_t index) { ThemeButtonClicked(index); }));
    _shown.Add(BoardManager::themeActiveStateChanged.Subscribe(
        [this](BoardAbility ability) { OnThemeActiveStateChanged(ability); }));
    _shown.Add(UIScreenController::OnApplicationResumed.Subscribe([this] { HidePopupIfNeeded(); }));
    _shown.Add(BoardManager::boardUnlocked.Subscribe([this](BoardId board) { BoardUnlocked(board); }));
    SetupThemeShifter();
    if (!BoardManager::HasBoardBeenSeen(Board())) BoardManager::MarkHoverboardAsSeen(Board());
    if (Menus::UIModelController* models = Models()) models->ActivateHoverboardModel(kScreen);
    ShowHoverboardInMenu(true, false, BoardAbility::None);
}

void LimitedBoardPopup::ShowHoverboardInMenu(bool willUpdateAnimation, bool willAllowSignatureAnimation,
                                             BoardAbility ability) {
    if (Menus::UIModelController* models = Models())
        models->ShowHoverboardMenuModel(Board(), kScreen, willUpdateAnimation, willAllowSignatureAnimation, ability);
    UpdateUIElements();
}

void LimitedBoardPopup::UpdateUIElements() {
    const BoardId board = Board();
    const Info::Boards::Board* entry = Entry(board);
    const std::string name = entry ? Localized(entry->name) : std::string();
    const std::string description = entry ? Localized(entry->description) : std::string();
    const std::string limited = entry ? Localized(entry->limitedDescription) : std::string();
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* label = _nameLabel.get()) {
        label->SetText(name);
        label->SetColor(colors.midnight);
    }
    if (engine::ui::Label* label = _descriptionLabel.get()) {
        label->SetText(description);
        label->SetColor(colors.peacock);
    }
    SetText(_themeLimitedLabel, limited);
    SetText(_staticPowerupLabel, Localized("BOARD_SCREEN_SPECIAL_POWER"));
    Enable(_powerIcon, !description.empty());
    Enable(_staticPowerupLabel, !description.empty());
    Enable(_themeLimitedLabel, !limited.empty());

    const int32_t shown = ShownTheme();
    if (shown != 0) {
        SetActive(_themePower, true);
        SetActive(_nameLabel, false);
        std::string title;
        // The title stays empty when the index is past the end of the list. With two themes, index
        // 2 reads element 1 and index 3 reads nothing.
        if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
            themes && shown >= 1 && static_cast<size_t>(shown) <= themes->size())
            title = Localized((*themes)[static_cast<size_t>(shown - 1)].title);
        SetText(_themePowerLabel, title);
        // This has to follow the earlier SetText, which would otherwise put the text back. The
        // countdown below tests the string, not the label, so it can still run while a theme is
        // shown.
        SetText(_themeLimitedLabel, "");
    } else {
        SetActive(_themePower, false);
        SetActive(_nameLabel, true);
    }

    if (UI::Generic::TimerHelper* timer = _timer.get()) {
        // The countdown runs just for a board that has a limited text and isn't owned yet; buying
        // it stops and hides the timer at the next update.
        if (limited.empty() || BoardManager::IsBoardOwned(board)) {
            timer->StopTimer();
            timer->gameObject()->SetActive(false);
        } else {
            timer->gameObject()->SetActive(true);
            timer->StartTimer(BoardManager::BoardExpirationDate(board));
        }
    }
    UpdateThemeShifter();
    if (BoardSelectButton* button = _boardSelectButton.get()) button->UpdateSticker(board, shown);
}

void LimitedBoardPopup::UpdateThemeShifter() {
    auto* shifter = _hoverboardThemeShifter.get();
    if (!shifter) return;
    const auto& all = HoverboardThemes::hoverboardCustomThemes();
    const auto found = all.find(Board());
    if (found != all.end())
        shifter->MakeCustomThemesAvailable(found->second);
    else
        shifter->DisableThemeShifter();
}

void LimitedBoardPopup::SetupThemeShifter() {
    if (auto* shifter = _hoverboardThemeShifter.get()) shifter->ResetThemeSelection();
    UpdateThemeShifter();
}

void LimitedBoardPopup::ThemeButtonClicked(int32_t index) {
    const BoardId board = Board();
    const bool owned = ThemeOwned(board, index);
    // A second click on the shown theme depends on ownership. An owned one acts as a press of the
    // select button and then continues below; an unowned one, say index 2 clicked again, changes
    // nothing. Index 0 counts as unowned but still goes through, which refreshes the plain board.
    if (index == ShownTheme()) {
        if (owned) {
            if (BoardSelectButton* button = _boardSelectButton.get()) button->OnClick();
        } else if (index != 0) {
            return;
        }
    }
    LimitedBoardPopupManager::instance().SetCurrentlyShownThemeIndex(index);
    if (BoardSelectButton* button = _boardSelectButton.get()) button->UpdateCurrentThemeIndex();
    UpdateDisplayedModelWithTheme(board, index);
    // What follows is for themes not owned and for index 0, which keeps the ability at None.
    if (owned) return;
    Menus::UIModelController* models = Models();
    CharacterModel* model = models ? models->GetActiveCharacterModel(kScreen) : nullptr;
    if (!model) return;
    engine::GameObject* boardObject = model->GetHoverboardGameObject();
    engine::Animation* animation = model->CharacterAnimation();
    if (!boardObject || !animation) return;
    BoardAbility ability = BoardAbility::None;
    if (index >= 1)
        if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
            themes && static_cast<size_t>(index) <= themes->size())
            ability = (*themes)[static_cast<size_t>(index - 1)].power;
    if (Menus::HoverboardModelPreviewFactory* factory = Menus::HoverboardModelPreviewFactory::Instance())
        factory->ChangeHoverboard(board, boardObject, animation, true, true, ability);
}

void LimitedBoardPopup::UpdateDisplayedModelWithTheme(BoardId boardId, int32_t themeIndex) {
    // Sets the flag of each slot, so the previous preview is cleared too. With themeIndex 2, slot
    // 1 is displayed if it is unowned or active, and slot 0 just if it is active.
    for (int32_t slot = 0; slot < BoardManager::MAX_THEMES_PER_BOARD; ++slot) {
        const auto theme = HoverboardThemes::GetThemeIdentifier(boardId, slot);
        const bool active = BoardManager::IsThemeActive(boardId, theme);
        // The chosen theme is previewed unless the player owns it but rides without it.
        const bool display = themeIndex == slot + 1 ? !(BoardManager::IsThemeOwned(boardId, theme) && !active) : active;
        BoardManager::DisplayCustomSet(slot, display);
    }
    ShowHoverboardInMenu(false, true, BoardAbility::None);
}

void LimitedBoardPopup::OnThemeActiveStateChanged(BoardAbility ability) {
    ShowHoverboardInMenu(true, true, ability);
}

void LimitedBoardPopup::BoardUnlocked(BoardId) {
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = true;
}

// Runs when the application resumes, since the offer may have ended in the meantime.
void LimitedBoardPopup::HidePopupIfNeeded() {
    if (LimitedBoardPopupManager::instance().IsBoardAvailable()) return;
    LimitedPopupSteps::CloseUpTo(screenName, UIScreens::LIMITED_BOARD_POPUP);
}

// Unlike Show, this keeps the chosen theme index, so a preview survives another popup opening on
// top.
void LimitedBoardPopup::GainFocus() {
    if (Menus::UIModelController* models = Models()) models->ActivateHoverboardModel(kScreen);
    ShowHoverboardInMenu(true, false, BoardAbility::None);
}

void LimitedBoardPopup::LoseFocus() {
    if (Menus::UIModelController* models = Models()) models->DeactivateModelScreen(kScreen, true);
}

void LimitedBoardPopup::Hide() {
    // The handlers go first, so none of them can bring the model back while the screen is being
    // left.
    _shown.Clear();
    LimitedPopupSteps::LeaveModelScreen(kScreen);
    LogFlurryEvent();
}

// Reports ownership of the board and of each of its themes under separate keys. The board is read
// from the manager, which must still hold it at this point. A theme identifier without a described
// name gives a key that ends in the underscore.
void LimitedBoardPopup::LogFlurryEvent() const {
    const BoardId board = Board();
    const Info::Boards::Board* entry = Entry(board);
    const std::string name = StringExtensions::ToLowerInvariant(entry ? Localized(entry->name) : std::string());
    LimitedPopupSteps::ClosedReport report;
    report.Add("Board " + name, BoardManager::IsBoardOwned(board));
    if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board))
        for (const HoverboardThemes::HoverboardTheme& theme : *themes)
            report.Add(name + "_" + boost::describe::enum_to_string(theme.identifier, ""),
                       BoardManager::IsThemeOwned(board, theme.identifier));
    Flurry::LogEventWithSeveralParameters(kClosedEvent, report.keys, report.values);
}
