/*
 * Sells characters, outfits, boards, themes, upgrades, shop filler items and mission skips for
 * coins or keys. A purchase looks up its record, checks the balance through CanPay, takes the
 * price, answers the caller and raises an analytics event; the event reads the balance itself, so
 * it has to follow the deduction. Real-money purchases of limited characters and boards are only
 * started here: InAppManager carries them out and the result comes back through the OnPurchase
 * methods. Between start and result the singleton keeps one failure callback and one board button,
 * so a newer start replaces the older one.
 */
#include "store/purchase/PurchaseHandler.h"

#include <boost/describe/enum_to_string.hpp>

#include <memory>

#include "foundation/logging/SDebug.h"
#include "foundation/random/OrvaneRandom.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/iteminfo/ItemInfo.h"
#include "progression/missions/MissionsData.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/MissionTarget.h"
#include "progression/records/Outfits.h"
#include "progression/records/Upgrades.h"
#include "progression/rewards/RewardManager.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/CharacterPurchaseScreens.h"

using Data::Managers::BoardManager;
using ItemType = InAppItemModel::ItemType;
using Source = Info::ObtainableItemSource;
using BoardId = Info::Boards::BoardId;
using CharacterId = Characters::CharacterId;

namespace {

// Gives "?" for a value that is not described to Boost. The names also go to the inventory as item
// ids when a price is deducted, so renaming an enumerator changes what is passed there.
template <class E>
std::string NameOf(E value) {
    return boost::describe::enum_to_string(value, "?");
}

using Localization::Localized;

// The default of -1 excludes no mission, since mission indexes start at 0.
void Report(MissionTarget target, int32_t value, int32_t missionToIgnore = -1) {
    MissionsManager::Instance().PlayerDidThis(target, value, missionToIgnore);
}

// Whatever is not Keys is taken from the coins, None included, so callers have to rule out None
// first. The balance is not checked here; that is the job of CanPay.
void Deduct(InGameCurrencyType currency, int32_t price, const std::string& itemId, const std::string& secondary) {
    if (currency == InGameCurrencyType::Keys)
        InventorySave::DecreaseKeys(price, itemId, secondary);
    else
        InventorySave::DecreaseCoins(price, itemId, secondary);
}

MissionTarget SpendTarget(InGameCurrencyType currency) {
    return currency == InGameCurrencyType::Keys ? MissionTarget::SpendKeys : MissionTarget::SpendCoin;
}

int64_t FreshId() {
    return OrvaneRandom::DateTimeTicksRandomOffset();
}

// Without a registered screen this does nothing and the purchase goes on. A failure carries no
// character, which is why the id and outfit have defaults.
void TellCharacterScreens(bool success, CharacterId id = {}, int32_t outfit = 0) {
    ICharacterPurchaseScreens* screens = CharacterPurchaseScreens::instance();
    if (!screens) return;
    if (success)
        screens->CharacterPurchaseSuccessful(id, outfit);
    else
        screens->CharacterPurchaseFailure();
}

// A purchase's report as given, under a fresh purchase id.
PurchaseHandler::VarnokInGameCurrencyPurchaseEventArgs PurchaseArgs(std::string title, ItemType itemType,
                                                                    int64_t itemBalanceAfter, int64_t amountReceived,
                                                                    Source source, InGameCurrencyType currency,
                                                                    int64_t currencyBalanceAfter, int64_t price) {
    // Leaves the instance ids unset; the two Raise methods fill them in, one with a single id and
    // the other with a list.
    PurchaseHandler::VarnokInGameCurrencyPurchaseEventArgs args;
    args.PurchaseId = FreshId();
    args.ItemTitleId = std::move(title);
    args.ItemType = itemType;
    args.ItemBalanceAfter = itemBalanceAfter;
    args.AmountReceived = amountReceived;
    args.ItemSource = source;
    args.InGameCurrencyType = currency;
    args.CurrencyBalanceAfter = currencyBalanceAfter;
    args.Price = price;
    return args;
}

// A buy button's answers to a purchase; a purchase without a button answers no one.
struct ButtonAnswers {
    std::function<void()> succeeded;
    std::function<void()> failed;
};

// Both functions hold the raw button pointer, so the button must outlive them. The purchases that
// use them here run to the end within the same call.
ButtonAnswers AnswersOf(IBuyButton* button) {
    return {[button] {
                if (button) button->OnPurchaseSuccessful();
            },
            [button] {
                if (button) button->OnPurchaseFailure();
            }};
}

} // namespace

