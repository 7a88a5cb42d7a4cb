#pragma once
#include "engine/Forward.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "progression/records/Boards.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The board screen's strip: one 3D preview, one 2D overlay and one grid cell per
// listed board, their scale and overlay distance by the scroll, which of them are
// switched on, the centred model's spin and the others' turn back to rest, and the
// turns kept over a rebuild. Part of BoardScreen.
namespace UI {
class CenterOnChild;
}
class OverlayIndex;

namespace UI::Screens {

namespace BoardScreenInternal {
class HoverboardOverlayHelper;
} // namespace BoardScreenInternal

class BoardStrip {
public:
    using BoardId = Info::Boards::BoardId;
    using Board = Info::Boards::Board;
    using BoardList = std::vector<std::pair<BoardId, const Board*>>;
    using OverlayHelper = BoardScreenInternal::HoverboardOverlayHelper;

    static constexpr float DEFAULT_SCALE_FACTOR = 7.0f;
    static constexpr float FOCUSED_SCALE_FACTOR = 10.0f;
    static constexpr int32_t SCROLL_BOARD_VISIBILITY_COUNT = 4;
    static constexpr int32_t SCALE_MODEL_COUNT = 4;
    static constexpr float SCALE_SCROLL_TOLERANCE = 1.0f;
    static constexpr int32_t BOARD_MODEL_LAYER = 29;
    static constexpr int32_t BOARD_OVERLAY_LAYER = 26;

    struct BoardState {
        engine::Quaternion defaultRotation = engine::Quaternion::identity();
        engine::Ref<engine::GameObject> boardRoot;
        engine::Ref<engine::Transform> boardTransform;
        BoardId boardId = BoardId::normal;
    };

    // The screen's template values the strip is built in.
    struct Widgets {
        const engine::Ref<engine::GameObject>& scrollAnchor;
        const engine::Ref<engine::ui::Grid>& scrollGrid;
        const engine::Ref<engine::GameObject>& overlayParent;
        const engine::Ref<engine::GameObject>& clippingPanel;
        const engine::Ref<engine::GameObject>& scroll2DElements;
        const engine::Ref<engine::GameObject>& dummyObject;
    };

    explicit BoardStrip(const Widgets& widgets) : _widgets(widgets) {}
    BoardStrip(const BoardStrip&) = delete;
    BoardStrip& operator=(const BoardStrip&) = delete;

    void SetCellWidth(float width) { _cellWidth = width; }
    float cellWidth() const { return _cellWidth; }

    // A preview, an overlay and a cell per board the factory has a model for.
    void Build(const BoardList& boards);
    // Each model's turn, kept for the next Build's RestoreTurns.
    void RememberTurns();
    void RestoreTurns();
    // The previews, overlays and cells are torn down and the scroll put back at its start.
    void Destroy();

    // The dummy cell of a board's preview; none when the board got no preview.
    OverlayIndex* CellOf(BoardId board) const;
    // The number of the centred cell; none before the first centring.
    std::optional<size_t> CellIndexOf(const UI::CenterOnChild* centerer) const;
    // The centred cell's number, when the cell has a preview and an overlay.
    std::optional<size_t> CentredIndex(const UI::CenterOnChild* centerer) const;
    // The board of the overlay at index; fallback when its overlay is gone.
    BoardId BoardAt(size_t index, BoardId fallback) const;
    // The overlay at index shows as selected, the others as not.
    void MarkSelected(size_t index);
    void SpinBoard(size_t index, float deltaTime);
    // Every model but the one at index turns a step back to its rest.
    void EaseBoardsBack(size_t index, float deltaTime);
    // True when the overlays list the same boards, in the same order.
    bool Lists(const BoardList& boards) const;

    void ScaleScrollModels(bool forceUpdate);
    void UpdateBoardEnabledState();

    const std::vector<BoardState>& states() const { return _scrollBoards; }
    std::vector<OverlayHelper*> overlays() const;

private:
    float ScrollX() const;
    size_t Count() const { return std::min(_scrollBoards.size(), _boardHelpers.size()); }

    Widgets _widgets;
    float _cellWidth = 1;
    float _cachedScaleScrollPosition = 0;
    float _cachedScrollPosition = 0;
    std::map<BoardId, engine::Quaternion> _previousBoardQuaternions;
    std::vector<BoardState> _scrollBoards;
    std::vector<engine::Ref<OverlayHelper>> _boardHelpers;
    std::vector<engine::Ref<OverlayIndex>> _boardIndices;
};

} // namespace UI::Screens
