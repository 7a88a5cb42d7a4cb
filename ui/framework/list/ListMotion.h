#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "ui/framework/list/ContainerPivot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The list view's glides: a spring of the panel to an entry or a cell (or the
// centring component's move when there is one), and two live cells swapping
// places. It reads the list through its host and keeps no state of its own; the
// list view owns it and forwards its calls. Main thread only.

namespace UI::TScrollView {

class ICenterOnChild;
class Recycler;

class ListMotion {
public:
    // What the glides read and borrow from the list view.
    class Host {
    public:
        virtual ~Host() = default;
        virtual engine::ui::Panel* motionPanel() = 0;
        virtual engine::ui::ScrollView* motionScrollView() = 0;
        virtual ICenterOnChild* motionCentering() const = 0;
        virtual engine::GameObject& motionObject() = 0;
        // The panel's space, where the cells sit.
        virtual engine::Transform& motionSpace() = 0;
        virtual bool motionVertical() const = 0;
        // The entry measured in a borrowed cell: its step along the list with the
        // padding; none when the adapter gives no cell.
        virtual std::optional<float> MeasureStep(int32_t index) = 0;
    };

    // The live cells and the next entries to add at each side.
    struct Live {
        const Recycler& cells;
        int32_t count;
        int32_t first;
        int32_t last;
    };

    explicit ListMotion(Host& host) : m_host(host) {}
    ListMotion(const ListMotion&) = delete;
    ListMotion& operator=(const ListMotion&) = delete;

    void SmoothScrollToIndex(int32_t dataIndex, ContainerPivot containerPivot, Live live,
                             std::function<void()> onFinished);
    void SmoothScrollToItem(engine::Transform* target, ContainerPivot containerPivot, std::function<void()> onFinished);
    // The cells are looked up when the routine first runs.
    static engine::Routine AnimateSwapPositions(const std::unique_ptr<Recycler>& cells, int32_t dataPosition1,
                                                int32_t dataPosition2, float time, std::function<void()> onComplete);

private:
    void ScrollToOffset(engine::Vector3 offset, std::function<void()> onFinished);

    Host& m_host;
};

} // namespace UI::TScrollView