// Allocated once and not deleted, so the handler stays valid for code that runs during static
// destruction.
PurchaseHandler& PurchaseHandler::Instance() {
    static PurchaseHandler* handler = new PurchaseHandler();
    return *handler;
}

// Clears only what a pending real-money purchase left behind; event subscribers stay attached.
void PurchaseHandler::ResetForTests() {
    PurchaseHandler& handler = Instance();
    handler.onFailedToPurchaseEventItemWithInapp = nullptr;
    handler._btnBuyItemWithInapp = nullptr;
}

// None stands for an unlock type that is not paid with coins or keys. PurchaseCharacter and
// MakeHoverboardPurchase refuse such items.
InGameCurrencyType PurchaseHandler::GetIngameCurrencyTypeFromUnlockType(PurchaseData::UnlockType unlockType) {
    switch (unlockType) {
    case PurchaseData::UnlockType::Coins:
        return InGameCurrencyType::Coins;
    case PurchaseData::UnlockType::Keys:
        return InGameCurrencyType::Keys;
    default:
        return InGameCurrencyType::None;
    }
}

// None counts as a balance of 0, which would still cover a price of 0. Callers therefore cannot
// rely on CanPay to reject None.
int64_t PurchaseHandler::GetIngameCurrencyAmount(InGameCurrencyType currency) {
    switch (currency) {
    case InGameCurrencyType::Coins:
        return InventorySave::coins();
    case InGameCurrencyType::Keys:
        return InventorySave::keys();
    default:
        return 0;
    }
}

// A balance equal to the price is enough: 300 coins buy an item for 300, while 299 bring up the
// popup with 1 missing. When this returns false the suggestion has already been requested, so the
// caller only has to report the failure. Without a manager the result is the same, but no popup is
// suggested.
bool PurchaseHandler::CanPay(InGameCurrencyType currency, int32_t price, const std::string& nameKey) {
    if (GetIngameCurrencyAmount(currency) >= price) return true;
    if (InApp::InAppManager* manager = InApp::InAppManager::instance())
        manager->SuggestInAppPopup(price, Localized(nameKey),
                                   currency == InGameCurrencyType::Keys ? ItemType::Keys : ItemType::Coins);
    return false;
}

// ---- characters and outfits

void PurchaseHandler::PurchaseCharacter(CharacterId characterId, int32_t outfit, int32_t priceOverride) {
    const auto& characters = Characters::characterData();
    auto found = characters.find(characterId);
    if (found == characters.end()) {
        SDebug::LogError("PurchaseHandler: no character " + NameOf(characterId));
        TellCharacterScreens(false);
        return;
    }
    const Characters::Model& character = found->second;
    // Outfit 0 means the character itself, so no outfit record is looked up for it.
    const std::optional<Outfit> outfitRecord =
        outfit != 0 ? Outfits::GetOutfitForCharacter(characterId, outfit) : std::nullopt;
    PurchaseData::UnlockType unlockType = character.unlockType;
    // An override below 1 means no override, and an outfit's own price beats both. A character at
    // 5000 with an override of 3000 costs 3000; with an outfit priced at 10 keys the purchase
    // costs 10 keys.
    int32_t price = priceOverride >= 1 ? priceOverride : character.Price;
    if (outfitRecord) {
        unlockType = outfitRecord->unlockType;
        price = outfitRecord->price;
    }
    const InGameCurrencyType currency = GetIngameCurrencyTypeFromUnlockType(unlockType);
    // None is tested first, so the currency popup does not appear for a character that is not sold
    // for coins or keys.
    if (currency == InGameCurrencyType::None || !CanPay(currency, price, character.name)) {
        TellCharacterScreens(false);
        return;
    }
    const std::string secondary = outfit != 0 ? std::to_string(outfit) : "N/A";
    Report(SpendTarget(currency), price);
    Deduct(currency, price, NameOf(characterId), secondary);
    // Only a coin purchase counts towards the character's own mission.
    if (currency == InGameCurrencyType::Coins && character.missionTargetKey != MissionTarget::none)
        Report(character.missionTargetKey, 1);
    if (outfitRecord)
        CharacterManager::UnlockOutfit(characterId, outfit);
    else
        CharacterManager::UnlockCharacter(characterId, true);
    // The screens and subscribers are told after the unlock, so they already see the character or
    // outfit as owned.
    TellCharacterScreens(true, characterId, outfit);
    characterPurchased.Invoke(characterId, outfit);
    // The balance is read here, after Deduct, because the event reports what is left: 7000 coins
    // less a price of 5000 gives 2000.
    RaiseVarnokInGameCurrencyPurchaseEvent(ItemInfo::GetItemTitleId(characterId, outfitRecord),
                                           outfitRecord ? ItemType::CharacterOutfit : ItemType::Character, 1, 1,
                                           Source::IngameCurrencyPurchase, currency, GetIngameCurrencyAmount(currency),
                                           price);
}

