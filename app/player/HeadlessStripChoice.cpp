/*
 * Picks one item on a menu strip by simulated taps, one small action per frame. Step drives it
 * all: it releases the last press, then heads for the strip's screen, taps cells until the item
 * reports itself selected, and walks back to the front screen. Success and failure both go through
 * Finish, which only prints the result and switches to the way back, so Step keeps taking frames
 * after the outcome is known.
 */
#include "app/player/HeadlessStripChoice.h"

#include "app/player/HeadlessTaps.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kMaxTaps = 60;
// How long the player tries to reach the screen or to leave it, waiting for each
// control to take taps; a press that changed nothing is made again after half a second.
constexpr double kMoveGiveUpSeconds = 6;
constexpr double kRepressSeconds = 0.5;

} // namespace

void HeadlessStripChoice::Begin(Strip strip) {
    m_strip = std::move(strip);
    // An empty item leaves the choice inactive, so Step returns false at once. With an item set,
    // findCell, centred, owned and selected must all be callable, since Step calls them unchecked;
    // only current may be left empty.
    m_active = !m_strip.item.empty();
    m_pressed.reset();
    m_pressedOn.clear();
    m_sincePress.Reset();
    m_taps = 0;
    m_moving.Reset();
    m_leaving = false;
    m_begun = false;
    m_thenPressed = false;
    m_thenWait.Reset();
    m_notDone.clear();
}

void HeadlessStripChoice::Finish(const std::string& outcome, bool picked) {
    if (picked) {
        std::printf("runner: %s %s %s\n", m_strip.kind, m_strip.item.c_str(), outcome.c_str());
    } else {
        // What was not done, and what the session goes on with.
        m_notDone = std::string(m_strip.kind) + " " + m_strip.item + " " + outcome;
        const std::string kept = m_strip.current ? m_strip.current() : std::string();
        std::printf("runner: %s: --%s not done, the session goes on with the %s %s\n", m_notDone.c_str(), m_strip.kind,
                    m_strip.kind, kept.empty() ? "selected before" : kept.c_str());
    }
    m_leaving = true;
    // The same timer served the way in; without this reset a choice that timed out reaching the
    // screen would have no time left to go back.
    m_moving.Reset();
}

bool HeadlessStripChoice::Press(std::string_view name) {
    if (!engine::ui::Readiness::IsReady()) return false;
    const std::string top = UIScreenController::Instance()->GetTopScreenName();
    // The half-second pause applies only while the screen of the last press is still on top; once
    // another screen comes, the next control may be pressed at once.
    if (top == m_pressedOn && m_sincePress.Tick() < kRepressSeconds) return false;
    const std::optional<engine::Vector2> at = HeadlessTaps::ReachableNamed(name);
    if (!at) return false;
    HeadlessTaps::Press(m_pressed, *at);
    m_pressedOn = top;
    return true;
}

bool HeadlessStripChoice::Step() {
    UIScreenController* screens = UIScreenController::Instance();
    if (!m_active || !screens) return false;
    m_begun = true;
    const std::string where = std::string(m_strip.kind) + " screen";
    // A press lasts until the next Step, which spends its whole frame letting go, so two presses
    // never overlap.
    if (m_pressed) {
        HeadlessTaps::LetGo(m_pressed);
        m_sincePress.Reset();
        return true;
    }
    const std::string top = screens->GetTopScreenName();
    if (m_leaving) {
        // Back by the footer's menu button; a way back that does not come is left.
        if (top == UIScreens::FRONT_SCREEN || m_moving.Tick() > kMoveGiveUpSeconds) {
            m_active = false;
            return false;
        }
        Press("MenuButton");
        return true;
    }
    if (top != m_strip.screen) {
        // The frame is given up while a popup shows, and the time under it does not count towards
        // the six seconds.
        if (screens->isShowingPopup()) return false;
        // The me button leads to the character or board screen seen last; the
        // footer there to the other.
        if (m_moving.Tick() > kMoveGiveUpSeconds) {
            Finish("could not be reached");
            return true;
        }
        Press(top == UIScreens::FRONT_SCREEN ? std::string_view("MeButton") : std::string_view(m_strip.footerButton));
        return true;
    }
    // Each look at the strip once it has come to rest after the last tap.
    if (!engine::ui::Readiness::IsReady()) return true;
    // Checked before the tap limit, so the result of the last allowed tap still counts.
    if (m_strip.selected()) {
        const std::string& then = m_strip.thenPress;
        if (then.empty()) {
            Finish("selected on the " + where, true);
        } else if (m_thenPressed) {
            Finish("selected on the " + where + ", then " + then + " tapped", true);
        } else if (Press(then)) {
            m_thenPressed = true;
        } else if (m_thenWait.Tick() > kMoveGiveUpSeconds) {
            Finish("selected on the " + where + ", but " + then + " is out of reach", true);
        }
        return true;
    }
    if (m_taps >= kMaxTaps) {
        Finish("could not be selected (not on offer or not owned)");
        return true;
    }
    engine::GameObject* target = m_strip.findCell();
    if (!target) {
        Finish("is not on the " + where + " (no such id, or a limited one neither owned nor on offer now)");
        return true;
    }
    // A centred cell that is still not selected and not owned would gain nothing from further
    // taps, so the choice ends here.
    if (m_strip.centred(*target) && !m_strip.owned()) {
        Finish("is not owned (bought on the store or the " + where + " first)");
        return true;
    }
    std::optional<engine::Vector2> tap = HeadlessTaps::TappableAt(*target);
    if (!tap) {
        if (engine::Transform* strip = target->transform()->parent()) {
            const engine::Vector2 want = engine::ui::Query::ScreenCenter(*target);
            float best = 0;
            for (int32_t i = 0; i < strip->childCount(); ++i) {
                const std::optional<engine::Vector2> at = HeadlessTaps::TappableAt(*strip->GetChild(i)->gameObject());
                if (!at) continue;
                const float distance = std::fabs(at->x - want.x);
                // The first reachable cell is taken whatever its distance, as best starts at 0.
                // With the target at x 900 and reachable cells at 300 and 500, the distances are
                // 600 and 400, so the cell at 500 is tapped.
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
    HeadlessTaps::Press(m_pressed, *tap);
    m_pressedOn = top;
    ++m_taps;
    return true;
}
