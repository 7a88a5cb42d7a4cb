#include "engine/ui/query/Readiness.h"

#include "engine/loop/Debug.h"
#include "engine/ui/core/ToolkitState.h"

#include <utility>

namespace engine::ui {

namespace {

struct Lock {
    uint64_t id;
    std::string holder;
};

struct ReadinessState {
    std::vector<Lock> locks;
    std::vector<std::string> transitions;
    uint64_t nextId = 0;
};

ReadinessState& State() {
    static ReadinessState state;
    return state;
}

} // namespace

Readiness::InputLock::InputLock(InputLock&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}

Readiness::InputLock& Readiness::InputLock::operator=(InputLock&& other) noexcept {
    if (this != &other) {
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
    for (auto it = transitions.rbegin(); it != transitions.rend(); ++it) {
        if (*it == name) {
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
    return !inputLocked() && State().transitions.empty() && runningTweens() == 0 && movingScrollViews() == 0;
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
    return out.empty() ? "ready" : out;
}

void Readiness::ResetForTests() {
    ReadinessState& s = State();
    s.locks.clear();
    s.transitions.clear();
}

} // namespace engine::ui
