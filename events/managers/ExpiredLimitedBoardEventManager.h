#pragma once
#include <memory>

#include "events/managers/ExpiredLimitedItemEventManager.h"

// The returning limited board: while it is on, a player who does not own the
// expired board can have it again.
class ExpiredLimitedBoardEventManager final : public ExpiredLimitedItemEventManager {
public:
    static std::unique_ptr<ExpiredLimitedBoardEventManager> Create(OvEventType eventType, int64_t eventID);

protected:
    bool IsItemOwned(bool& found) const override;
    std::string ItemNameKey(bool& found) const override;

private:
    explicit ExpiredLimitedBoardEventManager(int64_t eventID);
};
