/*
 * Runs the board screen: a scrolling strip of boards, a character model riding the centred one,
 * and the details panel beside them. Init builds the strip, Show subscribes to game events and
 * refreshes, and Update follows whichever cell is centred, passing a change on to the shared
 * BoardScreenManager and the model. RefreshBoardsIfNeeded decides whether the strip can be kept or
 * must be destroyed and rebuilt through InitBoards. While a popup or the purchase overlay is up,
 * strip work is put off through flags that Update and OnLastPopupClosed act on later.
 */
#include "ui/menus/boards/BoardScreen.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "presentation/character/CharacterModel.h"
#include "progression/collection/BoardManager.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/records/HoverboardThemes.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/offers/WelcomePackManager.h"
#include "store/promotions/BoardBundlePopupManager.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/OverlayIndex.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/sound/UISound.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"
#include "ui/menus/boards/HoverboardOverlayHelper.h"
#include "ui/menus/boards/UIHoverboardThemeShifter.h"
#include "ui/menus/footer/RibbonHelper.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/menus/strip/StripSafeArea.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace UI::Screens {

using namespace BoardScreenInternal;
using Data::Managers::BoardManager;
using Menus::HoverboardModelPreviewFactory;

namespace {

// May be null, so callers test the result before using it.
Menus::UIModelController* Models() {
    return Menus::UIModelController::Instance();
}

UIScreenController* Controller() {
    return UIScreenController::Instance();
}

BoardScreenManager& Manager() {
    return BoardScreenManager::Instance();
}

using refparts::SetActive;

// The end-of-frame refresh runs on the persistent runner: the screen may be gone by then.
engine::Routine RefreshAtEndOfFrame(engine::Ref<BoardScreen> screen) {
    co_yield engine::WaitForEndOfFrame{};
    if (BoardScreen* s = screen.get()) s->RefreshEventBoardAndUI();
}

} // namespace

// Copies only the template references. The strip, details panel, subscriptions, select button and
// state flags start fresh: the panel's Widgets holds references to fields, so a copied panel would
// read the source screen's widgets.
BoardScreen::BoardScreen(const BoardScreen& other)
    : UIScreen(other), _scrollAnchor(other._scrollAnchor), _scrollGrid(other._scrollGrid),
      _overlayParent(other._overlayParent), _scrollPanel(other._scrollPanel),
      _scroll2DElements(other._scroll2DElements), _centerAnchor(other._centerAnchor), _dummyObject(other._dummyObject),
      _nameLabel(other._nameLabel), _staticPowerupLabel(other._staticPowerupLabel),
      _descriptionLabel(other._descriptionLabel), _themeLimitedLabel(other._themeLimitedLabel),
      _powerIcon(other._powerIcon), _ribbonsContainer(other._ribbonsContainer), _eventRibbon(other._eventRibbon),
      _scrollHorizontalParent(other._scrollHorizontalParent), _hoverboardThemeShifter(other._hoverboardThemeShifter),
      _selectButtonTemplate(other._selectButtonTemplate), _selectSound(other._selectSound),
      _themePower(other._themePower), _themePowerStaticLabel(other._themePowerStaticLabel),
      _themePowerLabel(other._themePowerLabel), _timerTemplate(other._timerTemplate),
      _timerContainer(other._timerContainer) {}

BoardScreen::~BoardScreen() = default;

ENGINE_REMAP_REFERENCES(BoardScreen, UIScreen)

// ---- life cycle