void PurchaseHandler::StartPurchaseCharacterWithInapp(CharacterId characterId) {
    // Set before the manager is called, so that a failure reported during that call already finds
    // it.
    onFailedToPurchaseEventItemWithInapp = [] { TellCharacterScreens(false); };
    // ItemDelivery::LimitedCharacter turns this id back into the character, so the two conversions
    // have to stay each other's inverse.
    const std::string productId = InAppData::ConvertCharacterTypeToDynamicPurchaseId(characterId);
    if (Globals::DEBUG_USE_EVENT_TESTER) InAppData::PrintDynamicIdsForCharacterTypeForAllPlatforms(characterId);
    const auto& characters = Characters::characterData();
    auto found = characters.find(characterId);
    const std::string name = found != characters.end() ? Localized(found->second.name) : std::string();
    if (InApp::InAppManager* manager = InApp::InAppManager::instance())
        manager->BuyExpiredLimitedCharacter(productId, name, this);
}

// Called by ItemDelivery after it has unlocked the character. It only passes the news on: nothing
// is unlocked or deducted here, and no in-game currency event is raised.
void PurchaseHandler::OnPurchaseCharacterWithInappSucceded(CharacterId characterId, const std::string& itemId) {
    (void)itemId;
    TellCharacterScreens(true, characterId, 0);
    characterPurchased.Invoke(characterId, 0);
}

// ---- boards and themes

bool PurchaseHandler::MakeHoverboardPurchase(BoardId boardId) {
    // Shared by both PurchaseHoverboard overloads. On false nothing has been paid or unlocked, and
    // answering the caller is left to the overload.
    const auto& boards = Info::Boards::boardData();
    auto found = boards.find(boardId);
    if (found == boards.end()) {
        SDebug::LogError("PurchaseHandler: no board " + NameOf(boardId));
        return false;
    }
    const Info::Boards::Board& board = found->second;
    const InGameCurrencyType currency = GetIngameCurrencyTypeFromUnlockType(board.unlockType);
    // Boards won in hunts, sold for real money or hidden are not for sale here.
    if (currency == InGameCurrencyType::None) {
        SDebug::LogError("PurchaseHandler: the board " + NameOf(boardId) + " is not sold for coins or keys");
        return false;
    }
    if (!CanPay(currency, board.price, board.name)) return false;
    Report(SpendTarget(currency), board.price);
    BoardManager::UnlockBoard(boardId);
    Deduct(currency, board.price, NameOf(boardId), "N/A");
    return true;
}

// Uses the lookup result without checking it, so it may only be called for a board that
// MakeHoverboardPurchase has just accepted.
void PurchaseHandler::RaiseBoardEvent(BoardId boardId) {
    const Info::Boards::Board& board = Info::Boards::boardData().find(boardId)->second;
    const InGameCurrencyType currency = GetIngameCurrencyTypeFromUnlockType(board.unlockType);
    RaiseVarnokInGameCurrencyPurchaseEvent(ItemInfo::GetItemTitleId(boardId), ItemType::Board, 1, 1,
                                           Source::IngameCurrencyPurchase, currency, GetIngameCurrencyAmount(currency),
                                           board.price);
}

void PurchaseHandler::PurchaseHoverboard(BoardId boardId, IBoardSelectButton* button) {
    if (!MakeHoverboardPurchase(boardId)) {
        if (button) button->PurchaseFailure();
        return;
    }
    // The arguments say that a board was bought and not a theme; PurchaseHoverboardTheme passes
    // true and the theme's index instead.
    if (button) button->PurchaseSuccessful(false, 0);
    RaiseBoardEvent(boardId);
}

