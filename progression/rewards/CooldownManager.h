#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/Event.h"
#include "progression/records/Cooldowns.h"

// How often the rewarded videos that pay coins, a hoverboard, a score booster or
// a headstart may be watched: per reward kind a number of charges per period,
// the period starting with its first charge. The use is kept in the cloud record
// of the active save game, looked up at every call, so an account switch or a
// reload never leaves the manager on a replaced record; the online setting
// "video_reward_cooldowns" ("id:charges:seconds, ...") overrides the limits; it is
// applied again after every download and to the cooldowns of every save game that
// becomes active before they are first read.
// Nothing here saves. Main thread only.
class CooldownManager {
public:
    static constexpr const char* OS_KEY = "video_reward_cooldowns";
    static constexpr char OS_ENTRY_SEPARATOR = ',';
    static constexpr char OS_COMPONENT_SEPARATOR = ':';
    static constexpr int32_t INFINITE_CHARGES_VALUE = -1;

    // Created on first use; applies the setting at once.
    static CooldownManager& instance();

    // False for an id that is neither active nor built in.
    static bool HasCharge(std::string_view id);
    // Starts a new period first when the current one is over.
    static bool HasCharge(Cooldown& cd);
    // Uses one charge when one is left; the first charge of a period starts it.
    static void Consume(std::string_view id);
    // Without the period test; 0 after an error line for an unknown id.
    static int32_t GetChargesUsed(std::string_view id);
    // "id:charges:seconds" (later pieces ignored); none, after an error line, for
    // fewer pieces or a count that is not a decimal number.
    static std::shared_ptr<Cooldown> Parse(std::string_view data);

    // Applies the setting to the active save game's cooldowns; an entry that does
    // not parse ends the parsing there, the entries before it applied.
    void LoadAndParseFromOnlineSettings();

    // Forgets the instance, as at process start (tests).
    static void ResetForTests();

    CooldownManager();
    CooldownManager(const CooldownManager&) = delete;
    CooldownManager& operator=(const CooldownManager&) = delete;

private:
    // The cooldowns of the active save game, with the setting applied.
    Cooldowns& Current();
    static const std::shared_ptr<Cooldowns>& SavedCooldowns();
    static void Apply(Cooldowns& cooldowns);

    // The record the setting was last applied to.
    std::weak_ptr<Cooldowns> m_applied;
    Connection m_onDownloaded;
};
