#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "events/records/OvEventType.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"

// The one interface every special-event manager answers: what the event is, whether
// it is active, the character or board it is about, and its popup and ribbon texts.
// The scheduler creates managers; everything else only asks. The collection sees
// the same object through the live-events slot.
class IEventManager : public ILiveEvents::IActiveEvent {
public:
    OvEventType GetEventType() const override = 0;
    virtual int64_t GetEventID() const = 0;
    virtual bool IsEventActive() const = 0;

    // The event's value read as T (a character, a board, or the list of integers of
    // the character-name event); `found` false and the zero value when it has none.
    template <typename T>
    T GetEventValue(bool& found) const {
        if constexpr (std::is_same_v<T, Characters::CharacterId>)
            return GetCharacterEventValue(found);
        else if constexpr (std::is_same_v<T, Info::Boards::BoardId>)
            return GetBoardEventValue(found);
        else {
            static_assert(std::is_same_v<T, std::vector<int32_t>>, "no event value of this type");
            return GetIntArrayEventValue(found);
        }
    }

    virtual void GetPopupTitle(std::string& firstLine, std::string& secondLine) const = 0;
    virtual void GetPopupDescription(std::string& firstTitle, std::string& secondTitle) const = 0;
    virtual void GetRibbonDescription(std::string& firstLine, std::string& secondLine,
                                      std::string& thirdLine) const = 0;
    // Persists what the manager keeps in memory; called before it is replaced.
    virtual void SaveProgress() = 0;

    std::optional<Characters::CharacterId> GetCharacterValue() const override {
        bool found = false;
        Characters::CharacterId value = GetCharacterEventValue(found);
        return found ? std::optional(value) : std::nullopt;
    }
    std::optional<Info::Boards::BoardId> GetBoardValue() const override {
        bool found = false;
        Info::Boards::BoardId value = GetBoardEventValue(found);
        return found ? std::optional(value) : std::nullopt;
    }
    // Only the character events have characters; asking any other for one would
    // log a wrong-type error.
    std::vector<Characters::CharacterId> GetCharacterList() const override {
        OvEventType type = GetEventType();
        if (type != OvEventType::ExpiredLimitedCharacter && type != OvEventType::CharacterDay) return {};
        std::optional<Characters::CharacterId> character = GetCharacterValue();
        return character ? std::vector{*character} : std::vector<Characters::CharacterId>{};
    }

protected:
    virtual Characters::CharacterId GetCharacterEventValue(bool& found) const = 0;
    virtual Info::Boards::BoardId GetBoardEventValue(bool& found) const = 0;
    virtual std::vector<int32_t> GetIntArrayEventValue(bool& found) const {
        found = false;
        return {};
    }
};
