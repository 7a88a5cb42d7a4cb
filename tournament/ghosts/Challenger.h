#pragma once
#include "engine/rendering/Texture2D.h"

#include <cstdint>
#include <memory>

namespace ZurEra {

// One score the runner may beat in a run: a friend's best, or a tournament player's.
struct Challenger {
    enum class ChallengerTypes : int32_t { zurEraPlayer = 0, friend_ = 1, debugFriend = 2 };

    int32_t Score = 0;
    std::shared_ptr<engine::Texture2D> ProfilePicture;
    bool IsBothZurEraAndFacebookFriend = false;
    ChallengerTypes ChallengerType = ChallengerTypes::zurEraPlayer;
};

} // namespace ZurEra
