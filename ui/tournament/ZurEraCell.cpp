/*
 * Flattens the tournament's rank groups into one list of rows for a scrolling list. The tournament
 * counts ranks from 0 and the rows count from 1, so the builder adds 1 when it writes a row. The
 * own player is merged in by score, and the caller's callback runs straight after that row so it
 * can lay out what goes with it. Rows hold plain pointers to the players and to the own record, so
 * both must outlive them.
 */
#include "ui/tournament/ZurEraCell.h"

#include "social/SocialManager.h"
#include "tournament/IManager.h"

namespace ZurEra::UI {

namespace {

ZurEraCell Row(ZurEraCellType type, int32_t rank, int32_t bestScore = -1) {
    ZurEraCell cell;
    cell.cellType = type;
    cell.rank = rank;
    cell.bestScore = bestScore;
    return cell;
}

ZurEraCell PlayerRow(IPlayer* player, bool dark, int32_t rank, bool isLocalUser) {
    ZurEraCell cell = Row(ZurEraCellType::PLAYER, rank);
    cell.player = player;
    cell.useDarkColour = dark;
    cell.isLocalUser = isLocalUser;
    return cell;
}

} // namespace

void ZurEraListContent::SetListContent(std::vector<ZurEraCell>& rows, ZurEraStates state, const IManager* manager,
                                       Player& own, const AddFacebookButton& addFacebookButtonAfterMe) {
    rows.clear();
    if (state == ZurEraStates::OfflineMaintenance) return;
    if (state == ZurEraStates::Offline) {
        // Offline there are no standings, so the four medal groups appear as four headers, four
        // empty rows and three spacers, 11 rows in all.
        for (int32_t k = 1; k <= 4; ++k) {
            if (k != 1) rows.push_back(Row(ZurEraCellType::SPACE_CELL, -1));
            rows.push_back(Row(ZurEraCellType::HEADER, k, -1));
            rows.push_back(Row(ZurEraCellType::EMPTY_CELL, k));
        }
        return;
    }
    const ITournament* tournament = manager ? manager->tournament() : nullptr;
    if (!tournament) return;
    const int32_t score = manager->score();
    const bool unranked = score < 1;
    // Made afresh: a profile or key left from an earlier build must not stay.
    own.SetScore(unranked ? 0 : score);
    own.SetIsFriend(true);
    own.SetPublicKey({});
    const SocialManager* social = SocialManager::existing();
    own.SetFacebookProfile(social && social->facebookState() == SocialManager::FacebookState::LoggedIn
                               ? social->facebookProfile()
                               : nullptr);
    // Counted from 0 like r below; a score under 1 is put at index 4, the first group without a
    // medal.
    const int32_t ownRank = unranked ? NO_MEDAL_RANK_THRESHOLD : tournament->GetRankForScore(score);

    bool pending = !unranked;
    int32_t n = 0;
    bool isFacebookButtonAdded = false;
    bool header = false;
    auto placeOwn = [&](bool dark, int32_t rank) {
        rows.push_back(PlayerRow(&own, dark, rank, true));
        if (addFacebookButtonAfterMe) addFacebookButtonAfterMe(isFacebookButtonAdded);
    };
    for (int32_t r = 0; r < tournament->rankCount(); ++r) {
        const std::vector<IPlayer*> players = tournament->GetPlayersForRank(r);
        bool addHeader = true;
        if (r >= NO_MEDAL_RANK_THRESHOLD) {
            // A player who holds a medal rank is not shown the empty groups below the medals.
            if (!unranked && players.empty() && ownRank < NO_MEDAL_RANK_THRESHOLD) continue;
            if (r > NO_MEDAL_RANK_THRESHOLD) {
                // Ranks past index 4 get no header or spacer and run on under the one before; n is
                // not reset, so the shading keeps alternating.
                header = false;
                addHeader = false;
            }
        }
        if (addHeader) {
            if (r != 0 || isFacebookButtonAdded) rows.push_back(Row(ZurEraCellType::SPACE_CELL, -1));
            rows.push_back(Row(ZurEraCellType::HEADER, r + 1, tournament->GetBestScoreForRank(r)));
            header = true;
            n = 0;
        }
        const bool mine = ownRank == r;
        if (players.empty()) {
            if (mine && pending) {
                placeOwn(true, ownRank + 1);
                pending = false;
            } else if (header && (!unranked || r != NO_MEDAL_RANK_THRESHOLD)) {
                // At index 4 an unranked player gets no empty row, because the own row fills that
                // group after the loop.
                rows.push_back(Row(ZurEraCellType::EMPTY_CELL, r + 1));
            }
            continue;
        }
        for (IPlayer* p : players) {
            // A tie puts the own row first: 500 against 700, 500 and 300 lands second, ahead of
            // the other 500.
            if (pending && mine && own.score() >= p->score()) {
                placeOwn(n % 2 == 0, r + 1);
                ++n;
                pending = false;
            }
            rows.push_back(PlayerRow(p, n % 2 == 0, r + 1, false));
            ++n;
        }
        // Still pending here means that everyone in the group scored higher, so the own row closes
        // it.
        if (mine && pending) {
            placeOwn(n % 2 == 0, ownRank + 1);
            pending = false;
        }
    }
    if (unranked) placeOwn(n % 2 == 0, NO_MEDAL_RANK_THRESHOLD + 1);
}

int32_t ZurEraListContent::GetMyIndexInTheList(const std::vector<ZurEraCell>& rows) {
    for (int32_t i = static_cast<int32_t>(rows.size()) - 1; i >= 0; --i) {
        const ZurEraCell& row = rows[static_cast<size_t>(i)];
        if (row.cellType == ZurEraCellType::PLAYER && row.isLocalUser) return i;
    }
    return -1;
}

} // namespace ZurEra::UI