// Same purchase as above for callers without a button. Either function may be empty.
void PurchaseHandler::PurchaseHoverboard(BoardId boardId, std::function<void()> onPurchaseSuccess,
                                         std::function<void()> onPurchaseFailure) {
    if (!MakeHoverboardPurchase(boardId)) {
        if (onPurchaseFailure) onPurchaseFailure();
        return;
    }
    if (onPurchaseSuccess) onPurchaseSuccess();
    RaiseBoardEvent(boardId);
}

void PurchaseHandler::PurchaseHoverboardTheme(BoardId boardId, int32_t themeIndex, IBoardSelectButton* button) {
    // The board screen's convention: 0 is the plain board, n the theme of uiOrder n - 1.
    const HoverboardThemes::HoverboardTheme* theme = nullptr;
    const auto& all = HoverboardThemes::hoverboardCustomThemes();
    auto themes = all.find(boardId);
    if (themeIndex >= 1 && themes != all.end())
        for (const HoverboardThemes::HoverboardTheme& candidate : themes->second)
            if (static_cast<int32_t>(candidate.uiOrder) == themeIndex - 1) theme = &candidate;
    // Covers an index of 0 or less, a board without themes and an index that matches no uiOrder.
    // Index 2, for example, needs a theme whose uiOrder is 1.
    if (!theme) {
        SDebug::LogError("PurchaseHandler: the board " + NameOf(boardId) + " has no theme " +
                         std::to_string(themeIndex));
        if (button) button->PurchaseFailure();
        return;
    }
    // A theme is charged in keys or else in coins, so None cannot occur and needs no check.
    const InGameCurrencyType currency =
        theme->unlockType == PurchaseData::UnlockType::Keys ? InGameCurrencyType::Keys : InGameCurrencyType::Coins;
    if (!CanPay(currency, theme->price, theme->title)) {
        if (button) button->PurchaseFailure();
        return;
    }
    Report(SpendTarget(currency), theme->price);
    BoardManager::SetThemeAcquired(boardId, theme->identifier);
    // A bought theme is put to use at once, after it has been marked as acquired.
    BoardManager::SetThemeActive(boardId, theme->identifier, true);
    Deduct(currency, theme->price, NameOf(boardId), theme->GetAnalyticsReadablePowerName());
    if (button) button->PurchaseSuccessful(true, themeIndex);
    RaiseVarnokInGameCurrencyPurchaseEvent(ItemInfo::GetItemTitleId(boardId, theme->identifier), ItemType::BoardAbility,
                                           1, 1, Source::IngameCurrencyPurchase, currency,
                                           GetIngameCurrencyAmount(currency), theme->price);
}

void PurchaseHandler::StartPurchaseBoardWithInapp(BoardId boardId, IBoardSelectButton* button) {
    _btnBuyItemWithInapp = button;
    // Reads the member when it runs instead of capturing the button, so that ForgetButton can
    // still silence it while the purchase is pending.
    onFailedToPurchaseEventItemWithInapp = [this] {
        if (_btnBuyItemWithInapp) _btnBuyItemWithInapp->PurchaseFailure();
    };
    const std::string productId = InAppData::ConvertBoardTypeToDynamicPurchaseId(boardId);
    if (Globals::DEBUG_USE_EVENT_TESTER) InAppData::PrintDynamicIdsForBoardTypeForAllPlatforms(boardId);
    if (InApp::InAppManager* manager = InApp::InAppManager::instance())
        manager->BuyExpiredLimitedBoard(productId, this);
}

// Called by ItemDelivery once the board is unlocked, so only the button is left to answer. The
// button may have been forgotten in the meantime.
void PurchaseHandler::OnPurchaseBoardWithInappSucceded(const std::string& itemId, BoardId boardId) {
    (void)itemId;
    (void)boardId;
    if (_btnBuyItemWithInapp) _btnBuyItemWithInapp->PurchaseSuccessful(false, 0);
}

// Has to be called before a button with a pending purchase is destroyed, or the stored pointer
// would dangle. The comparison keeps one button from dropping another's purchase.
void PurchaseHandler::ForgetButton(const IBoardSelectButton* button) {
    if (_btnBuyItemWithInapp == button) _btnBuyItemWithInapp = nullptr;
}

