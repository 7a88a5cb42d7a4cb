/*
 * Keeps the active reward cooldowns and fills them on demand from a table of built-in ones. Get
 * searches the active entries first and promotes a built-in entry when none is found, while Add
 * changes an active entry in place or inserts a new one. Callers share the stored objects, so they
 * see later changes.
 */
#include "progression/records/Cooldowns.h"

#include "foundation/logging/SDebug.h"

namespace {

// 8 hours * 60 minutes * 60 seconds = 28800.
constexpr int32_t kEightHours = 28800;

std::shared_ptr<Cooldown> BuiltIn(const char* id, int32_t totalCharges, int32_t seconds) {
    auto cooldown = std::make_shared<Cooldown>();
    cooldown->id = id;
    cooldown->totalCharges = totalCharges;
    cooldown->seconds = seconds;
    return cooldown;
}

} // namespace

OrderedMap<std::string, std::shared_ptr<Cooldown>> Cooldowns::BuiltInCooldowns() {
    OrderedMap<std::string, std::shared_ptr<Cooldown>> defaults;
    for (auto cooldown : {BuiltIn(HOVERBOARD_ID, 2, kEightHours), BuiltIn(DOUBLE_COINS_VIDEO_ID, -1, 0),
                          BuiltIn(COINS_ID, 2, kEightHours), BuiltIn(SCORE_BOOSTER_ID, 2, kEightHours),
                          BuiltIn(HEADSTART_ID, 2, kEightHours)})
        defaults.emplace(cooldown->id, cooldown);
    return defaults;
}

void Cooldowns::Add(const std::shared_ptr<Cooldown>& cooldown) {
    if (!cooldown) return;
    auto found = activeCooldowns.find(cooldown->id);
    // An entry holding a null pointer counts as missing and is replaced below.
    if (found != activeCooldowns.end() && found->second) {
        found->second->totalCharges = cooldown->totalCharges;
        found->second->seconds = cooldown->seconds;
        return;
    }
    activeCooldowns.insert_or_assign(cooldown->id, cooldown);
}

std::shared_ptr<Cooldown> Cooldowns::Get(std::string_view id) {
    auto active = activeCooldowns.find(id);
    if (active != activeCooldowns.end() && active->second) return active->second;
    auto builtIn = _defaultCooldowns.find(id);
    if (builtIn != _defaultCooldowns.end()) {
        // Both maps now hold the same object, so a later Add for this id also changes the built-in
        // entry.
        activeCooldowns.insert_or_assign(std::string(id), builtIn->second);
        return builtIn->second;
    }
    SDebug::LogError("[Cooldown] Could not find: " + std::string(id));
    return nullptr;
}

std::string Cooldowns::AsString() const {
    std::string text;
    for (const auto& [id, cooldown] : activeCooldowns) {
        // Null entries are skipped before the separator is added, so they leave no stray comma.
        if (!cooldown) continue;
        if (!text.empty()) text += ", ";
        text += cooldown->id + ":" + std::to_string(cooldown->totalCharges) + ":" + std::to_string(cooldown->seconds);
    }
    return text;
}
