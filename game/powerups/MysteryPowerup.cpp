/*
 * Draws a power-up by weight from the current run's collection and lists the boards that may be
 * lent. GetRandomModifier wraps the weighted pick and marks a drawn hoverboard as a reward, which
 * SelectRandomCharacterModifier alone doesn't do. Both give null when there is no collection.
 */
#include "game/powerups/MysteryPowerup.h"

#include "engine/math/Random.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/RunInventory.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/DoubleCoins.h"
#include "game/powerups/DoubleJump.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/PlusMultiplier.h"
#include "game/run/Game.h"
#include "progression/records/Upgrades.h"
#include "storage/save/facades/PlayerSave.h"

#include <algorithm>
#include <array>

using Info::Boards;

namespace {

struct Candidate {
    UpgradeType type;
    CharacterModifier* modifier;
    int32_t weight;
};

// A type without a catalogue row weighs 0, so it adds nothing to the total.
int32_t CatalogueWeight(UpgradeType type) {
    const auto& rows = Upgrades::upgrades();
    auto found = rows.find(type);
    return found == rows.end() ? 0 : found->second.weight;
}

CharacterModifierCollection* Collection() {
    VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    return game ? game->Modifiers() : nullptr;
}

} // namespace

CharacterModifier* MysteryPowerup::SelectRandomCharacterModifier() {
    CharacterModifierCollection* collection = Collection();
    if (!collection) return nullptr;
    const Hoverboard* board = collection->Hoverboard();
    const std::array<Candidate, 4> candidates{{
        {UpgradeType::hoverboard, collection->Hoverboard(), randomBoardWeight},
        {UpgradeType::doubleCoinsMysteryPowerup, collection->DoubleCoins(),
         CatalogueWeight(UpgradeType::doubleCoinsMysteryPowerup)},
        {UpgradeType::doubleJump, collection->DoubleJump(), CatalogueWeight(UpgradeType::doubleJump)},
        {UpgradeType::plusMultiplier, collection->PlusMultiplier(), CatalogueWeight(UpgradeType::plusMultiplier)},
    }};
    std::array<const Candidate*, 4> kept{};
    size_t count = 0;
    int32_t total = 0;
    for (const Candidate& candidate : candidates) {
        // Skipping the board also keeps its weight out of the total, so the others share the whole
        // range between them.
        if (candidate.type == UpgradeType::hoverboard && (!board || board->isActive() || board->IsInCooldown()))
            continue;
        kept[count++] = &candidate;
        total += candidate.weight;
    }
    const int32_t r = engine::Random::Range(0, total);
    int32_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        sum += kept[i]->weight;
        // With weights 22, 16, 31 and 31, r = 22 takes the board (22 >= 22), while r = 23 passes
        // it and takes double coins at 22 + 16 = 38. Without the board, r = 40 passes 16 and takes
        // double jump at 47.
        if (sum >= r) return kept[i]->modifier;
    }
    return collection->DoubleCoins();
}

CharacterModifier* MysteryPowerup::GetRandomModifier() {
    CharacterModifierCollection* collection = Collection();
    if (!collection) return nullptr;
    // The switch goes round the weighted pick, and with it the check for a board that rides or
    // cools down.
    CharacterModifier* result = DeveloperSwitches::MysteryPowerupAlwaysHoverboard()
                                    ? static_cast<CharacterModifier*>(collection->Hoverboard())
                                    : SelectRandomCharacterModifier();
    // The null test on the board matters: without it a null result would equal a null board and be
    // dereferenced.
    if (Hoverboard* board = collection->Hoverboard(); board && result == board)
        board->SetIsARewardFromMysteryPowerup(true);
    return result;
}

std::vector<Boards::BoardId> MysteryPowerup::GetRandomBoardList() {
    std::vector<Boards::BoardId> boards;
    const IRunInventory* inventory = RunInventory::instance();
    if (!inventory) return boards;
    const Boards::BoardId selected = PlayerSave::currentBoardId();
    for (Boards::BoardId board : Boards::boardOrder()) {
        // A board that is active but not owned still qualifies; one that is neither is left out.
        if (!inventory->IsBoardOwned(board) && !inventory->IsBoardActive(board)) continue;
        if (board == selected) continue;
        if (std::find(excludedBoards.begin(), excludedBoards.end(), board) != excludedBoards.end()) continue;
        boards.push_back(board);
    }
    return boards;
}