void PurchaseHandler::TriggerOnFailedToPurchaseEventItemWithInapp() {
    // The callback is taken out before it runs, so it runs at most once per start, and a new
    // purchase started from inside it keeps its own callback. The explicit reset is needed because
    // a moved-from std::function is not guaranteed to be empty.
    std::function<void()> callback = std::move(onFailedToPurchaseEventItemWithInapp);
    onFailedToPurchaseEventItemWithInapp = nullptr;
    if (callback) callback();
}

// ---- upgrades, consumables and mystery boxes

void PurchaseHandler::PurchaseUpgrade(UpgradeType type, IBuyButton* button) {
    ButtonAnswers answers = AnswersOf(button);
    PurchaseUpgrade(type, std::move(answers.succeeded), std::move(answers.failed));
}

// Adds the goods first and takes the price afterwards, so a type the switch does not handle costs
// nothing. The save comes last and also covers what the callbacks changed.
void PurchaseHandler::PurchaseUpgrade(UpgradeType type, std::function<void()> onPurchaseSuccessful,
                                      std::function<void()> onPurchaseFailure) {
    const auto fail = [&] {
        if (onPurchaseFailure) onPurchaseFailure();
    };
    const auto& upgrades = Upgrades::upgrades();
    auto found = upgrades.find(type);
    if (found == upgrades.end()) {
        SDebug::LogError("PurchaseHandler: no upgrade " + NameOf(type));
        fail();
        return;
    }
    const Upgrade& upgrade = found->second;
    // An upgrade with no tiers is a consumable or a box and is priced as tier 0.
    const int32_t tier = upgrade.numberOfTiers != 0 ? InventorySave::GetTier(type) : 0;
    // At the top tier there is nothing more to buy.
    if (upgrade.numberOfTiers != 0 && tier >= upgrade.numberOfTiers) {
        SDebug::LogError("PurchaseHandler: " + NameOf(type) + " is at its top tier");
        fail();
        return;
    }
    int32_t price = upgrade.GetPriceToIncreaseTier(tier);
    // The first token mystery box is free. A price of 0 passes the balance check, deducts nothing
    // and makes the analytics event report a free unlock. The flag is set at once, so the next box
    // has its normal price.
    if (type == UpgradeType::tokenmysterybox && !UserSave::hasUserRecievedFreeTokenMysteryBox()) {
        UserSave::SetHasUserRecievedFreeTokenMysteryBox(true);
        price = 0;
    }
    const InGameCurrencyType currency =
        upgrade.priceType == PurchaseData::UnlockType::Keys ? InGameCurrencyType::Keys : InGameCurrencyType::Coins;
    if (!CanPay(currency, price, upgrade.GetName().value_or(""))) {
        fail();
        SaveManager::Save();
        return;
    }
    // Holds what the player has after the purchase: the amount of a consumable or the new tier of
    // an upgrade. Boxes are not added to the inventory here and stay at 1. The value goes into the
    // event as the item balance and on to onUpgradePurchase.
    int32_t count = 1;
    switch (type) {
    case UpgradeType::hoverboard:
    case UpgradeType::headstart2000:
    case UpgradeType::scorebooster:
        InventorySave::IncreaseAmount(type, 1);
        // The spending targets are written out per case and do not follow priceType, so a change
        // of an upgrade's currency has to be made here as well.
        Report(MissionTarget::SpendCoin, price);
        if (type == UpgradeType::headstart2000) Report(MissionTarget::HaveHeadStartLarge, 1);
        count = InventorySave::GetAmount(type);
        break;
    case UpgradeType::mysterybox:
        Report(MissionTarget::SpendCoin, price);
        Report(MissionTarget::BuyMysterybox, 1);
        break;
    case UpgradeType::tokenmysterybox:
        Report(MissionTarget::SpendKeys, price);
        break;
    case UpgradeType::jetpack:
    case UpgradeType::supersneakers:
    case UpgradeType::coinmagnet:
    case UpgradeType::doubleMultiplier:
        InventorySave::IncreaseTier(type);
        Report(MissionTarget::SpendCoin, price);
        Report(MissionTarget::HaveUpgrades, 1);
        count = InventorySave::GetTier(type);
        break;
    default:
        // Nothing has been deducted at this point, so failing here leaves the balance untouched.
        SDebug::LogError("Missing logic for handling purchase of powerup '" + NameOf(type) + "'. Fail purchase.");
        fail();
        return;
    }
    // Read after the tier was raised, so the deduction names the tier just bought: going from 2 to
    // 3 is recorded as "Tier 3".
    const int32_t tierNow = InventorySave::GetTier(type);
    Deduct(currency, price, NameOf(type), tierNow != 0 ? "Tier " + std::to_string(tierNow) : "N/A");
    // One id serves both the event and, for a box, the next reward, which ties the contents to
    // this purchase.
    const int64_t instanceId = FreshId();
    const ItemType itemType = InAppItemModel::GetItemTypeFromPowerup(type);
    RaiseVarnokInGameCurrencyPurchaseEvent(ItemInfo::GetItemTitleId(type), itemType, count, 1,
                                           Source::IngameCurrencyPurchase, currency, GetIngameCurrencyAmount(currency),
                                           price, instanceId);
    // Set before the success callback, so a reward handed out from there already has the id.
    if (itemType == ItemType::Gachabox) RewardManager::SetNextRewardUid(instanceId);
    if (onPurchaseSuccessful) onPurchaseSuccessful();
    onUpgradePurchase.Invoke(type, count);
    SaveManager::Save();
}

