#pragma once
#include <string>
#include <string_view>

#include "engine/resources/PlayerPrefs.h"
#include "foundation/HookSlot.h"

// Where the save hands over the outside analytics service's user id that an older
// version of the game kept. Installed by the analytics facade (analytics/facade/),
// which stores the id and passes it on to the service. Without it the id
// is kept in the facade's preference entry, where the facade finds it when it comes.
class ISaveAnalyticsUser {
public:
    virtual ~ISaveAnalyticsUser() = default;
    // Stores the id and hands it to the outside service.
    virtual void SetFlurryUserId(std::string_view userId) = 0;
};

class SaveAnalyticsUser : public HookSlot<ISaveAnalyticsUser> {
public:
    static constexpr const char* FLURRY_USER_ID_KEY = "FLURRY_USER_ID_KEY";

    static void SetFlurryUserId(std::string_view userId) {
        if (instance()) {
            instance()->SetFlurryUserId(userId);
            return;
        }
        engine::PlayerPrefs::SetString(FLURRY_USER_ID_KEY, userId);
        engine::PlayerPrefs::Save();
    }
};
