#pragma once
#include <memory>

#include "events/managers/WeekdayEventManager.h"

// The special power board event: a board the player does not own may be tried for
// free while it is on. Buying the board ends the event for that player.
class SpecialPowerBoardEventManager : public WeekdayEventManager {
public:
    static std::unique_ptr<SpecialPowerBoardEventManager> Create(OvEventType eventType, int64_t eventID);

    bool IsEventActive() const override;
    void GetPopupTitle(std::string& firstLine, std::string& secondLine) const override;
    void GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const override;
    void GetRibbonDescription(std::string& firstLine, std::string& secondLine, std::string& thirdLine) const override;

private:
    explicit SpecialPowerBoardEventManager(int64_t eventID)
        : WeekdayEventManager(OvEventType::SpecialPowerBoard, eventID) {}
};
