#pragma once
#include <boost/describe/class.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/loop/Debug.h"
#include "foundation/SharedEvent.h"
#include "foundation/utilities/time/DateTime.h"
#include "social/records/ProfileRecords.h"

// One friend who plays the game, as the social backend knows them: its scores, the
// profile of each network it is a friend on, and the per-friend state the cloud
// record keeps by profile id. Main thread.
class Friend {
public:
    static constexpr int32_t RELATION_FACEBOOK_MASK = 1;
    static constexpr int32_t RELATION_GAMECENTER_MASK = 2;

    struct Status {
        // Minimum value: the poke clock was never started.
        DateTime lastPokeTime = DateTime::MinValue();
        int32_t gamesCashedIn = 0;
    };

    int32_t userid = 0;
    int32_t score = 0;
    int32_t meters = 0;
    int32_t games = 0;
    int32_t rank = 0;
    std::shared_ptr<GameCenterProfile> gcProfile;
    std::shared_ptr<FacebookProfile> fbProfile;
    std::shared_ptr<OfflineProfile> offlineProfile;
    // A copy of the saved status; the manager writes it back under `statusKey`
    // (a pointer into the save would dangle once a cloud load replaces the record).
    Status status;
    std::string statusKey;
    // Set by the manager: writes `status` back into the save.
    std::function<void(const Friend&)> saveStatus;
    // Cells subscribe from whichever thread builds them; raised on the main thread.
    SharedEvent<> updated;

    std::optional<std::string> name() const {
        if (fbProfile) return fbProfile->name;
        if (gcProfile) return gcProfile->alias;
        if (offlineProfile) return offlineProfile->name;
        engine::Debug::LogError("Friend not initialized");
        return std::nullopt;
    }
    // Only a friend shown without an online profile takes a name.
    void SetName(const std::string& value) {
        if (fbProfile || gcProfile) return;
        if (!offlineProfile) offlineProfile = std::make_shared<OfflineProfile>();
        offlineProfile->name = value;
    }
    std::shared_ptr<engine::Texture2D> image() const {
        if (fbProfile) return fbProfile->image;
        if (gcProfile) return gcProfile->image;
        return nullptr;
    }
    std::optional<std::string> id() const {
        if (fbProfile) return fbProfile->id;
        if (gcProfile) return gcProfile->id;
        return std::nullopt;
    }
    int32_t relation() const {
        return (fbProfile ? RELATION_FACEBOOK_MASK : 0) | (gcProfile ? RELATION_GAMECENTER_MASK : 0);
    }
    // A backend count that went down lowers what was cashed in, so the friend earns
    // again from the new count instead of never.
    int32_t gamesToCashIn() {
        if (games < status.gamesCashedIn) {
            status.gamesCashedIn = games;
            if (saveStatus) saveStatus(*this);
        }
        return std::max(0, games - status.gamesCashedIn);
    }
    bool shouldBePoked(DateTime utcNow) const { return IsPokeTime(status.lastPokeTime, utcNow); }
    // Due one whole day after the clock started; never when it never started.
    bool IsPokeTime(DateTime lastPokeTime, DateTime utcNow) const {
        if (status.lastPokeTime == DateTime::MinValue()) return false;
        return (utcNow - lastPokeTime).TotalDays() >= 1.0;
    }
    void InvokeUpdatedHandler() {
        if (updated.HasSubscribers()) updated.Invoke();
    }
};
BOOST_DESCRIBE_STRUCT(Friend::Status, (), (lastPokeTime, gamesCashedIn))
