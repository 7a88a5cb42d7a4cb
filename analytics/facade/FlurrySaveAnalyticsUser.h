#pragma once
#include "analytics/facade/Flurry.h"
#include "storage/save/hooks/SaveAnalyticsUser.h"

#include <string_view>

// The legacy user id that the save's migration hands over becomes the facade's
// device id and goes to the outside service as its hash. Installed in
// SaveAnalyticsUser at start-up.
class FlurrySaveAnalyticsUser final : public ISaveAnalyticsUser {
public:
    void SetFlurryUserId(std::string_view userId) override {
        Flurry::SetFlurryUserId(userId);
        Flurry::SetUserId();
    }
};