void BoardScreen::Init() {
    InitializeSelectButton();
    if (engine::ui::Grid* grid = _scrollGrid.get()) {
        _strip.SetCellWidth(grid->cellWidth);
        _centerer = engine::Ref<UI::CenterOnChild>(grid->gameObject()->GetComponent<UI::CenterOnChild>());
    }
    // Recorded at build time so that RefreshBoardsIfNeeded rebuilds only when the event type has
    // changed since.
    _cachedActiveEventType = ActiveEventType();
    if (UIHoverboardThemeShifter* shifter = _hoverboardThemeShifter.get()) {
        shifter->Init(BoardManager::ScreenContext::BoardScreen);
        _connections.themeClicks =
            shifter->OnClickedTheme.Subscribe([this](int32_t index) { ClickedHoverboardTheme(index); });
    }
    // Comes after the grid step above, because building and centring use the cell width and the
    // centerer set there.
    InitBoards(false);
    _details.CreateTimer(transform());
    // Update returns at once until this is set, so no frame works on a half-built screen.
    _hasInited = true;
    HandleSafeArea();
}

void BoardScreen::InitializeSelectButton() {
    engine::GameObject* buttonTemplate = _selectButtonTemplate.get();
    if (!buttonTemplate) return;
    // Without a centre anchor the button hangs directly under the screen.
    engine::Transform* anchor = _centerAnchor ? _centerAnchor->transform() : transform();
    engine::GameObject* button = engine::Instantiate(buttonTemplate, anchor, false);
    button->SetName(buttonTemplate->name());
    button->SetActive(true);
    button->transform()->SetLocalPosition({62, 0, 0});
    _boardSelectButton = engine::Ref<BoardSelectButton>(button->GetComponent<BoardSelectButton>());
    if (BoardSelectButton* b = _boardSelectButton.get()) b->InitButton(BoardManager::ScreenContext::BoardScreen);
}

void BoardScreen::HandleSafeArea() {
    StripSafeArea::Apply(_ribbonsContainer, {&_scrollAnchor, &_overlayParent, &_scrollHorizontalParent});
}

void BoardScreen::Show() {
    auto& shown = _connections.shown;
    // Dropping the old subscriptions first means that a second Show without a Hide does not make
    // each handler run twice.
    shown.Clear();
    shown.Add(UIScreenController::OnApplicationResumed.Subscribe([this] { RefreshIfPopupNotActive(); }));
    shown.Add(OvEventsManagerController::OnOvEventStartedHandler.Subscribe([this] { RefreshEventBoardAndUI(); }));
    shown.Add(OvEventsManagerController::OnOvEventFinishedHandler.Subscribe([this] { RefreshEventBoardAndUI(); }));
    // The sale's first use sets it up and starts the timers behind its two events.
    BoardBundlePopupManager& bundleSale = BoardBundlePopupManager::instance();
    shown.Add(bundleSale.onBoardBundleStartedHandler.Subscribe([this] { RefreshEventBoardAndUI(); }));
    shown.Add(bundleSale.onBoardBundleExpiredHandler.Subscribe([this] { RefreshEventBoardAndUI(); }));
    shown.Add(BoardManager::boardSelected.Subscribe([this] { UpdateUIElements(); }));
    shown.Add(BoardManager::boardUnlocked.Subscribe([this](BoardId id) { HandleBoardUnlocked(id); }));
    shown.Add(BoardManager::themeActiveStateChanged.Subscribe(
        [this](BoardAbility ability) { OnThemeActiveStateChanged(ability); }));
    shown.Add(UIScreenController::OnLastPopupClosed.Subscribe([this] { OnLastPopupClosed(); }));
    // The exchange empties the pending board as it is read, so a centring left over from
    // InitBoards is started once and not repeated at the next Show.
    if (std::optional<BoardId> pending = std::exchange(_pendingCentre, std::nullopt))
        StartCoroutine(DelayedInitCenterBoard(*pending));
    // Brings the strip up to date with any event or ownership change that happened while the
    // screen was hidden.
    RefreshBoardsIfNeeded(false);
    // Under a popup the model and ribbon refresh waits; OnLastPopupClosed carries it out when this
    // flag is set.
    if (!UIScreenController::PopupShowing())
        RefreshEventBoardAndUI();
    else
        _refreshOnLastPopupClosed = true;
}

