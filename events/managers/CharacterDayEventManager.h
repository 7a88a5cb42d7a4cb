#pragma once
#include <memory>

#include "events/managers/WeekdayEventManager.h"

// The character day: one featured character, whose runs get the day's bonus. The
// social-network reward character counts only for players who own it where the
// network's incentives are closed to them.
class CharacterDayEventManager : public WeekdayEventManager {
public:
    static std::unique_ptr<CharacterDayEventManager> Create(OvEventType eventType, int64_t eventID);

    bool IsEventActive() const override;
    void GetPopupTitle(std::string& firstLine, std::string& secondLine) const override;
    void GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const override;
    void GetRibbonDescription(std::string& firstLine, std::string& secondLine, std::string& thirdLine) const override;

private:
    explicit CharacterDayEventManager(int64_t eventID) : WeekdayEventManager(OvEventType::CharacterDay, eventID) {}
};
