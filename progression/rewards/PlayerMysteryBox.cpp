/*
 * Decides what an opened mystery box holds. Roll takes a blank reward, counts the opening and
 * tries the scripted contents; otherwise it draws a weighted row from the box's loot table and
 * lets Fill turn that row into an amount and an item. Rows that cannot be honoured, such as a
 * trophy when none is left, are drawn again. The blank rewards come from a shared stock that
 * StockRewards fills ahead of a run, along with the tables that are built on first use.
 */
#include "progression/rewards/PlayerMysteryBox.h"

#include "progression/PlayerTrophies.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/DefinedEnum.h"
#include "progression/records/Upgrades.h"
#include "progression/rewards/RewardRandom.h"
#include "storage/save/facades/PlayerSave.h"

#include <stdexcept>

namespace {

using Type = MysteryBox::Type;
using Entry = MysteryBox::LootTableEntry;
using Item = UI::Screens::RewardManagement::CelebrationRewardType;
using CharacterId = Characters::CharacterId;
using Trophy = Info::Trophies::Trophy;

// The one test for whether a character still needs tokens, shared by the scripted boxes and the
// random ones.
bool Useful(CharacterId id) {
    return CharacterManager::IsTokenUseful(id, nullptr, false);
}

void Give(UI::Screens::RewardManagement::CelebrationReward& reward, Item item, int32_t amount) {
    reward.rewardType = item;
    reward.amount = amount;
}

std::vector<std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>>& Stock() {
    static std::vector<std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>> stock;
    return stock;
}

} // namespace

void PlayerMysteryBox::StockRewards(size_t count) {
    auto& stock = Stock();
    // Tops up and does not shrink: with one reward left and four asked for, three are made.
    while (stock.size() < count)
        stock.push_back(std::make_shared<CelebrationReward>());
    // Built on first use.
    Info::Trophies::TROPHY_DATA();
    MysteryBox::characterTokenWeight();
    for (Type type : {Type::Normal, Type::Super, Type::Mini, Type::Token})
        MysteryBox::LootTable(type);
    RewardRandom::Prepare();
}

size_t PlayerMysteryBox::StockedRewards() {
    return Stock().size();
}

std::shared_ptr<PlayerMysteryBox::CelebrationReward> PlayerMysteryBox::BlankReward() {
    auto& stock = Stock();
    // An empty stock is no error; the reward is then made on the spot.
    if (stock.empty()) return std::make_shared<CelebrationReward>();
    std::shared_ptr<CelebrationReward> reward = std::move(stock.back());
    stock.pop_back();
    return reward;
}

std::shared_ptr<PlayerMysteryBox::CelebrationReward> PlayerMysteryBox::Roll(Type mysteryBoxType) {
    std::shared_ptr<CelebrationReward> reward = BlankReward();
    // Counted before the count is read, so the first box of a kind reaches RollScripted as 1.
    // Scripted boxes count too.
    PlayerSave::IncrementMysteryBoxesOpened(mysteryBoxType);
    if (RollScripted(mysteryBoxType, PlayerSave::GetMysteryBoxesOpened(mysteryBoxType), *reward)) return reward;

    // The two rooms are the storage behind the spans below and must live until Fill has returned.
    TrophyRoom trophyRoom;
    TokenRoom tokenRoom;
    const std::span<const Trophy> trophies = AvailableTrophies(mysteryBoxType, trophyRoom);
    const std::span<const CharacterId> characters = AvailableTokens(tokenRoom);
    Entry entry;
    // Handled apart from the loop below, which would reject every token row when no character is
    // left. Both ends of the range are set to the price of 6 keys.
    if (mysteryBoxType == Type::Token && characters.empty()) {
        // Nobody needs tokens any more: the box pays its key price back.
        const int32_t price = Upgrades::upgrades().at(UpgradeType::tokenmysterybox).GetPriceToIncreaseTier(0);
        entry.itemType = Item::keys;
        entry.min = entry.max = price;
    } else {
        // Drawing again shares the weight of the rejected rows among the others in proportion.
        // With weights 60, 30 and 10 and the last one rejected, the first row's chance rises from
        // 60 in 100 to 60 in 90. The loop needs a row that can be accepted, so a table must not
        // consist of trophies and tokens alone when both lists are empty.
        do {
            entry = MakeRoll(mysteryBoxType);
        } while ((entry.itemType == Item::trophy && trophies.empty()) ||
                 (entry.itemType == Item::token && characters.empty()));
    }
    Fill(mysteryBoxType, entry, trophies, characters, *reward);
    return reward;
}

