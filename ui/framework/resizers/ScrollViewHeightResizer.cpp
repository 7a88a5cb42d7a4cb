/*
 * Fits a scroll view to the height the interface's root leaves free, in one pass that Start,
 * Update and the two getters share. RearrangeWidgets takes the height and centre of the visible
 * band from the root, then writes them to the panel, list, touch area and scroll bar, each skipped
 * when its reference is empty. _isCalculated records the first complete pass: until it is set, a
 * getter runs the pass itself, and only the pass that sets it adds the touch blockers. Every
 * complete pass ends by raising onRearrangedScrollView.
 */
#include "ui/framework/resizers/ScrollViewHeightResizer.h"

#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "foundation/extensions/NumberExtensions.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/controller/UIScreenController.h"

using Tessal::Common::Extensions::NumberExtensions;
using Utilities::SafeArea;

// Leaves out _isCalculated, rearrange and _table, which begin at their defaults: a copy has to run
// its own first pass, and its Start looks up its own table.
ScrollViewHeightResizer::ScrollViewHeightResizer(const ScrollViewHeightResizer& other)
    : Behaviour(other), _scrollBar(other._scrollBar), _scrollCollider(other._scrollCollider),
      _scrollPanel(other._scrollPanel), _grid(other._grid), _staticObjectsHeight(other._staticObjectsHeight),
      _centerOffset(other._centerOffset), _topStaticObjectsHeight(other._topStaticObjectsHeight),
      _addTopCollider(other._addTopCollider), _addBottomcollider(other._addBottomcollider), _zDepth(other._zDepth),
      onRearrangedScrollView(other.onRearrangedScrollView) {}

ENGINE_REMAP_REFERENCES(ScrollViewHeightResizer, engine::Behaviour)

void ScrollViewHeightResizer::Start() {
    // A request made before Start is dropped because the pass below serves it.
    rearrange = false;
    // The table has to be found before the pass at the end of Start, which repositions it.
    if (engine::GameObject* grid = _grid.get())
        _table = engine::Ref<engine::ui::Table>(grid->GetComponent<engine::ui::Table>());
    // An empty reference is only logged; the pass still arranges the parts that are set.
    if (!_scrollBar) SDebug::LogError("ScrollBar not set in ScrollViewHeightResizer", this);
    if (!_scrollCollider) SDebug::LogError("ScrollCollider not set in ScrollViewHeightResizer", this);
    if (!_scrollPanel) SDebug::LogError("ScrollPanel not set in ScrollViewHeightResizer", this);
    if (!_grid) SDebug::LogError("Grid not set in ScrollViewHeightResizer", this);
    RearrangeWidgets();
}

void ScrollViewHeightResizer::Update() {
    if (!rearrange) return;
    RearrangeWidgets();
    // Cleared after the pass, so a listener of onRearrangedScrollView that sets it again does not
    // start a pass on every frame.
    rearrange = false;
}

engine::Vector4 ScrollViewHeightResizer::clipping() {
    // A read may come before Start. That pass runs without the table, which Start has yet to find,
    // and Start then arranges again without adding the blockers twice.
    if (!_isCalculated) RearrangeWidgets();
    const engine::ui::Panel* panel = _scrollPanel.get();
    return panel ? panel->finalClipRegion() : engine::Vector4{0, 0, 0, 0};
}

engine::Vector3 ScrollViewHeightResizer::scrollPanelPosition() {
    if (!_isCalculated) RearrangeWidgets();
    const engine::ui::Panel* panel = _scrollPanel.get();
    return panel ? panel->transform()->localPosition() : engine::Vector3::zero();
}