void BoardScreen::Hide() {
    UIScreen::Hide();
    // The handlers capture this screen, and releasing them here stops hidden screens from reacting
    // to events.
    _connections.shown.Clear();
    if (HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance()) {
        factory->ResetTeleportFX();
        factory->ResetAnimator();
    }
    if (Menus::UIModelController* models = Models()) models->DeactivateModelScreen(ModelScreen::Boards, true);
}

void BoardScreen::GainFocus() {
    UIScreen::GainFocus();
    BoardScreenManager& manager = Manager();
    // After a visit to the bundle the button's theme choice goes back to 0, once per return.
    if (manager.cameBackFromBundle()) {
        manager.SetCameBackFromBundle(false);
        if (BoardSelectButton* button = _boardSelectButton.get()) button->SetCurrentThemeIndex(0);
    }
    // Makes the next FollowCentredBoard redraw the model even if the centred board is the same,
    // and keep the theme that was being shown.
    manager.willResetBoardAnimation = true;
}

void BoardScreen::LoseFocus() {
    UIScreen::LoseFocus();
    Manager().willResetBoardAnimation = false;
}

// ---- the strip

OvEventType BoardScreen::ActiveEventType() const {
    const LiveEvents::IActiveEvent* active = LiveEvents::GetActiveEventManager(OvEventType::None);
    return active ? active->GetEventType() : OvEventType::None;
}

// Walks the catalogue order, so the strip's order does not depend on ownership. A board is listed
// when it is owned, active, the event board or the welcome board. Being active is not enough for
// starterPackBoard01, which needs one of the other reasons. The pointers refer to catalogue
// entries, not copies.
std::vector<std::pair<Info::Boards::BoardId, const Info::Boards::Board*>> BoardScreen::BuildBoardList() const {
    std::vector<std::pair<BoardId, const Board*>> list;
    const std::optional<BoardId> eventBoard = BoardManager::GetEventBoardType();
    const auto& data = Info::Boards::boardData();
    for (BoardId id : Info::Boards::boardOrder()) {
        auto found = data.find(id);
        if (found == data.end()) continue;
        if (BoardManager::IsBoardOwned(id) || (BoardManager::IsBoardActive(id) && id != BoardId::starterPackBoard01) ||
            eventBoard == id || UI::WelcomePackManager::IsWelcomeBoardActive(id))
            list.emplace_back(id, &found->second);
    }
    return list;
}

// Works in two ways. A normal build hides the strip, picks a board and centres on it at the end of
// the frame. A rebuild for a theme change stays on the shown board, centres at once, restores the
// remembered turns and leaves the strip visible.
void BoardScreen::InitBoards(bool isRefresh) {
    _boardList = BuildBoardList();
    BoardScreenManager& manager = Manager();
    // Only the first build asks to centre on the event board; a refresh must not pull the player
    // away from the board being viewed.
    if (!isRefresh)
        if (std::optional<BoardId> eventBoard = BoardManager::GetEventBoardType()) {
            manager.forceCenterOnSpecificBoard = true;
            manager.forceSpecificBoard = *eventBoard;
        }
    _strip.Build(_boardList);
    if (!_refreshingThemeInScrollList) {
        // Tells the next Update to show the strip again after it is hidden below.
        _hasEnabledScrollElements = false;
        ShowCharacterOnBoard();
        const BoardId board = BoardTypeToCenterOn();
        manager.currentlyShownBoardId = board;
        // Built before the screen first shows: the centring waits for the show.
        if (gameObject()->activeInHierarchy())
            StartCoroutine(DelayedInitCenterBoard(board));
        else
            _pendingCentre = board;
        ToggleScrollElements(false);
        return;
    }
    // This path skips BoardTypeToCenterOn, so a theme change does not move the player to another
    // board.
    const BoardId shown = manager.currentlyShownBoardId;
    if (OverlayIndex* cell = CellOf(shown))
        if (UI::CenterOnChild* centerer = _centerer.get()) centerer->CenterOnTransform(cell->transform(), true);
    manager.ChangedDisplayedHoverboard(shown);
    _strip.RestoreTurns();
    ToggleScrollElements(true);
    ScaleScrollModels(true);
}

