#pragma once
#include <string>
#include <utility>

#include "foundation/random/containers/OrderedMap.h"
#include "social/records/Friend.h"
#include "storage/save/facades/DataManager.h"

// The saved status of each friend, by friend id, in the cloud record.
class SocialSave : public DataManager<SocialSave> {
public:
    static OrderedMap<std::string, Friend::Status>& friendStatus();
    static void SetFriendStatus(OrderedMap<std::string, Friend::Status> value);
};