// ---- shop filler items

void PurchaseHandler::PurchaseShopItem(IngameShopItems::IngameShopItemType type, int32_t amount, int32_t tier,
                                       std::function<void(const std::vector<int64_t>&)> onPurchaseSuccessful,
                                       std::function<void()> onPurchaseFailure) {
    const std::shared_ptr<const IngameShopItems> items = IngameShopItems::instance();
    const IngameShopItems::IngameShopItem* item = items ? items->GetItem(type) : nullptr;
    // The range check protects the index below: with three prices, tiers 0 to 2 are accepted. A
    // missing item table or an unknown type ends here as well.
    if (!item || tier < 0 || tier >= static_cast<int32_t>(item->prices().size())) {
        SDebug::LogError("PurchaseHandler: " + NameOf(type) + " has no price tier " + std::to_string(tier));
        if (onPurchaseFailure) onPurchaseFailure();
        return;
    }
    const int32_t price = item->prices()[static_cast<size_t>(tier)];
    const InGameCurrencyType currency =
        item->priceType == PurchaseData::UnlockType::Keys ? InGameCurrencyType::Keys : InGameCurrencyType::Coins;
    if (!CanPay(currency, price, item->nameStringID)) {
        if (onPurchaseFailure) onPurchaseFailure();
        SaveManager::Save();
        return;
    }
    // This method takes the payment but adds no tokens or boxes itself; the success callback
    // receives the ids and is the place for that.
    Deduct(currency, price, NameOf(type), "N/A");
    const bool boxes = type == IngameShopItems::IngameShopItemType::fillersupermysterybox;
    int64_t balance = 0; // super mystery boxes are opened at once: none are held
    if (!boxes) {
        // The tokens are counted before the callback runs, so the event adds the amount itself: 12
        // held and 5 bought are reported as 17. Without a current deal the count starts from 0.
        const auto& deal = UserSave::currentStoreFillerDeal();
        balance = deal ? CharacterManager::GetCollectedTokens(deal->fillerDealTokenType) : 0;
    }
    const ItemType itemType = boxes ? ItemType::Gachabox : ItemType::CharacterToken;
    std::vector<int64_t> ids;
    if (boxes) {
        // Each box gets its own id, so 3 boxes give the callback three ids in the same order as in
        // the event.
        for (int32_t i = 0; i < amount; ++i)
            ids.push_back(FreshId());
        RaiseVarnokInGameCurrencyPurchaseMultiEvent(ItemInfo::GetItemTitleId(type), itemType, balance + amount, amount,
                                                    Source::IngameCurrencyPurchase, currency,
                                                    GetIngameCurrencyAmount(currency), price, ids);
    } else {
        // Tokens share one id for the whole lot, however many were bought.
        ids.push_back(FreshId());
        RaiseVarnokInGameCurrencyPurchaseEvent(ItemInfo::GetItemTitleId(type), itemType, balance + amount, amount,
                                               Source::IngameCurrencyPurchase, currency,
                                               GetIngameCurrencyAmount(currency), price, ids.front());
    }
    if (onPurchaseSuccessful) onPurchaseSuccessful(ids);
    SaveManager::Save();
}

// ---- mission skips and revive keys

void PurchaseHandler::PurchaseSkipMission(int32_t missionIndex, IBuyButton* button) {
    ButtonAnswers answers = AnswersOf(button);
    PurchaseSkipMission(missionIndex, std::move(answers.succeeded), std::move(answers.failed));
}

