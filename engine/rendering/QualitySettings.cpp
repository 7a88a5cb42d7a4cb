/*
 * Keeps the level names and the selected index together in one static object, built on the first
 * call, which the setters change and the getters read.
 */
#include "engine/rendering/QualitySettings.h"

#include "engine/loop/Debug.h"

#include <utility>

namespace engine {

namespace {

struct QualityState {
    std::vector<std::string> names{"Good", "Demo Video Mode"};
    int32_t level = 0;
};

QualityState& State() {
    static QualityState state;
    return state;
}

} // namespace

const std::vector<std::string>& QualitySettings::names() {
    return State().names;
}

void QualitySettings::SetNames(std::vector<std::string> names) {
    State().names = std::move(names);
    State().level = 0;
}

int32_t QualitySettings::GetQualityLevel() {
    return State().level;
}

void QualitySettings::SetQualityLevel(int32_t index, bool /*applyExpensiveChanges*/) {
    // With the two default names, 0 and 1 pass while -1 and 2 are refused. After SetNames with an
    // empty list no index passes, and the level stays 0.
    if (index < 0 || static_cast<size_t>(index) >= State().names.size()) {
        Debug::LogError("[QualitySettings] No quality level " + std::to_string(index));
        return;
    }
    State().level = index;
}

void QualitySettings::ResetForTests() {
    State() = QualityState{};
}

} // namespace engine
