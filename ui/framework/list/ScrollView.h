#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/core/UiEvent.h"
#include "ui/framework/list/AbstractListAdapter.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ContainerPivot.h"
#include "ui/framework/list/ListBounds.h"
#include "ui/framework/list/ListMotion.h"
#include "ui/framework/list/Recycler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The game's list view: a long or endless list of entries in a clipping panel, with
// only the cells in view (and at most one past each edge) alive. It sits on the
// panel's object beside the toolkit's scroll view in the form of a TUIScrollView
// (and optionally a centre-on-child component); every move of the panel's clip
// offset (a drag, a glide, a spring) recycles the cells that left the view and adds
// cells where room opened. Because the live cells do not cover the list, it keeps a
// virtual box of the whole list in the panel's space, which the TUIScrollView hands
// the toolkit as the content's bounds: drag limits, spring-back and scroll bars act
// as if every entry existed. FullSize measures every entry once per fill; Incremental
// sums the live cells and grows as entries are reached (for long lists).
//
// List coordinates run along the list from the start edge of the clip region at the
// last fill, growing toward later entries (down a vertical list, right along a
// horizontal one); the scroll distance is the panel's local y (vertical) or its clip
// offset x (horizontal), both 0 after a fill. A non-endless vertical list that ends
// or starts inside the view is snapped to the bottom or top edge. Main thread only.

namespace UI::TScrollView {

class ICenterOnChild;

class ScrollView : public engine::Behaviour, private ListMotion::Host {
public:
    enum class Arrangement : int32_t { Vertical = 0, Horizontal = 1 };
    enum class Infinite : int32_t { None = 0, BothWays = 1 };
    enum class BoundsCalculationMode : int32_t { FullSize = 0, Incremental = 1 };

    // Template values.
    Arrangement _arrangement = Arrangement::Horizontal;
    int32_t _cellPaddingHorizontal = 0;
    int32_t _cellPaddingVertical = 0;
    Infinite _infinite = Infinite::None;
    BoundsCalculationMode _boundsCalculationMode = BoundsCalculationMode::FullSize;

    // At the end of every fill, before the live cells move to their places.
    engine::ui::UiEvent<> onPreLayout;

    ScrollView() : _motion(*this) {}
    // A copy keeps the template values; it has no adapter and no cells.
    ScrollView(const ScrollView& other);
    ~ScrollView() override;

    // Destroys the cells of the last adapter, attaches this one and fills from entry 0;
    // the fill takes the cells made ahead for this adapter before it makes any.
    void SetAdapter(std::shared_ptr<AbstractListAdapter> adapter);
    // Up to `count` unfilled cells of the model type made now from the adapter, under
    // the list (asleep while it is switched off), for the first SetAdapter with that
    // adapter to fill: the first showing then copies no template. Nothing once an
    // adapter is set, or from an adapter that makes no cells ahead.
    void MakeCellsAhead(const std::shared_ptr<AbstractListAdapter>& adapter, int32_t modelType, int32_t count);
    size_t cellsMadeAhead() const { return _cellsAhead.size(); }
    const std::shared_ptr<AbstractListAdapter>& adapter() const { return _adapter; }
    // Fills so that the entry (clamped into the list) stands at the pivot; the offset
    // is for None: the distance from the view's start edge.
    void SetSelection(int32_t positionIndex, ContainerPivot containerPivot, float offset);
    void SmoothScrollToIndex(int32_t dataIndex, ContainerPivot containerPivot, std::function<void()> onFinished);
    void SmoothScrollToItem(engine::Transform* target, ContainerPivot containerPivot, std::function<void()> onFinished);
    // Moves two live cells into each other's places; the caller runs the routine.
    engine::Routine AnimateSwapPositions(int32_t dataPosition1, int32_t dataPosition2, float time,
                                         std::function<void()> onComplete);
    void Recenter();
    // Springs the panel back to the start.
    void CancelLoading();
    Container* GetFirstVisibleContainerOnScreen() const;

    bool infinite() const { return _infinite == Infinite::BothWays; }
    const engine::Bounds& listViewBounds() const { return _bounds.box(); }
    engine::ui::Panel* rootPanel();
    engine::ui::ScrollView* uiScrollView();
    // The live cells and free lists; none before an adapter.
    const Recycler* recycler() const { return _recycler.get(); }
    // The next entries to add at each side.
    int32_t firstContainerDataIndex() const { return _firstContainerDataIndex; }
    int32_t lastContainerDataIndex() const { return _lastContainerDataIndex; }

