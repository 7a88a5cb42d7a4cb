#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/input/PointerHandler.h"
#include "events/records/OvEventType.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "game/records/BoardAbility.h"
#include "progression/records/Boards.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/menus/boards/BoardDetailsPanel.h"
#include "ui/menus/boards/BoardStrip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace UI {
class CenterOnChild;
namespace Generic {
class TimerHelper;
}
} // namespace UI
class BoardSelectButton;
class OverlayIndex;
class RibbonHelper;
class BoardScreenManager;

namespace UI::Screens {

namespace BoardScreenInternal {
class HoverboardOverlayHelper;
class UIHoverboardThemeShifter;
} // namespace BoardScreenInternal

// "BoardScreen": the boards the player may see as a horizontally scrolling strip
// of 3D previews, each with a 2D overlay, over one action button and a details
// panel (name, power, limited note, theme power, countdown, event ribbon, theme
// row), with the current character riding the centred board in the model view.
// A tap on a side board scrolls to it; a second tap on the centred, owned board
// selects it. The strip is rebuilt only when what it lists changed, an event
// came or went, or a theme changed (keeping each model's turn). The strip and the
// details panel are parts of their own. Main thread only.
class BoardScreen : public UIScreen, public engine::ui::IMessageReceiver {
public:
    using BoardId = Info::Boards::BoardId;
    using Board = Info::Boards::Board;

    static constexpr float DEFAULT_SCALE_FACTOR = BoardStrip::DEFAULT_SCALE_FACTOR;
    static constexpr float FOCUSED_SCALE_FACTOR = BoardStrip::FOCUSED_SCALE_FACTOR;
    static constexpr int32_t SCROLL_BOARD_VISIBILITY_COUNT = BoardStrip::SCROLL_BOARD_VISIBILITY_COUNT;
    static constexpr int32_t SCALE_MODEL_COUNT = BoardStrip::SCALE_MODEL_COUNT;
    static constexpr float SCALE_SCROLL_TOLERANCE = BoardStrip::SCALE_SCROLL_TOLERANCE;
    static constexpr int32_t BOARD_MODEL_LAYER = BoardStrip::BOARD_MODEL_LAYER;
    static constexpr int32_t BOARD_OVERLAY_LAYER = BoardStrip::BOARD_OVERLAY_LAYER;

    using BoardState = BoardStrip::BoardState;

    // ---- template values
    engine::Ref<engine::GameObject> _scrollAnchor;
    engine::Ref<engine::ui::Grid> _scrollGrid;
    engine::Ref<engine::GameObject> _overlayParent;
    engine::Ref<engine::GameObject> _scrollPanel;
    engine::Ref<engine::GameObject> _scroll2DElements;
    engine::Ref<engine::GameObject> _centerAnchor;
    engine::Ref<engine::GameObject> _dummyObject;
    engine::Ref<engine::ui::Label> _nameLabel, _staticPowerupLabel, _descriptionLabel, _themeLimitedLabel;
    engine::Ref<engine::ui::Sprite> _powerIcon;
    engine::Ref<engine::GameObject> _ribbonsContainer;
    engine::Ref<RibbonHelper> _eventRibbon;
    engine::Ref<engine::GameObject> _scrollHorizontalParent;
    engine::Ref<BoardScreenInternal::UIHoverboardThemeShifter> _hoverboardThemeShifter;
    engine::Ref<engine::GameObject> _selectButtonTemplate;
    std::shared_ptr<engine::AudioClip> _selectSound;
    engine::Ref<engine::GameObject> _themePower;
    engine::Ref<engine::ui::Label> _themePowerStaticLabel, _themePowerLabel;
    engine::Ref<engine::GameObject> _timerTemplate;
    engine::Ref<engine::GameObject> _timerContainer;

    BoardScreen() = default;
    BoardScreen(const BoardScreen& other);
    ~BoardScreen() override;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void LoseFocus() override;
    std::string GetFlurryName() const override { return "BoardScreen"; }
    void Update() override;

    // ---- the strip
    void InitBoards(bool isRefresh);
    void RefreshBoardsIfNeeded(bool forceRefresh);
    void RefreshEventBoardAndUI();
    void RefreshIfPopupNotActive();
    void OnLastPopupClosed();
    void OnThemeActiveStateChanged(BoardAbility ability);
    void ShowHoverboardInScrollList();
    void ShowHoverboardInMenu(bool willUpdateAnimation, bool willAllowSignatureAnimation, BoardAbility ability);
    // The dummy cell of a board's preview; none when the board got no preview.
    OverlayIndex* CellOf(BoardId board) const { return _strip.CellOf(board); }

