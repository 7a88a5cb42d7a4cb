#pragma once
// The save benchmarks' lived-in record: a player who owns and has seen every
// character, with three outfits each, and every board, the first ones with themes.
#include "storage/save/facades/DataManagerRecords.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>

// Calls f with every enumerator of E, in the order of its declaration.
template <class E, class F>
void ForEachMember(F&& f) {
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) { f(d.value); });
}

inline void OwnEveryCharacterAndBoard(Data::Save::Internal::CloudData& cloud) {
    cloud.unlockedCharacters.clear();
    ForEachMember<Characters::CharacterId>([&](Characters::CharacterId id) {
        cloud.unlockedCharacters.push_back(id);
        cloud.collectedCharacterTokens[id] = 12;
        cloud.selectedOutfits[id] = 1;
        cloud.unlockedOutfits[id] = {0, 1, 2};
        cloud.hasCharacterBeenSeen[id] = true;
    });
    int32_t theme = 1;
    ForEachMember<Info::Boards::BoardId>([&](Info::Boards::BoardId id) {
        cloud.unlockedBoards.push_back(id);
        cloud.hasBoardBeenSeen[id] = true;
        if (theme <= 48) {
            cloud.boardThemeData[id][static_cast<HoverboardThemes::ThemeIdentifier>(theme++)] = {true, false, true};
            cloud.boardThemeData[id][static_cast<HoverboardThemes::ThemeIdentifier>(theme++)] = {true, true, true};
        }
    });
}
