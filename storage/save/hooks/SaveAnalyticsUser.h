#pragma once
#include <string>
#include <string_view>

#include "engine/resources/PlayerPrefs.h"

// Where the save hands over the outside analytics service's user id that an older
// version of the game kept. The analytics facade sits above the save and installs
// itself here: it stores the id and passes it on to the service. Without it the id
// is kept in the facade's preference entry, where the facade finds it when it comes.
class SaveAnalyticsUser {
public:
    static constexpr const char* FLURRY_USER_ID_KEY = "FLURRY_USER_ID_KEY";

    class ISink {
    public:
        virtual ~ISink() = default;
        // Stores the id and hands it to the outside service.
        virtual void SetFlurryUserId(std::string_view userId) = 0;
    };

    static ISink* sink() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSink(ISink* sink) { Slot() = sink; }

    static void SetFlurryUserId(std::string_view userId) {
        if (sink()) {
            sink()->SetFlurryUserId(userId);
            return;
        }
        engine::PlayerPrefs::SetString(FLURRY_USER_ID_KEY, userId);
        engine::PlayerPrefs::Save();
    }

private:
    static ISink*& Slot() {
        static ISink* installed = nullptr;
        return installed;
    }
};