void PurchaseHandler::PurchaseSkipMission(int32_t missionIndex, std::function<void()> onPurchaseSuccessful,
                                          std::function<void()> onPurchaseFailure) {
    const auto& skips = MissionsData::skipData();
    // Each mission slot has one skip record, and the index is checked before it is used to reach
    // it.
    if (missionIndex < 0 || missionIndex >= static_cast<int32_t>(skips.size())) {
        SDebug::LogError("PurchaseHandler: no skip for mission " + std::to_string(missionIndex));
        if (onPurchaseFailure) onPurchaseFailure();
        return;
    }
    const MissionSkip& skip = skips[static_cast<size_t>(missionIndex)];
    const int32_t price = skip.GetPrice();
    if (!CanPay(InGameCurrencyType::Coins, price, skip.name())) {
        if (onPurchaseFailure) onPurchaseFailure();
        return;
    }
    // The skipped mission does not count the coins spent on its own skip.
    Report(MissionTarget::SpendCoin, price, missionIndex);
    // No mission is marked as skipped in this method; the success callback tells the caller that
    // the skip is paid.
    InventorySave::DecreaseCoins(price, "SkipMission", "N/A");
    RaiseVarnokInGameCurrencyPurchaseEvent(ItemInfo::GetSkipMissionItemTitleId(missionIndex), ItemType::SkipMission, 1,
                                           1, Source::IngameCurrencyPurchase, InGameCurrencyType::Coins,
                                           InventorySave::coins(), price);
    if (onPurchaseSuccessful) onPurchaseSuccessful();
}

// The argument is the full cost, not the shortfall, because SuggestInAppPopup subtracts the keys
// held: a cost of 8 with 3 held gives 5 missing. The balance is not checked here, so the caller
// decides whether the popup is needed.
void PurchaseHandler::PurchaseKeysIfNeeded(int32_t amountToSaveMe) {
    if (InApp::InAppManager* manager = InApp::InAppManager::instance())
        manager->SuggestInAppPopup(amountToSaveMe, "Keys popup", ItemType::Keys);
}

// ---- analytics

void PurchaseHandler::RaiseVarnokInGameCurrencyPurchaseEvent(std::string title, ItemType itemType,
                                                             int64_t itemBalanceAfter, int64_t amountReceived,
                                                             Source source, InGameCurrencyType currency,
                                                             int64_t currencyBalanceAfter, int64_t price,
                                                             std::optional<int64_t> instanceId) {
    // With no subscribers the report is not built and no ids are drawn.
    if (!OnIngameCurrencyPurchaseCompleted.HasSubscribers()) return;
    // Nothing was paid: the goods came free.
    VarnokInGameCurrencyPurchaseEventArgs args = PurchaseArgs(
        std::move(title), itemType, itemBalanceAfter, amountReceived, price == 0 ? Source::FreeUnlock : source,
        price == 0 ? InGameCurrencyType::None : currency, price == 0 ? 0 : currencyBalanceAfter, price);
    // PurchaseUpgrade and PurchaseShopItem pass an id they also use elsewhere; other purchases get
    // a fresh one.
    args.InstanceId = instanceId ? *instanceId : FreshId();
    OnIngameCurrencyPurchaseCompleted.Invoke(*this, args);
}

void PurchaseHandler::RaiseVarnokInGameCurrencyPurchaseMultiEvent(std::string title, ItemType itemType,
                                                                  int64_t itemBalanceAfter, int64_t amountReceived,
                                                                  Source source, InGameCurrencyType currency,
                                                                  int64_t currencyBalanceAfter, int64_t price,
                                                                  std::vector<int64_t> instanceIds) {
    if (!OnIngameCurrencyPurchaseCompleted.HasSubscribers()) return;
    // The source, currency and balance go out as given; the replacement for a price of 0 belongs
    // to the single event only.
    VarnokInGameCurrencyPurchaseEventArgs args = PurchaseArgs(
        std::move(title), itemType, itemBalanceAfter, amountReceived, source, currency, currencyBalanceAfter, price);
    // The -1 marks that the ids are to be read from the list instead.
    args.InstanceId = -1;
    args.InstanceIds = std::move(instanceIds);
    OnIngameCurrencyPurchaseCompleted.Invoke(*this, args);
}
