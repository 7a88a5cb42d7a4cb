#pragma once
#include "engine/loop/Event.h"
#include "startup/records/Globals.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

// Which crew the coin-collect screen lists: a network counts once its friends were
// consolidated with the social backend (or the debug login switch is on). The age
// restriction is left to the footer, which hides the way here. Every read evaluates
// again; a change raises the event. Main thread.
enum class CollectCoinsScreenState : int32_t { Offline = 0, Facebook = 1, GameCenter = 2, FacebookAndGamecenter = 3 };
BOOST_DESCRIBE_ENUM(CollectCoinsScreenState, Offline, Facebook, GameCenter, FacebookAndGamecenter)

class CollectCoinsScreenManager {
public:
    static CollectCoinsScreenManager& Instance();
    static bool isInitialized();

    static CollectCoinsScreenState Evaluate(Globals::LogInState login, int32_t consolidationFlags, bool debugLogin);

    CollectCoinsScreenState screenState();
    void SetScreenState(CollectCoinsScreenState state);
    void UpdateScreenState();

    engine::Event<CollectCoinsScreenState> OnCollectCoinsScreenStateChangedEvent;

private:
    CollectCoinsScreenState _screenState = CollectCoinsScreenState::Offline;
};