// With a root height of 568, fixed areas of 100, a centre offset of 10 and no safe-area bands, the
// visible height is 468 and its centre 10 + 284 = 294, so the band runs from 60 to 528.
void ScrollViewHeightResizer::RearrangeWidgets() {
    // The interface's own root; without a screen controller, the one the list is under.
    const UIScreenController* controller = UIScreenController::Instance();
    const engine::ui::Root* root = controller ? controller->root.get() : nullptr;
    if (!root) root = engine::ui::Root::Find(transform());
    if (!root) root = engine::ui::Root::first();
    // Returning here leaves _isCalculated false and raises no event, so the next read of a getter
    // tries again and the blockers are still to be added.
    if (!root) {
        SDebug::LogError("[ScrollViewHeightResizer] no UI root to measure against", this);
        return;
    }
    const int32_t rootHeight = root->manualHeight();
    const float h = static_cast<float>(rootHeight);
    const bool restricted = SafeArea::IsRestricted();
    float visible = h - _staticObjectsHeight;
    if (restricted) visible -= static_cast<float>(SafeArea::OFFSET_BOTTOM() + SafeArea::OFFSET_TOP());
    // The half is an integer division: a root height of 569 also gives 284.
    const float centreY = _centerOffset + static_cast<float>(rootHeight / 2);

    if (engine::ui::Panel* panel = _scrollPanel.get()) {
        const engine::Vector4 base = panel->baseClipRegion();
        // Only the vertical centre and the height change; x and z keep the horizontal clipping set
        // on the panel.
        panel->SetBaseClipRegion({base.x, centreY, base.z, visible});
        engine::Transform* t = panel->transform();
        engine::Vector3 p = t->localPosition();
        // The position is the negative of the clip offset, so the two cancel out and the clip
        // window stays centred on centreY.
        p.y = -panel->clipOffset().y;
        t->SetLocalPosition(p);
    }
    if (engine::GameObject* grid = _grid.get()) {
        engine::Vector3 p = grid->transform()->localPosition();
        p.y = 0.0f;
        grid->transform()->SetLocalPosition(p);
    }
    if (engine::GameObject* collider = _scrollCollider.get()) {
        engine::Transform* t = collider->transform();
        engine::Vector3 p = t->localPosition();
        p.y = centreY;
        t->SetLocalPosition(p);
        engine::Vector3 s = t->localScale();
        // The object's scale serves as its height here, and the blockers below read it back as
        // such.
        s.y = h - _staticObjectsHeight;
        t->SetLocalScale(s);
    }
    if (engine::GameObject* barObject = _scrollBar.get()) {
        if (auto* bar = barObject->GetComponent<engine::ui::ScrollBar>()) {
            // The bar's widgets take whole units, while the clip region keeps the fraction.
            const int32_t height = NumberExtensions::RoundToInt(visible);
            if (engine::ui::Widget* back = bar->backgroundWidget.get()) back->SetHeight(height);
            if (engine::ui::Widget* fore = bar->foregroundWidget.get()) fore->SetHeight(height);
        }
        engine::Transform* t = barObject->transform();
        engine::Vector3 p = t->localPosition();
        // The bar is placed by its top: a root height of 568 with 40 of fixed area above gives
        // 528, less the top band on a restricted device.
        p.y = h - _topStaticObjectsHeight - (restricted ? static_cast<float>(SafeArea::OFFSET_TOP()) : 0.0f);
        t->SetLocalPosition(p);
    }
    if (engine::ui::Table* table = _table.get()) table->Reposition();
    // Needs the touch area already placed above, since the blockers are measured from its edges.
    // Later passes leave the blockers as they were first made.
    if (!_isCalculated) {
        if (const engine::GameObject* collider = _scrollCollider.get()) {
            const engine::Transform* c = collider->transform();
            const float screenHeight = static_cast<float>(engine::Screen::height());
            if (_addTopCollider) {
                // With a screen height of 568 and a touch area at 294 scaled to 468, the upper
                // edge is 528, so the blocker is 40 high and centred at 548. The lower one is 60
                // high and centred at 30.
                const float top = screenHeight - (c->localPosition().y + c->localScale().y / 2);
                AddBlocker(kTopBlocker, screenHeight - top / 2, top);
            }
            if (_addBottomcollider) {
                const float bottom = c->localPosition().y - c->localScale().y / 2;
                AddBlocker(kBottomBlocker, bottom / 2, bottom);
            }
        }
    }
    // Set before the event, so that a listener reading clipping() or scrollPanelPosition() gets
    // the values and does not enter this method again.
    _isCalculated = true;
    onRearrangedScrollView.Invoke();
}

// The collider is a box of size 1 by 1, so the object's scale alone gives the blocker its width
// and height. _zDepth moves the box in depth without moving the object.
void ScrollViewHeightResizer::AddBlocker(const char* name, float centreY, float height) {
    engine::GameObject* blocker = engine::GameObject::Create(name);
    blocker->SetLayer(gameObject()->layer());
    engine::Transform* t = blocker->transform();
    t->SetParent(transform(), false);
    t->SetLocalPosition({0.0f, centreY, transform()->localPosition().z});
    t->SetLocalScale({static_cast<float>(engine::Screen::width()), height, 1.0f});
    auto* box = blocker->AddComponent<engine::ui::BoxCollider>();
    box->center = {0.0f, 0.0f, _zDepth};
    box->size = {1.0f, 1.0f, 0.0f};
}
