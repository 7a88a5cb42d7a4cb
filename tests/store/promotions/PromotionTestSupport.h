#pragma once
#include <memory>
#include <string>

#include "store/InAppFlowTestSupport.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "support/TimeTestSupport.h"

namespace promotions {

using namespace VARNOK::Orvane::Promotion;
using UI::Screens::PromotionManager;

// The purchase flow's fixture in the central European zone, with promotion assets
// written into the test's resource folder.
class PromotionTest : public storeflow::InAppFlowTest {
protected:
    void SetUp() override {
        storeflow::InAppFlowTest::SetUp();
        RegisterPromotionTypes();
        PromotionManager::ResetForTests();
    }
    void TearDown() override {
        connections.clear();
        PromotionManager::ResetForTests();
        storeflow::InAppFlowTest::TearDown();
    }
    // Writes "Promotions/<name>.json" of the given type with the given members.
    void Asset(const std::string& name, const std::string& type, const std::string& members,
               const std::string& folder = "Promotions") {
        resources.Write(folder + "/" + name + ".json",
                        "{\"type\": \"" + type + "\"" + (members.empty() ? "" : ", " + members) + "}");
    }
    template <class T>
    std::shared_ptr<T> Load(const std::string& name, const std::string& folder = "Promotions") {
        return std::dynamic_pointer_cast<T>(engine::Resources::LoadAsset(folder + "/" + name));
    }
    static std::string Date(int day, int month, int year) {
        return "{\"Day\": " + std::to_string(day) + ", \"Month\": " + std::to_string(month) +
               ", \"Year\": " + std::to_string(year) + "}";
    }
    // Members of an enabled calendar promotion from one day to another, its dates
    // under the names of the multi-board and character-board assets unless told.
    static std::string Window(const std::string& start, const std::string& expire, int priority = 0,
                              const std::string& startKey = "_serializedStartDate",
                              const std::string& expireKey = "_serializedExpireDate") {
        return "\"_isEnabled\": true, \"_priority\": " + std::to_string(priority) + ", \"" + startKey + "\": " + start +
               ", \"" + expireKey + "\": " + expire;
    }
    void Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        SetLocalNow(DateTime(year, month, day, hour, minute, second));
    }

    ScopedTimeZone zone{kBerlinRule};
    engine::ScopedLogCapture errors;
};

} // namespace promotions