// Waits for the end of the frame before centring on the newly built cells. The cell is looked up
// after the wait, because the strip may have been rebuilt in between; if the board is no longer
// listed, nothing changes.
engine::Routine BoardScreen::DelayedInitCenterBoard(BoardId boardId) {
    co_yield engine::WaitForEndOfFrame{};
    OverlayIndex* cell = CellOf(boardId);
    if (!cell) co_return;
    if (UI::CenterOnChild* centerer = _centerer.get()) centerer->CenterOnTransform(cell->transform(), true);
    Manager().ChangedDisplayedHoverboard(boardId);
}

void BoardScreen::DestroyStrip() {
    _strip.Destroy();
    // The centerer must let go of its centred cell, which has just been destroyed with the strip.
    if (UI::CenterOnChild* centerer = _centerer.get()) centerer->ClearCenterObject();
}

// A change of event type, the manager's flag, a theme change or a different board list each force
// a rebuild. Otherwise the existing cells are kept and at most the centring moves.
void BoardScreen::RefreshBoardsIfNeeded(bool forceRefresh) {
    const OvEventType type = ActiveEventType();
    if (type != _cachedActiveEventType) {
        _cachedActiveEventType = type;
        forceRefresh = true;
    }
    BoardScreenManager& manager = Manager();
    if (manager.forceRefreshOnBoardScreen) {
        // Cleared as it is read, so one request causes one rebuild.
        manager.forceRefreshOnBoardScreen = false;
        forceRefresh = true;
    }
    const bool rebuild = forceRefresh || _refreshingThemeInScrollList;
    std::vector<std::pair<BoardId, const Board*>> list = BuildBoardList();
    if (!rebuild && _strip.Lists(list)) {
        _boardList = std::move(list);
        // A pending centring request is served without a rebuild and then cleared. This is how the
        // event board chosen in Init is settled at the first Show when the list has not changed.
        if (!manager.forceCenterOnSpecificBoard) return;
        const BoardId board = BoardTypeToCenterOn();
        if (OverlayIndex* cell = CellOf(board))
            if (UI::CenterOnChild* centerer = _centerer.get()) centerer->CenterOnTransform(cell->transform(), false);
        ShowCharacterOnBoard();
        manager.ChangedDisplayedHoverboard(board);
        manager.forceCenterOnSpecificBoard = false;
        return;
    }
    // The turns have to be saved before the cells go; InitBoards puts them back when the rebuild
    // is for a theme change.
    _strip.RememberTurns();
    DestroyStrip();
    InitBoards(true);
}

void BoardScreen::ShowCharacterOnBoard() {
    if (Menus::UIModelController* models = Models()) models->ActivateHoverboardModel(ModelScreen::Boards);
}

void BoardScreen::RefreshEventBoardAndUI() {
    // Runs before the ribbon and model are drawn, so that they reflect any board it restores.
    if (OvEventsManagerController* events = OvEventsManagerController::existing())
        events->RestoreBoardAfterEventIfNeeded();
    BoardSelectButton* button = _boardSelectButton.get();
    ActivateEventRibbon(button && button->DoesCurrentBoardMatchEvent());
    ShowCharacterOnBoard();
    ShowHoverboardInMenu(true, false, BoardAbility::None);
}

void BoardScreen::RefreshIfPopupNotActive() {
    // Only a note is left while something covers the screen; Update repeats this call once both
    // flags are clear.
    if (_inappOverlayActive || _popupActive) {
        Manager().refreshBoardsWhenNotShowingPopup = true;
        return;
    }
    RefreshBoardsIfNeeded(false);
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(DelayedRefreshEventBoardAndUI());
}

