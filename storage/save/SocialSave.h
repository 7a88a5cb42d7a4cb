#pragma once
#include <string>
#include <utility>

#include "storage/save/DataManager.h"

// The saved status of each friend, by friend id, in the cloud record.
class SocialSave : public DataManager<SocialSave> {
public:
    static OrderedMap<std::string, Friend::Status>& friendStatus() { return cloud().friendStatus; }
    static void SetFriendStatus(OrderedMap<std::string, Friend::Status> value) {
        cloud().friendStatus = std::move(value);
    }
};