// The first openings of each kind teach the player what boxes hold.
bool PlayerMysteryBox::RollScripted(Type type, int32_t count, CelebrationReward& reward) {
    // Returning false leaves the reward untouched, so Roll can go on to fill the same object.
    switch (type) {
    case Type::Normal:
        if (count == 1) {
            Give(reward, Item::coins, 1000);
        } else if (count == 2) {
            // Rivet comes first: dusk gets the token only when rivet needs none, and coins are
            // paid when neither does.
            if (!Useful(CharacterId::rivet) && Useful(CharacterId::dusk)) {
                Give(reward, Item::token, 1);
                reward.characterId = CharacterId::dusk;
            } else if (Useful(CharacterId::rivet)) {
                Give(reward, Item::token, 1);
                reward.characterId = CharacterId::rivet;
            } else {
                Give(reward, Item::coins, RewardRandom::Range(200, 300));
            }
        } else if (count == 3) {
            Give(reward, Item::powerup, 3);
            reward.upgradeType = UpgradeType::hoverboard;
        } else if (count == 4) {
            Give(reward, Item::keys, 1);
        } else {
            return false;
        }
        return true;
    case Type::Super:
        if (count != 1) return false;
        Give(reward, Item::keys, 1);
        return true;
    case Type::Mini:
        if (count == 1) {
            Give(reward, Item::powerup, 1);
            reward.upgradeType = UpgradeType::scorebooster;
        } else if (count == 2) {
            Give(reward, Item::keys, 1);
        } else {
            return false;
        }
        return true;
    case Type::Token:
        // The opening has already been counted, so if slick needs no tokens at the first box,
        // later boxes do not make up for it.
        if (count != 1 || !Useful(CharacterId::slick)) return false;
        Give(reward, Item::token,
             RewardRandom::Range(MysteryBox::TOKEN_MYSTERY_BOX_MIN_TOKEN_AMOUNT,
                                 MysteryBox::TOKEN_MYSTERY_BOX_MAX_TOKEN_AMOUNT));
        reward.characterId = CharacterId::slick;
        return true;
    }
    return false;
}

void PlayerMysteryBox::Fill(Type type, const Entry& entry, std::span<const Trophy> trophies,
                            std::span<const CharacterId> characters, CelebrationReward& reward) {
    reward.rewardType = entry.itemType;
    switch (entry.itemType) {
    case Item::coins: {
        int32_t amount = RewardRandom::Range(entry.min, entry.max);
        // Tests the drawn amount, before an event can replace it below, so a raised jackpot does
        // not change what counts for the mission.
        if (amount >= MysteryBox::MYSTERY_BOX_RARE_COINS_AMOUNT)
            MissionsManager::Instance().PlayerDidThis(MissionTarget::MysteryBoxGrandPrize, 1, -1);
        // An exact match, not a threshold: a coin row counts as the jackpot only if the draw gives
        // precisely this amount.
        const bool jackpot = (type == Type::Normal && amount == MysteryBox::MYSTERY_BOX_JACKPOT_AMOUNT) ||
                             (type == Type::Super && amount == MysteryBox::SUPER_MYSTERY_BOX_JACKPOT_AMOUNT);
        if (jackpot && LiveEvents::GetActiveEventManager(OvEventType::BiggerJackpot))
            amount = GetMegaJackpotAmount(type);
        reward.amount = amount;
        break;
    }
    case Item::powerup:
        reward.upgradeType = entry.upgradeType;
        reward.amount = RewardRandom::Range(entry.min, entry.max);
        break;
    case Item::token:
        reward.amount = RewardRandom::Range(entry.min, entry.max);
        // Roll lets a token row through only with a non-empty list; an empty one would end in the
        // fallback character.
        reward.characterId = GetRandomCharacterTokenTypeUsingWeights(characters);
        break;
    case Item::trophy: {
        reward.amount = RewardRandom::Range(entry.min, entry.max);
        const auto pick = static_cast<size_t>(RewardRandom::Range(0, static_cast<int32_t>(trophies.size())));
        // Also catches an empty list, where any pick is out of range, and a negative draw, which
        // the cast turns into a huge index.
        if (pick >= trophies.size()) throw std::out_of_range("a trophy drawn outside the box's list");
        reward.trophyType = trophies[pick];
        break;
    }
    case Item::medal:
        // The row's minimum and maximum are not used for medals.
        reward.amount = 1;
        break;
    case Item::keys:
        reward.amount = RewardRandom::Range(entry.min, entry.max);
        break;
    default:
        // A kind without a case here gives a reward without a type, and its amount stays as it was
        // in the blank reward.
        reward.rewardType = Item::_notset;
        break;
    }
}

// Picks a row with a chance proportional to its weight. With weights 60, 30 and 10 and a random
// value of 0.65, the target is 65: the running total 60 falls short, 90 reaches it, and the second
// row is returned. The table must not be empty. The result refers to the table's own row, which
// Roll copies.
const MysteryBox::LootTableEntry& PlayerMysteryBox::MakeRoll(Type mysteryBoxType) {
    const auto& table = MysteryBox::LootTable(mysteryBoxType);
    float sum = 0.0f;
    for (const Entry& entry : table)
        sum += entry.weight;
    const float target = sum * RewardRandom::value();
    // Summed in the same order as the total, so a draw of exactly 1 still ends
    // on a row.
    float total = 0.0f;
    for (const Entry& entry : table) {
        total += entry.weight;
        if (target <= total) return entry;
    }
    return table.back();
}

