#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/core/UiEvent.h"

// Stretches a scroll view between fixed areas above and below it: the clip region
// takes the root's design height less the fixed areas (and less the bands of a
// notched phone), the list goes back to its start, the touch area, the scroll bar
// and the table follow, and touch blockers above and below are added once. It
// arranges when it starts, on the first read of its clipping or position, and on
// the frame after `rearrange` is set.

class ScrollViewHeightResizer : public engine::Behaviour {
public:
    static constexpr const char* kTopBlocker = "TopScrollBlocker";
    static constexpr const char* kBottomBlocker = "BottomScrollBlocker";

    engine::Ref<engine::GameObject> _scrollBar;
    engine::Ref<engine::GameObject> _scrollCollider;
    engine::Ref<engine::ui::Panel> _scrollPanel;
    engine::Ref<engine::GameObject> _grid;
    float _staticObjectsHeight = 0.0f;
    float _centerOffset = 0.0f;
    float _topStaticObjectsHeight = 0.0f;
    bool _addTopCollider = false;
    bool _addBottomcollider = false;
    float _zDepth = 0.0f;
    bool rearrange = false;

    engine::ui::UiEvent<> onRearrangedScrollView;

    ScrollViewHeightResizer() = default;
    ScrollViewHeightResizer(const ScrollViewHeightResizer& other);

    float staticObjectsHeight() const { return _staticObjectsHeight; }
    void SetStaticObjectsHeight(float height) { _staticObjectsHeight = height; }
    float Height() const { return _staticObjectsHeight; }
    void SetHeight(float height) { _staticObjectsHeight = height; }
    float topStaticObjectsHeight() const { return _topStaticObjectsHeight; }
    // The panel's clip region and place, arranged first when not yet arranged.
    engine::Vector4 clipping();
    engine::Vector3 scrollPanelPosition();
    bool isCalculated() const { return _isCalculated; }

    void RearrangeWidgets();

    void Start() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(ScrollViewHeightResizer, _scrollBar, _scrollCollider, _scrollPanel, _grid);

private:
    void AddBlocker(const char* name, float centreY, float height);

    bool _isCalculated = false;
    engine::Ref<engine::ui::Table> _table;
};