    void Start() override;
    void OnDestroy() override;

private:
    using ContainerPtr = std::shared_ptr<Container>;

    using Clip = ListBounds::Clip;
    Clip ClipRegion();
    bool vertical() const { return _arrangement == Arrangement::Vertical; }
    float padV() const { return static_cast<float>(_cellPaddingVertical); }
    float padH() const { return static_cast<float>(_cellPaddingHorizontal); }
    ListBounds::Shape shape() const { return {vertical(), padV(), padH()}; }
    float ScrollDistance();
    int32_t Count() const;
    // A filled cell for the entry (a free one refilled, or a new one); none logs once.
    ContainerPtr GetCell(int32_t index, bool isMeasurePass = false);
    void ResetPanelPosition();

    void FillFromIndex(int32_t i, float topOffset, ContainerPivot containerPivot);
    // The steps of a fill from an entry: where its cell goes by the pivot (its offset
    // along the list and its coordinates across), then the rest filled round it and
    // a short list's ends snapped to the view's edges.
    struct Placement {
        float offset = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        // The measured cell's bounds centre.
        float centreX = 0.0f;
    };
    void ResetForFill(int32_t i);
    Placement PivotPlacement(Container& cell, ContainerPivot containerPivot, float topOffset, const Clip& c);
    void PlaceFillCell(const ContainerPtr& cell, int32_t i, Placement p, const Clip& c, int32_t count);
    void SnapLastEntryToBottom(const Clip& c, int32_t count);
    void SnapFirstEntryToTop(const Clip& c, int32_t count);
    void FinishFill();
    void FillTowardEnd(int32_t count);
    void FillTowardStart(int32_t count);
    void AppendContainer(int32_t position, const ContainerPtr& cell, bool setPosition);
    void PrependContainer(int32_t position, const ContainerPtr& cell, bool setPosition);
    bool ShouldAppendContainer(const Container& last);
    bool ShouldPrependContainer(const Container& first);
    bool ShouldRecycleContainer(const Container& cell);
    void OnClipMove();
    void HandleScrollUp(int32_t count);
    void HandleScrollDown(int32_t count);
    void CalculateVirtualRelativeWidgetBounds(BoundsCalculationMode mode);
    void OnDataSetChanged(int32_t selection);
    void ClearList();

    ICenterOnChild* centerOnChild() const;
    // What the glides read.
    engine::ui::Panel* motionPanel() override { return rootPanel(); }
    engine::ui::ScrollView* motionScrollView() override { return uiScrollView(); }
    ICenterOnChild* motionCentering() const override { return centerOnChild(); }
    engine::GameObject& motionObject() override { return *gameObject(); }
    engine::Transform& motionSpace() override { return *transform(); }
    bool motionVertical() const override { return vertical(); }
    std::optional<float> MeasureStep(int32_t index) override;

    engine::Ref<engine::Behaviour> _centerOnChild;
    engine::Ref<engine::ui::Panel> _rootPanel;
    engine::Ref<engine::ui::ScrollView> _uiScrollView;
    engine::Vector2 _nextAppendPosition{0.0f, 0.0f};
    engine::Vector2 _nextPrependPosition{0.0f, 0.0f};
    bool _dataChangedDelegatesAdded = false;
    std::shared_ptr<AbstractListAdapter> _adapter;
    std::unique_ptr<Recycler> _recycler;
    // Made ahead for _aheadFor, not yet handed to a recycler.
    std::weak_ptr<AbstractListAdapter> _aheadFor;
    std::vector<ContainerPtr> _cellsAhead;
    int32_t _firstContainerDataIndex = 0;
    int32_t _lastContainerDataIndex = 0;
    int32_t _currentMaxListCount = 0;
    int32_t _currentMinListCount = 0;
    ListBounds _bounds;
    engine::Subscription _dataChanged;
    // Set while the list view moves the panel itself: those clip moves are no scrolling.
    bool _movingPanel = false;
    ListMotion _motion;
};

} // namespace UI::TScrollView
