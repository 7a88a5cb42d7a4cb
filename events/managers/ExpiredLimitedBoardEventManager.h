#pragma once
#include <memory>

#include "events/managers/WeekdayEventManager.h"

// The returning limited board: while it is on, a player who does not own the
// expired board can have it again.
class ExpiredLimitedBoardEventManager : public WeekdayEventManager {
public:
    static std::unique_ptr<ExpiredLimitedBoardEventManager> Create(OvEventType eventType, int64_t eventID);

    bool IsEventActive() const override;
    // The board is named and not owned.
    bool ShouldEventBeAvailable() const;
    void GetPopupTitle(std::string& firstLine, std::string& secondLine) const override;
    void GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const override;
    void GetRibbonDescription(std::string& firstLine, std::string& secondLine, std::string& thirdLine) const override;

protected:
    Characters::CharacterId GetCharacterEventValue(bool& found) const override { return ReadCharacter(found); }
    Info::Boards::BoardId GetBoardEventValue(bool& found) const override { return ReadBoard(found); }

private:
    explicit ExpiredLimitedBoardEventManager(int64_t eventID)
        : WeekdayEventManager(OvEventType::ExpiredLimitedBoard, eventID) {}
};