// Walks the trophies by number and keeps those that this kind of box gives and PlayerTrophies
// still wants to spawn. The span points into the caller's room, so it is valid only as long as
// that room is.
std::span<const Trophy> PlayerMysteryBox::AvailableTrophies(Type mysteryBoxType, TrophyRoom& room) {
    size_t count = 0;
    const auto& data = Info::Trophies::TROPHY_DATA();
    for (int32_t value = 0; value < Info::Trophies::TROPHY_COUNT; ++value) {
        const auto trophy = static_cast<Trophy>(value);
        auto found = data.find(trophy);
        if (found == data.end() || found->second.obtainSource != mysteryBoxType) continue;
        if (PlayerTrophies::ShouldSpawnTrophy(trophy)) room[count++] = trophy;
    }
    return std::span<const Trophy>(room.data(), count);
}

std::span<const CharacterId> PlayerMysteryBox::AvailableTokens(TokenRoom& room) {
    size_t count = 0;
    for (CharacterId id : MysteryBox::TOKEN_REWARD_IDS)
        if (Useful(id)) room[count++] = id;
    return std::span<const CharacterId>(room.data(), count);
}

std::vector<Info::Trophies::Trophy> PlayerMysteryBox::GetAvailableTrophyList(Type mysteryBoxType) {
    TrophyRoom room;
    const std::span<const Trophy> available = AvailableTrophies(mysteryBoxType, room);
    // Copied into a vector because the room ends with this call; Roll uses the span directly and
    // so avoids the allocation.
    return {available.begin(), available.end()};
}

std::vector<Characters::CharacterId> PlayerMysteryBox::GetAvailableTokens() {
    TokenRoom room;
    const std::span<const CharacterId> available = AvailableTokens(room);
    return {available.begin(), available.end()};
}

bool PlayerMysteryBox::AreTokensAvailable() {
    TokenRoom room;
    return !AvailableTokens(room).empty();
}

Characters::CharacterId
PlayerMysteryBox::GetRandomCharacterTokenTypeUsingWeights(std::span<const CharacterId> validCharacters) {
    const auto& weights = MysteryBox::characterTokenWeight();
    auto weightOf = [&](CharacterId id) {
        auto found = weights.find(id);
        // A character without a weight counts as 0 and cannot be picked.
        return found == weights.end() ? 0 : found->second;
    };
    int32_t total = 0;
    for (CharacterId id : validCharacters)
        total += weightOf(id);
    // The pick starts at 1, so that a weight of 0 is not chosen. With weights 5 and 3, picks 1 to
    // 5 give the first character and 6 to 8 the second.
    const int32_t pick = RewardRandom::SeparateRange(0, total) + 1;
    int32_t running = 0;
    for (CharacterId id : validCharacters) {
        running += weightOf(id);
        if (running >= pick) return id;
    }
    // Reached when the list is empty or all its weights are 0: the total is then 0 and no running
    // sum gets to 1.
    return CharacterId::rivet;
}

int32_t PlayerMysteryBox::GetMegaJackpotAmount(Type mysteryBoxType) {
    // Any kind other than Normal gets the super box's values; Fill calls this for Normal and Super
    // only.
    const bool normal = mysteryBoxType == Type::Normal;
    const int32_t fallback =
        normal ? MysteryBox::DEFAULT_MEGA_JACKPOT_MYSTERYBOX : MysteryBox::DEFAULT_MEGA_JACKPOT_SUPER_MYSTERYBOX;
    const int32_t amount = RemoteSettings::GetValue(
        normal ? "event_jackpot_mysterybox_value" : "event_jackpot_supermysterybox_value", fallback);
    // A setting of 0 or less is treated like a missing one, so the jackpot cannot be configured
    // away.
    return amount <= 0 ? fallback : amount;
}

OrderedMap<std::string, int32_t> PlayerMysteryBox::TestRolls(int32_t numberOfRolls, Type mysteryBoxType) {
    OrderedMap<std::string, int32_t> counts;
    for (int32_t i = 0; i < numberOfRolls; ++i) {
        // These are real rolls: they raise the saved count of opened boxes, use up the stock, can
        // advance the grand prize mission, and give scripted contents while the count is low.
        const auto reward = Roll(mysteryBoxType);
        std::string key = EnumMemberText(reward->rewardType);
        if (reward->rewardType == Item::powerup) key += EnumMemberText(reward->upgradeType);
        const bool normal = mysteryBoxType == Type::Normal;
        // Groups amounts that would otherwise scatter over many keys: in a normal box 250 and 300
        // coins share one key, while 301 gets its own.
        if (normal && reward->rewardType == Item::coins && reward->amount >= 200 && reward->amount <= 300)
            key += "200-300";
        else if (normal && reward->rewardType == Item::powerup && reward->upgradeType == UpgradeType::hoverboard &&
                 reward->amount >= 4 && reward->amount <= 10)
            key += "4-10";
        else
            key += std::to_string(reward->amount);
        ++counts[key];
    }
    return counts;
}
