/*
 * Turns a request to reach a cell or an entry into an offset in the panel's space and springs the
 * panel by its opposite. SmoothScrollToIndex hands a live entry to SmoothScrollToItem and
 * otherwise sums measured steps; both end in ScrollToOffset unless a centring component takes the
 * move. The swap is a separate routine that moves two cells and leaves the panel alone.
 */
#include "ui/framework/list/ListMotion.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/list/ContainerPivot.h"
#include "ui/framework/list/ICenterOnChild.h"
#include "ui/framework/list/Recycler.h"

#include <array>
#include <cmath>
#include <numbers>

namespace UI::TScrollView {

namespace {
constexpr float kScrollStrength = 8.0f;
}

// The offset says how far the goal lies from where it should be, so the panel moves by its
// negative. An axis the scroll view can't move on is zeroed; without a scroll view both are, and
// the target is the present position.
void ListMotion::ScrollToOffset(engine::Vector3 offset, std::function<void()> onFinished) {
    const engine::ui::ScrollView* scroll = m_host.motionScrollView();
    const bool horizontal = scroll && scroll->canMoveHorizontally();
    const bool verticalMove = scroll && scroll->canMoveVertically();
    const engine::Vector3 target = m_host.motionSpace().localPosition() -
                                   engine::Vector3{horizontal ? offset.x : 0.0f, verticalMove ? offset.y : 0.0f, 0.0f};
    engine::ui::SpringPanel* spring = engine::ui::SpringPanel::Begin(m_host.motionObject(), target, kScrollStrength);
    if (onFinished) spring->onFinished = std::move(onFinished);
}

void ListMotion::SmoothScrollToItem(engine::Transform* target, ContainerPivot containerPivot,
                                    std::function<void()> onFinished) {
    if (!target) return;
    // A centring component makes the whole move itself, so no spring is started here.
    if (ICenterOnChild* center = m_host.motionCentering()) {
        center->CenterOn(target);
        return;
    }
    engine::ui::Panel* panel = m_host.motionPanel();
    if (!panel) return;
    const bool vertical = m_host.motionVertical();
    const std::array<engine::Vector3, 4> corners = panel->worldCorners(); // BL, TL, TR, BR
    engine::Vector3 reference;
    // The point of the view that the target must meet. For a vertical list Top and Bottom are the
    // middles of the upper and lower edges, for a horizontal one those of the left and right
    // edges; otherwise it is the view's centre, halfway along a diagonal.
    switch (containerPivot) {
    case ContainerPivot::Top:
        reference = vertical ? (corners[1] + corners[2]) * 0.5f : (corners[0] + corners[1]) * 0.5f;
        break;
    case ContainerPivot::Bottom:
        reference = vertical ? (corners[0] + corners[3]) * 0.5f : (corners[2] + corners[3]) * 0.5f;
        break;
    default:
        reference = (corners[0] + corners[2]) * 0.5f;
        break;
    }
    const engine::Transform& space = m_host.motionSpace();
    engine::Vector3 offset =
        engine::ui::WorldToLocal(space, target->position()) - engine::ui::WorldToLocal(space, reference);
    // Shifts the goal from the target's middle to its edge. With the view's top at 300 and a
    // target 80 high at y 100, Top gives 100 - 300 + 40 = -160; the panel rises 160 and the
    // target's upper edge goes from 140 to 300.
    if (containerPivot == ContainerPivot::Top || containerPivot == ContainerPivot::Bottom) {
        if (const auto* widget = target->gameObject()->GetComponent<engine::ui::Widget>()) {
            const float sign = containerPivot == ContainerPivot::Top ? 1.0f : -1.0f;
            if (vertical)
                offset.y += sign * static_cast<float>(widget->height()) / 2;
            else
                offset.x -= sign * static_cast<float>(widget->width()) / 2;
        }
    }
    ScrollToOffset(offset, std::move(onFinished));
}

void ListMotion::SmoothScrollToIndex(int32_t dataIndex, ContainerPivot containerPivot, Live live,
                                     std::function<void()> onFinished) {
    for (const std::shared_ptr<Container>& cell : live.cells.activeContainers)
        if (cell->positionIndex == dataIndex) {
            SmoothScrollToItem(cell->modelTransform(), containerPivot, std::move(onFinished));
            return;
        }
    // The entry isn't live here, and live.first is the entry just before the live ones, so a
    // larger index lies past the end. With entries 3 to 7 live and 10 wanted, the steps of 8, 9
    // and 10 are summed.
    const bool towardEnd = live.first < dataIndex;
    float distance = 0.0f;
    // Each entry on the way is measured in a borrowed cell.
    auto measure = [&](int32_t k) {
        // An index outside the list adds nothing and the walk goes on; an entry without a cell
        // ends it, and the glide covers the distance summed so far.
        if (k < 0 || k >= live.count) return true;
        const std::optional<float> step = m_host.MeasureStep(k);
        if (!step) return false;
        distance += *step;
        return true;
    };
    if (towardEnd) {
        for (int32_t k = live.last; k <= dataIndex; ++k)
            if (!measure(k)) break;
    } else {
        for (int32_t k = live.first; k >= dataIndex; --k)
            if (!measure(k)) break;
    }
    engine::Vector3 offset =
        m_host.motionVertical() ? engine::Vector3{0.0f, -distance, 0.0f} : engine::Vector3{distance, 0.0f, 0.0f};
    if (!towardEnd) offset = offset * -1.0f;
    ScrollToOffset(offset, std::move(onFinished));
}

// `cells` is a reference that is read when the routine first runs, so the owner's pointer must
// still exist then. After the lookup the two shared pointers keep the cells alive between frames.
engine::Routine ListMotion::AnimateSwapPositions(const std::unique_ptr<Recycler>& cells, int32_t dataPosition1,
                                                 int32_t dataPosition2, float time, std::function<void()> onComplete) {
    // Each place is looked up on its own: an entry swapped with itself is one cell in both.
    std::shared_ptr<Container> cell1, cell2;
    if (cells)
        for (const std::shared_ptr<Container>& cell : cells->activeContainers) {
            if (!cell1 && cell->positionIndex == dataPosition1) cell1 = cell;
            if (!cell2 && cell->positionIndex == dataPosition2) cell2 = cell;
        }
    engine::Transform* t1 = cell1 ? cell1->modelTransform() : nullptr;
    engine::Transform* t2 = cell2 ? cell2->modelTransform() : nullptr;
    if (!t1 || !t2) {
        if (onComplete) onComplete();
        co_return;
    }
    const engine::Vector3 p1 = t1->localPosition(), p2 = t2->localPosition();
    float elapsed = 0.0f;
    // The sine eases out: halfway through the time the cells have covered about 0.71 of the way. A
    // time of zero or less skips the loop, and with it the division, and goes straight to the
    // final places.
    while (elapsed < time) {
        elapsed += engine::Time::deltaTime();
        const float r = std::sin(elapsed * std::numbers::pi_v<float> / 2 / time);
        // The transform is asked for again each frame, since the cell's instance may be gone after
        // a yield.
        if (engine::Transform* a = cell1->modelTransform())
            a->SetLocalPosition(engine::Vector3::LerpUnclamped(p1, p2, r));
        if (engine::Transform* b = cell2->modelTransform())
            b->SetLocalPosition(engine::Vector3::LerpUnclamped(p2, p1, r));
        co_yield engine::WaitForEndOfFrame{};
    }
    // The last frame may overshoot `time`, leaving the sine slightly off 1, so the exact places
    // are set here.
    if (engine::Transform* a = cell1->modelTransform()) a->SetLocalPosition(p2);
    if (engine::Transform* b = cell2->modelTransform()) b->SetLocalPosition(p1);
    cell1->positionIndex = dataPosition2;
    cell2->positionIndex = dataPosition1;
    if (onComplete) onComplete();
}

} // namespace UI::TScrollView
