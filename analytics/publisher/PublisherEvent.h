#pragma once
#include "storage/json/tree/JsonDict.h"

#include <cstdint>
#include <string>
#include <utility>

// One event of the publisher's logging service: a name and its parameters in the
// order added (texts, integers, numbers or absent values; none for no parameters).
namespace Tessal::Analytics {

enum class EventType : int32_t {
    RunEnded = 0,
    StaticData = 1,
    DailyData = 2,
    VarnokUserId = 3,
    SingleValidPurchase = 4,
    MadeValidPurchase = 5,
    PlayerBirthdayEntered = 6,
    ABTestDailyReport = 7,
    ConsentGiven = 8,
    ConsentWithdrawn = 9,
    ConsentPrivacyPolicyOpened = 10,
};

class Event {
public:
    Event(std::string name, VARNOK::Components::Json::JsonDictPtr parameters)
        : _name(std::move(name)), _parameters(std::move(parameters)) {}

    const std::string& name() const { return _name; }
    const VARNOK::Components::Json::JsonDictPtr& parameters() const { return _parameters; }

private:
    std::string _name;
    VARNOK::Components::Json::JsonDictPtr _parameters;
};

} // namespace Tessal::Analytics