engine::Routine BoardScreen::DelayedRefreshEventBoardAndUI() {
    // Passes a Ref instead of the bare pointer, which lets the routine notice that the screen is
    // gone.
    return RefreshAtEndOfFrame(engine::Ref<BoardScreen>(this));
}

void BoardScreen::OnLastPopupClosed() {
    // Does nothing unless Show found a popup open, so closing an ordinary popup later causes no
    // extra refresh.
    if (!_refreshOnLastPopupClosed) return;
    _refreshOnLastPopupClosed = false;
    RefreshEventBoardAndUI();
}

void BoardScreen::OnThemeActiveStateChanged(BoardAbility ability) {
    // The model is redrawn first with the ability of the changed theme; the strip is rebuilt after
    // it.
    ShowHoverboardInMenu(true, true, ability);
    ShowHoverboardInScrollList();
}

void BoardScreen::ShowHoverboardInScrollList() {
    // While set, this makes RefreshBoardsIfNeeded rebuild and InitBoards take its stay-in-place
    // path. It must be cleared afterwards, or later refreshes would rebuild each time and never
    // choose a new board.
    _refreshingThemeInScrollList = true;
    RefreshBoardsIfNeeded(false);
    _refreshingThemeInScrollList = false;
}

void BoardScreen::ShowHoverboardInMenu(bool willUpdateAnimation, bool willAllowSignatureAnimation,
                                       BoardAbility ability) {
    const BoardId board = Manager().currentlyShownBoardId;
    // The model view says the board changed, and every board button showing redraws.
    if (Menus::UIModelController* models = Models())
        models->ShowHoverboardMenuModel(board, ModelScreen::Boards, willUpdateAnimation, willAllowSignatureAnimation,
                                        ability);
    else if (BoardSelectButton* button = _boardSelectButton.get())
        button->OnChangedCurrentlyShownBoardModel();
    UpdateUIElements();
}

BoardSelectButton* BoardScreen::selectButton() const {
    return _boardSelectButton.get();
}

std::optional<Info::Boards::BoardId> BoardScreen::CentredBoard() const {
    const std::optional<size_t> index = _strip.CellIndexOf(_centerer.get());
    // Empty when no cell is centred or when the index lies beyond the strip's states.
    if (!index || *index >= _strip.states().size()) return std::nullopt;
    return _strip.states()[*index].boardId;
}

// ---- the list's frame

Info::Boards::BoardId BoardScreen::BoardTypeToCenterOn() {
    BoardScreenManager& manager = Manager();
    // A forced board wins over everything else. The flag is left set here, and
    // RefreshBoardsIfNeeded clears it when it keeps the strip.
    if (manager.forceCenterOnSpecificBoard) return manager.forceSpecificBoard;
    if (OvEventsManagerController* events = OvEventsManagerController::existing())
        events->RestoreBoardAfterEventIfNeeded();
    const BoardId selected = PlayerSave::currentBoardId();
    const BoardId shown = manager.currentlyShownBoardId;
    // Until the first centred board has been taken over in FollowCentredBoard, the shown id is not
    // a choice the player made by scrolling, so the saved board is used.
    if (!_hasSetupScroll) return selected;
    // Uses tests like those in BuildBoardList, so the view stays on the shown board only while it
    // qualifies by one of them; otherwise it returns to the saved board.
    if (BoardManager::IsBoardOwned(shown) ||
        (shown != BoardId::starterPackBoard01 && BoardManager::IsBoardActive(shown)) ||
        UI::WelcomePackManager::IsWelcomeBoardActive(shown))
        return shown;
    return selected;
}

void BoardScreen::ToggleScrollElements(bool enable) {
    // Leaves visibility alone under a popup, where HideModelsUnderPopups is in charge, and asks
    // for a refresh later.
    if (_inappOverlayActive || _popupActive) {
        Manager().refreshBoardsWhenNotShowingPopup = true;
        return;
    }
    SetActive(_scrollAnchor, enable);
    SetActive(_overlayParent, enable);
}

