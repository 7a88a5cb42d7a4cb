/*
 * Selects an item in a screen's strip by injected touches, doing one small action per Step call.
 * Step walks to the screen, taps cells until the item counts as selected or a limit is hit, and
 * then returns to the front screen. A tap spans two calls, touch down in one and release in the
 * next, followed by a settling pause. The result of Step tells the caller whether the choice made
 * use of this frame.
 */
#include "app/HeadlessStripChoice.h"

#include "app/HeadlessTaps.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <cmath>
#include <cstdio>

namespace {

// Frames the strip is given to settle after the screen opens and after each tap.
constexpr int32_t kSettleFrames = 90;
// Ends the search when tapping never gets the item selected.
constexpr int32_t kMaxTaps = 60;
// Presses to reach the screen or to leave it, waiting for each control to take taps.
constexpr int32_t kMaxMoves = 4 * kSettleFrames;

} // namespace

void HeadlessStripChoice::Begin(Strip strip) {
    m_strip = std::move(strip);
    // An empty item name means there is nothing to choose, and Step then returns false at once.
    m_active = !m_strip.item.empty();
    m_pressed.reset();
    m_wait = 0;
    m_taps = 0;
    m_moves = 0;
    m_leaving = false;
}

// Reports the outcome but does not end the work: Step goes on until the front screen is back. The
// move count restarts so that the way back has its full allowance.
void HeadlessStripChoice::Finish(const std::string& outcome) {
    std::printf("runner: %s %s %s\n", m_strip.kind, m_strip.item.c_str(), outcome.c_str());
    m_leaving = true;
    m_moves = 0;
}

// Sends only the touch down; the stored point makes the next Step release it. On false nothing was
// sent, and Step simply tries again in a later call.
bool HeadlessStripChoice::Press(std::string_view name) {
    if (!engine::ui::Readiness::IsReady()) return false;
    const std::optional<engine::Vector2> at = HeadlessTaps::ReachableNamed(name);
    if (!at) return false;
    HeadlessTaps::Touch(engine::TouchPhase::Began, *at);
    m_pressed = at;
    return true;
}

bool HeadlessStripChoice::Step() {
    using HeadlessTaps::Touch;
    UIScreenController* screens = UIScreenController::Instance();
    if (!m_active || !screens) return false;
    const std::string where = std::string(m_strip.kind) + " screen";
    // The release comes before every other check, at the point of the touch down, so no touch is
    // left hanging when the screen has changed meanwhile.
    if (m_pressed) {
        Touch(engine::TouchPhase::Ended, *m_pressed);
        m_pressed.reset();
        m_wait = kSettleFrames;
        return true;
    }
    if (m_wait > 0) {
        --m_wait;
        return true;
    }
    const std::string top = screens->GetTopScreenName();
    // Settling frames return earlier and do not count as moves. With a limit of 360, the 361st
    // attempt gives up.
    if (m_leaving) {
        // Back by the footer's menu button; a way back that does not come is left.
        if (top == UIScreens::FRONT_SCREEN || ++m_moves > kMaxMoves) {
            m_active = false;
            return false;
        }
        Press("MenuButton");
        return true;
    }
    if (top != m_strip.screen) {
        // Under a popup the choice stays active and uses up no move, so it resumes when Step is
        // called after the popup has closed.
        if (screens->isShowingPopup()) return false;
        // The me button leads to the character or board screen seen last; the
        // footer there to the other.
        if (++m_moves > kMaxMoves) {
            Finish("could not be reached");
            return true;
        }
        Press(top == UIScreens::FRONT_SCREEN ? std::string_view("MeButton") : std::string_view(m_strip.footerButton));
        return true;
    }
    // Tested before the tap limit, so a selection made by the 60th tap still counts.
    if (m_strip.selected()) {
        Finish("selected on the " + where);
        return true;
    }
    if (m_taps >= kMaxTaps) {
        Finish("could not be selected (not on offer or not owned)");
        return true;
    }
    engine::GameObject* target = m_strip.findCell();
    if (!target) {
        Finish("is not on the " + where);
        return true;
    }
    // Ownership is judged only once the cell is centred; until then the taps go on bringing it
    // there.
    if (m_strip.centred(*target) && !m_strip.owned()) {
        Finish("is not owned");
        return true;
    }
    // If the wanted cell cannot be tapped itself, the tappable sibling nearest to it across the
    // screen is taken. For a cell at x 900 and siblings tappable at 100, 300 and 500, the
    // distances are 800, 600 and 400, so 500 is tapped. The next round looks at the strip afresh.
    std::optional<engine::Vector2> tap = HeadlessTaps::TappableAt(*target);
    if (!tap) {
        if (engine::Transform* strip = target->transform()->parent()) {
            const engine::Vector2 want = engine::ui::Query::ScreenCenter(*target);
            float best = 0;
            for (int32_t i = 0; i < strip->childCount(); ++i) {
                const std::optional<engine::Vector2> at = HeadlessTaps::TappableAt(*strip->GetChild(i)->gameObject());
                if (!at) continue;
                const float distance = std::fabs(at->x - want.x);
                // The first tappable sibling is taken whatever its distance, and on a tie the
                // earlier child stays.
                if (!tap || distance < best) {
                    tap = at;
                    best = distance;
                }
            }
        }
    }
    if (!tap) {
        Finish("is out of reach on the " + where);
        return true;
    }
    Touch(engine::TouchPhase::Began, *tap);
    m_pressed = tap;
    ++m_taps;
    return true;
}
