#pragma once
#include <memory>

#include "events/managers/ExpiredLimitedItemEventManager.h"

// The returning limited character: while it is on, a player who does not own the
// expired character can have it again.
class ExpiredLimitedCharacterEventManager final : public ExpiredLimitedItemEventManager {
public:
    static std::unique_ptr<ExpiredLimitedCharacterEventManager> Create(OvEventType eventType, int64_t eventID);

protected:
    bool IsItemOwned(bool& found) const override;
    std::string ItemNameKey(bool& found) const override;

private:
    explicit ExpiredLimitedCharacterEventManager(int64_t eventID);
};
