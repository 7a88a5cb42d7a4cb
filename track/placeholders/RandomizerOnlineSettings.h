#pragma once
#include "foundation/random/pools/PrefabPool.h"
#include "track/placeholders/SelectionPlaceholderLifecycle.h"

#include "engine/scene/Subscription.h"
#include <cstdint>
#include <string_view>

// The lifecycle of billboards: whether a placeholder ever spawns is decided once per
// component, from the online setting of the share of billboards shown (read once for
// the process): it spawns when the setting is at least a draw from 0 to 99. The draw
// comes as its chunk is made, or, in a spare chunk made ahead, when the spare is first
// handed out: a seeded run draws the same either way.
class RandomizerOnlineSettings : public SelectionPlaceholderLifecycle,
                                 public VARNOK::Components::Utilities::ISpareReceiver {
public:
    static constexpr std::string_view ONLINE_SETTINGS_BILLBOARD_SPAWN_RATE_KEY = "billboard_ads_spawn_rate";
    static constexpr int32_t ONLINE_SETTINGS_BILLBOARD_SPAWN_RATE_DEFAULT_VALUE = 0;
    static constexpr std::string_view PLAYER_PREFS_HIDE_BILLBOARDS = "hide_billboards";

    static inline int32_t SpawnThreshold = -1;
    static constexpr bool ForceHideBillboards = false;

    void Initialize() override;
    void OnSpareFirstSpawned() override;

    // The setting as an integer; the default (logged) when it is not one.
    static int32_t ReadSpawnRate();

private:
    void DrawSpawnProbability();

    // Whether a draw waits for the first spare; a copy waits for none.
    struct Drawing {
        bool m_drawPending = false;
    };
    engine::FreshInCopies<Drawing> _drawing;
};