    // ---- the details panel
    void UpdateUIElements() { _details.UpdateUIElements(); }
    void ActivateEventRibbon(bool boardMatchesEvent) { _details.ActivateEventRibbon(boardMatchesEvent); }
    void ShowTimer(bool showTimer, TimeSpan timeLeft) { _details.ShowTimer(showTimer, timeLeft); }
    void SetupThemes() { _details.SetupThemes(); }

    // ---- the list
    BoardId BoardTypeToCenterOn();
    void ToggleScrollElements(bool enable);
    void ScaleScrollModels(bool forceUpdate) { _strip.ScaleScrollModels(forceUpdate); }
    void UpdateBoardEnabledState() { _strip.UpdateBoardEnabledState(); }
    void ClickedHoverboardTheme(int32_t index);
    void UpdateDisplayedModelWithTheme(BoardId boardId, int32_t themeIndex);
    void HandleBoardUnlocked(BoardId boardId);
    void ScrollClicked(engine::Vector2 pos);
    // "ScrollClicked" with the touch's position, from the cells' tap component.
    bool OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) override;

    // ---- what the tests and the session look at
    const std::vector<std::pair<BoardId, const Board*>>& boardList() const { return _boardList; }
    const std::vector<BoardState>& scrollBoardStates() const { return _strip.states(); }
    std::vector<BoardScreenInternal::HoverboardOverlayHelper*> overlays() const { return _strip.overlays(); }
    BoardSelectButton* selectButton() const;
    UI::Generic::TimerHelper* timer() const { return _details.timer(); }
    // The board of the centred cell; none before the first centring.
    std::optional<BoardId> CentredBoard() const;
    engine::GameObject* scrollPanel() const { return _scrollPanel.get(); }
    float cellWidth() const { return _strip.cellWidth(); }

protected:
    ENGINE_REFERENCES(BoardScreen, _scrollAnchor, _scrollGrid, _overlayParent, _scrollPanel, _scroll2DElements,
                      _centerAnchor, _dummyObject, _nameLabel, _staticPowerupLabel, _descriptionLabel,
                      _themeLimitedLabel, _powerIcon, _ribbonsContainer, _eventRibbon, _scrollHorizontalParent,
                      _hoverboardThemeShifter, _selectButtonTemplate, _themePower, _themePowerStaticLabel,
                      _themePowerLabel, _timerTemplate, _timerContainer);

private:
    std::vector<std::pair<BoardId, const Board*>> BuildBoardList() const;
    void InitializeSelectButton();
    void HandleSafeArea();
    void ShowCharacterOnBoard();
    void DestroyStrip();
    engine::Routine DelayedInitCenterBoard(BoardId boardId);
    engine::Routine DelayedRefreshEventBoardAndUI();
    OvEventType ActiveEventType() const;
    // The centred board becomes the shown one: the model view, the theme and the overlays follow it.
    void FollowCentredBoard(size_t index);
    // The models and overlays hide while a popup or the purchase overlay shows.
    void HideModelsUnderPopups();

    bool _hasInited = false;
    engine::Ref<UI::CenterOnChild> _centerer;
    engine::Ref<BoardSelectButton> _boardSelectButton;
    BoardStrip _strip{{_scrollAnchor, _scrollGrid, _overlayParent, _scrollPanel, _scroll2DElements, _dummyObject}};
    BoardDetailsPanel _details{{_nameLabel, _staticPowerupLabel, _descriptionLabel, _themeLimitedLabel, _powerIcon,
                                _eventRibbon, _hoverboardThemeShifter, _themePower, _themePowerStaticLabel,
                                _themePowerLabel, _timerTemplate, _timerContainer, _boardSelectButton}};
    bool _refreshingThemeInScrollList = false;
    OvEventType _cachedActiveEventType = OvEventType::None;
    bool _hasSetupScroll = false;
    std::vector<std::pair<BoardId, const Board*>> _boardList;
    bool _hasEnabledScrollElements = false;
    bool _refreshOnLastPopupClosed = false;
    bool _oldHoverboardOwned = true;
    bool _inappOverlayActive = false;
    bool _popupActive = false;
    bool _modelsEnabled = false;
    std::optional<BoardId> _pendingCentre;
    struct Connections {
        engine::Subscriptions shown;
        engine::Subscription themeClicks;
    } _connections;
};

} // namespace UI::Screens
