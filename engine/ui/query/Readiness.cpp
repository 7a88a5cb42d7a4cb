/*
 * Keeps one shared account of what makes the interface busy. Locks and animations are entered by a
 * call that returns a handle, and the handle takes its own entry out when released or destroyed;
 * transitions are matched by name instead. Tween and scroll view counts are read from the
 * toolkit's state. IsReady and Describe weigh the same figures, so a change to one needs the same
 * change in the other.
 */
#include "engine/ui/query/Readiness.h"

#include "engine/loop/Debug.h"
#include "engine/ui/core/ToolkitState.h"

#include <utility>

namespace engine::ui {

namespace {

struct Lock {
    // Identifies the lock when it is released; holder names may repeat, so they can't.
    uint64_t id;
    std::string holder;
};

struct ReadinessState {
    std::vector<Lock> locks;
    std::vector<std::string> transitions;
    // Raised before use, so the first id is 1 and 0 is left to mean a handle that holds nothing.
    uint64_t nextId = 0;
    // Animations started since the last reset carry this generation.
    uint64_t generation = 1;
    // Includes the endless ones, so the difference between the two counts is what still has to
    // finish.
    int32_t animations = 0;
    int32_t endless = 0;
};

ReadinessState& State() {
    static ReadinessState state;
    return state;
}

} // namespace

// The source is left with 0, so its destructor doesn't lift the lock that has moved here.
Readiness::InputLock::InputLock(InputLock&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}

Readiness::InputLock& Readiness::InputLock::operator=(InputLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is lifted before the new one is taken over; without the self check,
        // assigning a handle to itself would lose its lock.
        Release();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void Readiness::InputLock::Release() {
    if (m_id == 0) return;
    auto& locks = State().locks;
    std::erase_if(locks, [&](const Lock& lock) { return lock.id == m_id; });
    m_id = 0;
}

Readiness::RunningAnimation::RunningAnimation(RunningAnimation&& other) noexcept
    : m_generation(std::exchange(other.m_generation, 0)), m_endless(other.m_endless) {}

Readiness::RunningAnimation& Readiness::RunningAnimation::operator=(RunningAnimation&& other) noexcept {
    if (this != &other) {
        End();
        m_generation = std::exchange(other.m_generation, 0);
        m_endless = other.m_endless;
    }
    return *this;
}

void Readiness::RunningAnimation::End() {
    if (m_generation == 0) return;
    ReadinessState& s = State();
    // A handle from before a reset no longer counts: one of generation 1 ending in generation 2
    // would otherwise push the cleared count to -1.
    if (m_generation == s.generation) {
        --s.animations;
        if (m_endless) --s.endless;
    }
    m_generation = 0;
}

Readiness::RunningAnimation Readiness::StartAnimation(bool endless) {
    ReadinessState& s = State();
    ++s.animations;
    if (endless) ++s.endless;
    return RunningAnimation(s.generation, endless);
}

int32_t Readiness::runningAnimations() {
    return State().animations;
}

int32_t Readiness::endlessAnimations() {
    return State().endless;
}

Readiness::InputLock Readiness::LockInput(std::string holder) {
    ReadinessState& s = State();
    const uint64_t id = ++s.nextId;
    s.locks.push_back({id, std::move(holder)});
    return InputLock(id);
}

bool Readiness::inputLocked() {
    return !State().locks.empty();
}

std::vector<std::string> Readiness::inputLockHolders() {
    std::vector<std::string> holders;
    for (const Lock& lock : State().locks)
        holders.push_back(lock.holder);
    return holders;
}

void Readiness::BeginTransition(std::string_view name) {
    State().transitions.emplace_back(name);
}

void Readiness::EndTransition(std::string_view name) {
    auto& transitions = State().transitions;
    // Searches from the newest, so of several open transitions with one name the last begun is
    // closed.
    for (auto it = transitions.rbegin(); it != transitions.rend(); ++it) {
        if (*it == name) {
            // A reverse iterator's base lies one element past it, hence the step. With A, B, A
            // open, ending A erases index 2 and leaves A, B.
            transitions.erase(std::next(it).base());
            return;
        }
    }
    Debug::LogError("[UI] transition '" + std::string(name) + "' ended without having begun");
}

std::vector<std::string> Readiness::transitions() {
    return State().transitions;
}

int32_t Readiness::runningTweens() {
    return detail::State().runningTweens;
}

int32_t Readiness::movingScrollViews() {
    return detail::State().movingScrollViews;
}

bool Readiness::IsReady() {
    const ReadinessState& s = State();
    // Equal counts mean that only endless animations run: 3 running with 3 endless is ready, 3
    // with 2 is not.
    return !inputLocked() && s.transitions.empty() && runningTweens() == 0 && movingScrollViews() == 0 &&
           s.animations == s.endless;
}

std::string Readiness::Describe() {
    std::string out;
    auto part = [&](const std::string& text) {
        if (!out.empty()) out += "; ";
        out += text;
    };
    const ReadinessState& s = State();
    if (!s.locks.empty()) {
        std::string text = "locked by";
        for (size_t i = 0; i < s.locks.size(); ++i)
            text += (i == 0 ? " " : ", ") + s.locks[i].holder;
        part(text);
    }
    if (!s.transitions.empty()) {
        std::string text = "transitions";
        for (size_t i = 0; i < s.transitions.size(); ++i)
            text += (i == 0 ? " " : ", ") + s.transitions[i];
        part(text);
    }
    if (int32_t n = runningTweens(); n > 0) part(std::to_string(n) + (n == 1 ? " tween" : " tweens"));
    if (int32_t n = movingScrollViews(); n > 0) part(std::to_string(n) + (n == 1 ? " scroll view" : " scroll views"));
    // Endless animations are left out, so they never show up as a reason for waiting.
    if (int32_t n = s.animations - s.endless; n > 0) part(std::to_string(n) + (n == 1 ? " animation" : " animations"));
    return out.empty() ? "ready" : out;
}

void Readiness::ResetForTests() {
    ReadinessState& s = State();
    s.locks.clear();
    s.transitions.clear();
    // Handles that outlive the reset become stale through the new generation. Lock ids keep
    // counting up instead, so an old lock handle can't match a lock taken later.
    ++s.generation;
    s.animations = 0;
    s.endless = 0;
}

} // namespace engine::ui