void BoardScreen::Update() {
    if (!_hasInited) return;
    BoardScreenManager& manager = Manager();
    // Both popup flags hold last frame's values here, since HideModelsUnderPopups updates them at
    // the end of Update.
    if (manager.refreshBoardsWhenNotShowingPopup && !_inappOverlayActive && !_popupActive) {
        RefreshIfPopupNotActive();
        manager.refreshBoardsWhenNotShowingPopup = false;
    }
    UpdateBoardEnabledState();
    // With no centred cell, spinning and following are skipped for this frame, but the scaling and
    // popup steps still run.
    if (const std::optional<size_t> index = _strip.CentredIndex(_centerer.get())) {
        const float dt = engine::Time::deltaTime();
        _strip.SpinBoard(*index, dt);
        FollowCentredBoard(*index);
        _strip.EaseBoardsBack(*index, dt);
    }
    ScaleScrollModels(false);
    // After a normal rebuild the strip reappears here, once this frame's following and scaling
    // calls are done.
    if (!_hasEnabledScrollElements) {
        ToggleScrollElements(true);
        _hasEnabledScrollElements = true;
    }
    HideModelsUnderPopups();
}

void BoardScreen::FollowCentredBoard(size_t index) {
    BoardScreenManager& manager = Manager();
    const BoardId newBoard = _strip.BoardAt(index, manager.currentlyShownBoardId);
    // The first centred board is only recorded. Redrawing starts with the next change or after
    // GainFocus.
    if (!_hasSetupScroll) {
        manager.currentlyShownBoardId = newBoard;
        _hasSetupScroll = true;
    } else if (newBoard != manager.currentlyShownBoardId || manager.willResetBoardAnimation) {
        // Scrolling to another board drops the theme, while a redraw after regaining focus keeps
        // it: with theme 2 shown, a new board starts at 0, but returning to the same board still
        // shows 2.
        if (!manager.willResetBoardAnimation) {
            manager.currentlyShownThemeIndex = 0;
            if (BoardSelectButton* button = _boardSelectButton.get()) button->UpdateCurrentThemeIndex();
        }
        if (newBoard != manager.currentlyShownBoardId) manager.ChangedDisplayedHoverboard(newBoard);
        ShowHoverboardInMenu(true, true, BoardAbility::None);
        // Cleared after the redraw; otherwise the model would be redrawn on every frame.
        manager.willResetBoardAnimation = false;
        _strip.MarkSelected(index);
    }
}

void BoardScreen::HideModelsUnderPopups() {
    UIScreenController* controller = Controller();
    // These flags are shared with Update, ToggleScrollElements and RefreshIfPopupNotActive. A
    // missing controller counts as nothing open.
    _popupActive = controller && controller->isShowingPopup();
    _inappOverlayActive = controller && controller->IsInAppPurchaseOverlayVisible();
    // Acts only when the state changes, with _modelsEnabled remembering the last one, so the
    // objects are not switched on each frame.
    if ((_popupActive || _inappOverlayActive) && _modelsEnabled) {
        SetActive(_scrollAnchor, false);
        SetActive(_overlayParent, false);
        _modelsEnabled = false;
    } else if (!_popupActive && !_inappOverlayActive && !_modelsEnabled) {
        SetActive(_scrollAnchor, true);
        SetActive(_overlayParent, true);
        _modelsEnabled = true;
    }
}

// ---- themes and taps

