/*
 * Gives access to the friend status map in the cloud record; the getter hands it out for in-place
 * changes.
 */
#include "storage/save/services/SocialSave.h"

#include "storage/save/facades/DataManagerRecords.h"

OrderedMap<std::string, Friend::Status>& SocialSave::friendStatus() {
    return editCloud().friendStatus;
}

void SocialSave::SetFriendStatus(OrderedMap<std::string, Friend::Status> value) {
    editCloud().friendStatus = std::move(value);
}
