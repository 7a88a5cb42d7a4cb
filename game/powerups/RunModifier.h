#pragma once
#include <cstdint>
#include <string>

// One power-up as the run controller, the track and the change events see it.
class IRunModifier {
public:
    virtual ~IRunModifier() = default;
    virtual bool isActive() const = 0;
    virtual bool IsAllowedInAlternateRoutes() const = 0;
    virtual std::string ToString() const = 0;
};

// The collection's own power-ups; AddModifierSafe tells them apart by identity.
enum class RunPowerup : int32_t {
    CoinMagnet,
    SuperSneakers,
    Hoverboard,
    DoubleScoreMultiplier,
    DoubleCoins,
    DoubleJump,
    PlusMultiplier,
};

struct CharacterModifierCollectionChangedEventArgs {
    enum class ChangeType : int32_t {
        Added = 0,
        Removed = 1,
        Paused = 2,
        Resumed = 3,
        Reset = 4,
        Stopped = 5,
        StoppedNoEnding = 6,
    };
    ChangeType changeType = ChangeType::Added;
    IRunModifier* modifier = nullptr;
};
