#pragma once
#include "tournament/Player.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ZurEra {
class IManager;
}

namespace ZurEra::UI {

class ZurEraPlayerCell;

// The state of the tournament screen and of the game-over tournament tab.
enum class ZurEraStates : int32_t { Normal = 0, Results = 1, Offline = 2, OfflineMaintenance = 3 };

enum class ZurEraCellType : int32_t {
    HEADER = 0,
    SPACE_CELL = 1,
    PLAYER = 2,
    EMPTY_CELL = 3,
    STATE_NORMAL = 4,
    STATE_RESULTS = 5,
    STATE_OFFLINE = 6,
    FACEBOOK_BUTTON = 7,
};

// One row of the standings: a rank group's header, a spacer, a player or the row of a
// rank nobody holds. Ranks here count from 1.
struct ZurEraCell {
    ZurEraCellType cellType = ZurEraCellType::SPACE_CELL;
    int32_t rank = -1;
    int32_t bestScore = -1;
    IPlayer* player = nullptr;
    bool useDarkColour = false;
    bool isLocalUser = false;
    bool noPadding = false;
    // Set while a player row's view is bound to this row: refreshes that view.
    std::function<void()> OnUpdateCell;
    ZurEraPlayerCell* zurEraPlayerCellScript = nullptr;

    void UpdateCell() const {
        if (OnUpdateCell) OnUpdateCell();
    }
};

// The standings as rows, grouped by medal rank.
class ZurEraListContent {
public:
    static constexpr int32_t NO_MEDAL_RANK_THRESHOLD = 4;
    using AddFacebookButton = std::function<void(bool& isFacebookButtonAdded)>;

    // Rebuilds `rows` for the state. The own record is filled in here (its score, or 0
    // for an unranked player) and must outlive the rows; addFacebookButtonAfterMe runs
    // right after the own row is placed.
    static void SetListContent(std::vector<ZurEraCell>& rows, ZurEraStates state, const IManager* manager, Player& own,
                               const AddFacebookButton& addFacebookButtonAfterMe);
    // The last own player row; -1 without one.
    static int32_t GetMyIndexInTheList(const std::vector<ZurEraCell>& rows);
};

} // namespace ZurEra::UI
