#pragma once
#include "engine/rendering/Texture2D.h"
#include "foundation/utilities/time/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>

// A player's profile on the social network: friends and the tournament's players point at one
// and its cells and ghosts read the name and picture.
struct FacebookProfile {
    std::string id;
    std::string name; // first name
    std::string fullName;
    std::shared_ptr<engine::Texture2D> image; // none until the picture is loaded
    DateTime refreshedTime;
};

struct GameCenterProfile {
    std::string id;
    std::string alias;
    std::string displayName;
    std::shared_ptr<engine::Texture2D> image;
    DateTime refreshedTime;
};

// A profile kept for display without a login.
struct OfflineProfile {
    enum class ProfileOrigin : int32_t { Facebook = 0, GameCenter = 1 };
    std::string name;
    ProfileOrigin origin = ProfileOrigin::Facebook;
};
