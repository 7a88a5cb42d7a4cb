#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/records/OvEventType.h"
#include "progression/records/Characters.h"

// The saved progress of the character-name event, kept in the cloud record and
// changed in place by the event.
struct CharacterNameEventData {
    Characters::CharacterId currentCharacter = Characters::CharacterId::slick;
    int32_t collectedLetterIndex = -1;
    int32_t skippedCharacters = 0;
    bool wasLastCharacterCompleted = false;
    int32_t completedCharacters = 0;
    std::vector<Characters::CharacterId> charactersList;
    std::optional<std::vector<std::string>> categoryWordsList = std::vector<std::string>{}; // may be absent
    int64_t eventID = 0;
    OvEventCategory eventCategory = OvEventCategory::Cat1;
};
BOOST_DESCRIBE_STRUCT(CharacterNameEventData, (),
                      (currentCharacter, collectedLetterIndex, skippedCharacters, wasLastCharacterCompleted,
                       completedCharacters, charactersList, categoryWordsList, eventID, eventCategory))
