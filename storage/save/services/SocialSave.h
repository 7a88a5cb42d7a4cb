#pragma once
#include <string>
#include <utility>

#include "storage/save/facades/DataManager.h"

// The saved status of each friend, by friend id, in the cloud record.
class SocialSave : public DataManager<SocialSave> {
public:
    static OrderedMap<std::string, Friend::Status>& friendStatus() { return editCloud().friendStatus; }
    static void SetFriendStatus(OrderedMap<std::string, Friend::Status> value) {
        editCloud().friendStatus = std::move(value);
    }
};