void BoardScreen::ClickedHoverboardTheme(int32_t index) {
    BoardScreenManager& manager = Manager();
    const BoardId board = manager.currentlyShownBoardId;
    // Index 0 is the plain board and theme slots count from 0, so a tap on index 3 asks about slot
    // 2.
    const bool owned = BoardManager::IsThemeOwned(board, HoverboardThemes::GetThemeIdentifier(board, index - 1));
    // Tapping the theme already shown acts as a press of the select button if it is owned. If it
    // is not owned the tap is ignored, except for index 0, which carries on.
    if (index == manager.currentlyShownThemeIndex) {
        if (owned) {
            if (BoardSelectButton* button = _boardSelectButton.get()) button->OnClick();
        } else if (index != 0) {
            return;
        }
    }
    manager.currentlyShownThemeIndex = index;
    if (BoardSelectButton* button = _boardSelectButton.get()) button->UpdateCurrentThemeIndex();
    // The old value is kept because the field is overwritten before the test that follows the
    // model update.
    const bool previous = _oldHoverboardOwned;
    _oldHoverboardOwned = owned;
    UpdateDisplayedModelWithTheme(board, index);
    // Moving between two owned looks needs no more than the update above; the preview below runs
    // when either one is not owned.
    if (previous && owned) return;
    Menus::UIModelController* models = Models();
    CharacterModel* model = models ? models->GetActiveCharacterModel(ModelScreen::Boards) : nullptr;
    if (!model) return;
    engine::GameObject* attach = model->GetHoverboardGameObject();
    engine::Animation* animation = model->CharacterAnimation();
    if (!attach || !animation) return;
    BoardAbility ability = BoardAbility::None;
    // Index 0 and an index past the list keep the ability at None; index 1 reads entry 0.
    if (manager.currentlyShownThemeIndex >= 1)
        if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
            themes && static_cast<size_t>(manager.currentlyShownThemeIndex) <= themes->size())
            ability = (*themes)[static_cast<size_t>(manager.currentlyShownThemeIndex - 1)].power;
    if (HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance())
        factory->ChangeHoverboard(board, attach, animation, true, true, ability);
}

// Sets the display state of each theme slot, then redraws the model. With themeIndex 2, slot 1 is
// the chosen one: it shows if not owned, or if owned and active. The other slots show only when
// owned and active, and themeIndex 0 chooses no slot at all.
void BoardScreen::UpdateDisplayedModelWithTheme(BoardId boardId, int32_t themeIndex) {
    for (int32_t slot = 0; slot < BoardManager::MAX_THEMES_PER_BOARD; ++slot) {
        const auto theme = HoverboardThemes::GetThemeIdentifier(boardId, slot);
        const bool owned = BoardManager::IsThemeOwned(boardId, theme);
        const bool active = BoardManager::IsThemeActive(boardId, theme);
        // A theme the player lacks is previewed; an owned one shows as equipped.
        const bool display = themeIndex == slot + 1 ? (!owned || active) : (owned && active);
        BoardManager::DisplayCustomSet(slot, display);
    }
    // The animation is not updated here; ClickedHoverboardTheme goes on to change the previewed
    // board itself when one is needed.
    ShowHoverboardInMenu(false, true, BoardAbility::None);
}

void BoardScreen::HandleBoardUnlocked(BoardId boardId) {
    // Only this board forces a rebuild on unlocking; for others this handler leaves the strip
    // alone.
    if (boardId == BoardId::starboard) RefreshBoardsIfNeeded(true);
}

void BoardScreen::ScrollClicked(engine::Vector2 pos) {
    UI::CenterOnChild* centerer = _centerer.get();
    // A tap that the centerer does not accept ends here, without selecting or playing a sound.
    if (!centerer || !centerer->CenterOnClosestChildAtPosition(pos)) return;
    // Tapping can still centre a cell when the shown board is not owned, but nothing is selected
    // then.
    if (!BoardManager::IsBoardOwned(Manager().currentlyShownBoardId)) return;
    BoardManager::SelectCurrentlyShownBoard(BoardManager::ScreenContext::BoardScreen);
    if (_selectSound) UISound::Play(_selectSound);
}

bool BoardScreen::OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) {
    if (method != "ScrollClicked") return false;
    // A ScrollClicked message without a position does nothing, yet is still reported as handled.
    if (const auto* pos = std::get_if<engine::Vector2>(&argument)) ScrollClicked(*pos);
    return true;
}

} // namespace UI::Screens
