/*
 * Turns the game's purchase, reward and promotion hooks into analytics events posted through
 * _gate. A purchase is reported as a purchase event followed by item-added events that share its
 * id, while a free gain gives item-added events alone, many with -1 as the source id. Connections
 * made by SubscribeHooks belong to the caller, whereas the real-money hook has its own connection
 * and can be switched separately. _host supplies the game number, the menu trail and the sample
 * membership. Most handlers run inside AnalyticsEventGate::Guarded with a message naming the hook.
 */
#include "analytics/integration/AnalyticsEconomyEvents.h"

#include "analytics/integration/AnalyticsHelper.h"

#include "ads/rewardedvideo/DoubleCoinsVideo.h"
#include "ads/rewardedvideo/OfferWallManager.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "events/charactername/CharacterNameEventManager.h"
#include "events/wordhunt/WordHuntManager.h"
#include "foundation/logging/Log.h"
#include "foundation/random/OrvaneRandom.h"
#include "progression/freecoins/PlayerEarnCoins.h"
#include "progression/iteminfo/ItemInfo.h"
#include "progression/promocodes/PromoCodeManager.h"
#include "progression/records/Outfits.h"
#include "progression/rewards/RewardManager.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "store/providers/InAppPurchaseProvider.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "ui/rewards/celebration/CelebrationPopup.h"
#include "ui/social/friends/FriendHelperCrew.h"
#include "ui/store/popups/ConsumablesPopup.h"

#include <cctype>
#include <utility>

namespace VARNOK::Components::Analytics::Integration {

namespace {

using ItemType = InAppItemModel::ItemType;
using Source = Info::ObtainableItemSource;
using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;

// The store's currency as the events name it (the same values).
InGameCurrencyType Currency(::InGameCurrencyType type) {
    // The cast goes by number, so a currency added to one enum needs the same number in the other.
    return static_cast<InGameCurrencyType>(type);
}

// The social login's offer as the link rewards name it.
constexpr std::string_view kFacebookLoginMeta = "facebooklogin";

// The character id of a balance that is no character's.
constexpr auto kAnyCharacter = static_cast<Characters::CharacterId>(2);

} // namespace

// Appends one connection per hook to the caller's list. The lambdas hold this, so the connections
// must be dropped before this object goes, and a second call without dropping the first set would
// post every event twice.
void AnalyticsEconomyEvents::SubscribeHooks(std::vector<Connection>& handlers) {
    handlers.push_back(PurchaseHandler::Instance().OnIngameCurrencyPurchaseCompleted.Subscribe(
        [this](const PurchaseHandler&, const PurchaseHandler::VarnokInGameCurrencyPurchaseEventArgs& e) {
            OnIngameCurrencyPurchaseCompleted(e);
        }));
    handlers.push_back(
        RewardManager::OnMysteryBoxAddedForUnlock.Subscribe([this](const RewardManager::RewardPtr& reward) {
            if (reward) OnMysteryBoxAddedForUnlock(*reward);
        }));
    handlers.push_back(WordHuntManager::OnDailyLetterCoinsRewarded.Subscribe(
        [this](int32_t amount) { OnDailyLetterCoinsRewarded(amount); }));
    handlers.push_back(CharacterNameEventManager::OnCharacterSkippedWithKeys.Subscribe(
        [this](Characters::CharacterId character, int32_t keys) { OnCharacterSkipped(character, keys); }));
    // Shares its handler with the key-paid skip above: an empty key count marks a skip paid for by
    // watching a video.
    handlers.push_back(CharacterNameEventManager::OnCharacterSkippedWithVideo.Subscribe(
        [this](Characters::CharacterId character) { OnCharacterSkipped(character, std::nullopt); }));
    handlers.push_back(RewardManager::OnRewardPaidOut.Subscribe([this](const RewardManager::RewardPtr& reward) {
        if (reward && AnalyticsHelper::ShouldTrackRewardPayout(*reward))
            OnRewardGranted(*reward, false, "RewardManager_OnRewardPaidOut. ");
    }));
    // Multiplied rewards do not pass through ShouldTrackRewardPayout. The true makes
    // OnRewardGranted report them as GachaboxDuplication in place of the reward's own source.
    handlers.push_back(CelebrationPopup::OnRewardMultiplied.Subscribe([this](const RewardManager::RewardPtr& reward) {
        if (reward) OnRewardGranted(*reward, true, "RewardManager_OnRewardPaidOut: ");
    }));
    handlers.push_back(DoubleCoinsVideo::onDoubleCoinsReceived.Subscribe(
        [this](const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) {
            if (reward) OnRewardGranted(*reward, false, "RewardManager_OnRewardPaidOut: ");
        }));
    handlers.push_back(ConsumablesPopupInternals::SellConsumablesHelper::OnRewardWithVideo.Subscribe(
        [this](InAppItemModel::ItemType type, int32_t amount) { OnConsumablesRewardWithVideo(type, amount); }));
    handlers.push_back(PlayerEarnCoins::OnRewardURLOpened.Subscribe(
        [this](const std::string& linkId, int32_t amount) { OnRewardURLOpened(linkId, amount); }));
    handlers.push_back(FacebookRewardsInfo::OnFacebookRewardPaidOut.Subscribe(
        [this](FacebookRewardsInfo::FacebookRewardType type, int32_t amount) {
            OnFacebookRewardPaidOut(type, amount);
        }));
    handlers.push_back(FacebookRewardsInfo::OnFacebookCharacterReceived.Subscribe(
        [this](Characters::CharacterId character, int32_t outfit) { OnFacebookCharacterReceived(character, outfit); }));
    handlers.push_back(PromoCodeManager::instance().promoCodeUsed.Subscribe(
        [this](PromoCodeManager*, const PromoCodeEventArgs& e) { OnPromoCodeUsed(e); }));
    handlers.push_back(OfferWallManager::instance().onPendingRewardsReceived.Subscribe(
        [this](int32_t rewardAmount) { OnOfferWallRewardsReceived(rewardAmount); }));
    handlers.push_back(
        FriendHelperCrew::OnFriendCoinsReceived.Subscribe([this](int32_t amount) { OnFriendCoinsReceived(amount); }));
}

// The three WSA processor types share one vendor. A platform not listed logs an error and yields
// no vendor, and the purchase event that asked is still posted without one.
std::optional<std::string> AnalyticsEconomyEvents::GetPlatformVendor() {
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android:
        return "google";
    case engine::RuntimePlatform::IPhonePlayer:
        return "apple";
    case engine::RuntimePlatform::WSAPlayerX86:
    case engine::RuntimePlatform::WSAPlayerX64:
    case engine::RuntimePlatform::WSAPlayerARM:
        return "microsoft";
    case engine::RuntimePlatform::OSXEditor:
    case engine::RuntimePlatform::WindowsEditor:
        return "editor";
    default:
        AnalyticsEventGate::LogError("Could not determine purchase platform!");
        return std::nullopt;
    }
}

// May be called repeatedly: a live connection is kept, so a purchase is not reported twice. While
// no InAppManager exists, a call with true connects nothing and has to be made again later.
void AnalyticsEconomyEvents::SubscribeRealCurrencyPurchases(bool subscribe) {
    if (!subscribe) {
        _realCurrencyPurchases.Disconnect();
        return;
    }
    if (_realCurrencyPurchases.Connected()) return;
    if (InApp::InAppManager* inApp = InApp::InAppManager::existingInstance())
        _realCurrencyPurchases = inApp->onPurchaseSuccess.Subscribe(
            [this](const std::string& productId, bool wasRestored) { OnRealCurrencyPurchase(productId, wasRestored); });
}

void AnalyticsEconomyEvents::OnIngameCurrencyPurchaseCompleted(
    const PurchaseHandler::VarnokInGameCurrencyPurchaseEventArgs& e) {
    AnalyticsEventGate::Guarded("Exception in PurchaseHandler_OnIngameCurrencyPurchaseCompleted. {1}", [&] {
        const std::optional<int32_t> gameNumber = _host.GameNumberOrNull();
        // A free unlock costs nothing, so it gives one item-added event with -1 in place of a
        // purchase id and no purchase event. Sources other than the two tested here post nothing.
        if (e.ItemSource == Source::FreeUnlock) {
            _gate.PostEvent(OrvaneItemAddedEvent(Source::FreeUnlock, -1, std::nullopt, e.ItemTitleId, e.ItemType,
                                                 e.ItemBalanceAfter, e.AmountReceived));
        } else if (e.ItemSource == Source::IngameCurrencyPurchase) {
            // The price is negated because the event carries the change in currency: an item
            // costing 300 is reported as -300, next to the balance left afterwards.
            _gate.PostEvent(OrvaneIngameCurrencyPurchaseEvent(
                e.ItemTitleId, e.ItemType, e.PurchaseId, _host.GetMenusBeforeString(true), gameNumber,
                Currency(e.InGameCurrencyType), -e.Price, e.CurrencyBalanceAfter));
            // Items with ids of their own are reported one by one, each with balance 1 and amount
            // 1. Three ids give one purchase event and three item-added events under the same
            // PurchaseId. Without the list, a single event carries the full amount and the
            // balance.
            if (e.InstanceIds) {
                for (int64_t id : *e.InstanceIds)
                    _gate.PostEvent(OrvaneItemAddedEvent(e.ItemSource, e.PurchaseId, std::nullopt, e.ItemTitleId,
                                                         e.ItemType, 1, 1, id));
            } else {
                _gate.PostEvent(OrvaneItemAddedEvent(e.ItemSource, e.PurchaseId, std::nullopt, e.ItemTitleId,
                                                     e.ItemType, e.ItemBalanceAfter, e.AmountReceived, e.InstanceId));
            }
        }
        // Stands outside the source test, so the host hears of a mission skip however it was
        // obtained.
        if (e.ItemType == ItemType::SkipMission) _host.OnMissionSkipPurchased(e.InstanceId);
    });
}

void AnalyticsEconomyEvents::OnRealCurrencyPurchase(const std::string& productId, bool wasRestored) {
    AnalyticsEventGate::Guarded("Exception in InAppManager_OnPurchaseSuccess: {1}", [&] {
        // A restored purchase brings back something bought earlier, so it neither posts events nor
        // joins the player to the sample.
        if (wasRestored) return;
        // Where the store validates, only a purchase it found valid counts.
        if (_host.OnlyValidatedPurchases() &&
            InAppPurchase::InAppPurchaseProvider::instance().IsValidationSupportedOnCurrentPlatform()) {
            const InApp::InAppManager* inApp = InApp::InAppManager::existingInstance();
            // No manager and no verdict both leave this optional empty. An empty optional is
            // unequal to Valid, so an unconfirmed purchase is left out rather than counted.
            const auto verdict = inApp ? inApp->announcedValidation() : std::nullopt;
            if (verdict != InApp::InAppManager::ReceiptStatus::Valid) return;
        }
        // The product and its title id are looked up before anything is changed or posted. A
        // purchase that cannot be named is logged and dropped whole, without moving the player
        // into the sample.
        const InAppData::Product model = InAppData::Find(productId);
        if (!model) {
            AnalyticsEventGate::LogError("No catalogue product for the purchased id '{1}'", productId);
            return;
        }
        std::string itemTitleId;
        if (!ItemInfo::TryGetItemTitleId(model.get(), itemTitleId)) {
            AnalyticsEventGate::LogError("No item title id for the purchased product '{1}'", productId);
            return;
        }
        // One id serves the whole purchase: the host gets it when the player joins, and the
        // purchase event and its items carry it, which is what ties them together.
        const int64_t purchaseId = OrvaneRandom::DateTimeTicksRandomOffset();
        // Joining comes before the posts below, so they are made with the player already in the
        // sample. A player who is already a member skips this step.
        if (!_host.IsPartOfSample()) _host.JoinSampleWithPurchase(purchaseId);
        // Stays 0 when the store has no product information. The purchase is then still reported,
        // with the missing price logged as an error.
        float price = 0;
        InAppPurchase::ProductRequestResultInfo info;
        if (InAppPurchase::InAppPurchaseProvider::instance().TryGetLatestRequestedProductInfoForProductId(productId,
                                                                                                          info)) {
            price = AnalyticsHelper::GetLocalCurrencyPriceAsFloat(info.localizedPrice, model->itemType, itemTitleId);
        } else {
            Log::Analytics().LogErrorFormat(
                "[VARNOK Analytics] - {0:0.00}s : No store price for the item type {1} with item id {2}",
                engine::Time::realtimeSinceStartup(), model->itemType, itemTitleId);
        }
        const std::optional<int32_t> gameNumber = _host.GameNumberOrNull();
        _gate.PostEvent(OrvaneRealCurrencyPurchaseEvent(itemTitleId, model->itemType, purchaseId,
                                                        _host.GetMenusBeforeString(true), gameNumber,
                                                        GetPlatformVendor(), price));
        // A plain product gives one item-added event. A bundle gives one per content item, its
        // title prefixed with "bundle_", while the bundle's own title appears in the purchase
        // event. A bundle of two items thus makes three events in all, and one with no contents
        // makes just the purchase event.
        if (model->itemType != ItemType::Bundle) {
            _gate.PostEvent(OrvaneItemAddedEvent(Source::RealCurrencyPurchase, purchaseId, std::nullopt, itemTitleId,
                                                 model->itemType,
                                                 AnalyticsHelper::GetItemBalance(model->itemType, kAnyCharacter),
                                                 AnalyticsHelper::GetItemPayoutAmount(*model)));
        } else if (model->bundleContents) {
            for (const InAppItemModel::BundleItem& item : *model->bundleContents)
                _gate.PostEvent(OrvaneItemAddedEvent(
                    Source::RealCurrencyPurchase, purchaseId, std::nullopt, "bundle_" + ItemInfo::GetItemTitleId(item),
                    item.type, AnalyticsHelper::GetItemBalance(item.type, kAnyCharacter), item.amount));
        }
    });
}

// Reports a box when it is queued for opening, not what it later pays out. Rewards whose origin is
// no mystery box are passed over. The Uid goes along as the instance id, so that two boxes of the
// same type can be told apart.
void AnalyticsEconomyEvents::OnMysteryBoxAddedForUnlock(const CelebrationReward& reward) {
    AnalyticsEventGate::Guarded("Exception in RewardManager_OnMysteryBoxAddedForUnlock: {1}", [&] {
        // A box bought with coins or keys is already reported by its purchase.
        if (!AnalyticsHelper::IsMysteryBoxOrigin(reward.CelebrationRewardOrigin) ||
            reward.varnokAnalyticsSource == Source::IngameCurrencyPurchase)
            return;
        _gate.PostEvent(OrvaneItemAddedEvent(
            reward.varnokAnalyticsSource, reward.varnokAnalyticsSourceId, reward.varnokAnalyticsSourceMetaOrNull,
            ItemInfo::GetItemTitleId(RewardManager::ConvertRewardOriginToBoxType(reward.CelebrationRewardOrigin)),
            ItemType::Gachabox, 1, 1, reward.Uid));
    });
}

void AnalyticsEconomyEvents::OnDailyLetterCoinsRewarded(int32_t amount) {
    PostCoinsAdded(Source::DailyLetters, amount, "PlayerInfo_OnDailyLetterCoinsRewarded");
}

// Shared by the coin gains that have no source id and no detail text. The hook carries just the
// amount, and the balance is asked for here, so it includes the gain if the coins were credited
// before the hook was raised. The handler's name goes into the error message ahead of {1}.
void AnalyticsEconomyEvents::PostCoinsAdded(Source source, int32_t amount, std::string_view handler) {
    AnalyticsEventGate::Guarded("Exception in " + std::string(handler) + ": {1}", [&] {
        _gate.PostEvent(OrvaneItemAddedEvent(source, -1, std::nullopt, ItemInfo::GetItemTitleId(ItemType::Coins),
                                             ItemType::Coins,
                                             AnalyticsHelper::GetItemBalance(ItemType::Coins, kAnyCharacter), amount));
    });
}

void AnalyticsEconomyEvents::OnCharacterSkipped(Characters::CharacterId character, std::optional<int32_t> keys) {
    const std::string itemTitleId = "skipcharacter_" + ItemInfo::GetItemTitleId(character, std::nullopt);
    // A skip by video costs no currency, so it posts the item-added event alone and returns before
    // a purchase id is made.
    if (!keys) {
        _gate.PostEvent(
            OrvaneItemAddedEvent(Source::RewardedVideo, -1, std::nullopt, itemTitleId, ItemType::CharacterSkip, 1, 1));
        return;
    }
    const int64_t purchaseId = OrvaneRandom::DateTimeTicksRandomOffset();
    // Spending 3 keys is reported as -3, widened to 64 bits before the sign is turned. The
    // purchase event bears the general title of a character skip, and the item-added event after
    // it says which character was skipped. Both carry the same purchase id.
    _gate.PostEvent(OrvaneIngameCurrencyPurchaseEvent(
        ItemInfo::GetItemTitleId(ItemType::CharacterSkip), ItemType::CharacterSkip, purchaseId,
        _host.GetMenusBeforeString(true), std::nullopt, InGameCurrencyType::Keys, -int64_t{*keys},
        AnalyticsHelper::GetItemBalance(ItemType::Keys, kAnyCharacter)));
    _gate.PostEvent(OrvaneItemAddedEvent(Source::IngameCurrencyPurchase, purchaseId, std::nullopt, itemTitleId,
                                         ItemType::CharacterSkip, 1, 1));
}

void AnalyticsEconomyEvents::OnPromoCodeUsed(const PromoCodeEventArgs& e) {
    const std::pair<ItemType, int32_t> kinds[] = {{ItemType::Character, e.numCharacters()},
                                                  {ItemType::Board, e.numBoards()},
                                                  {ItemType::Coins, e.numCoins()},
                                                  {ItemType::Keys, e.numKeys()}};
    // One code can grant several kinds, and each kind with a count above 0 gets its own event with
    // the code as its detail text. A code for 500 coins and 2 keys posts two events, coins first
    // as the table is ordered.
    for (const auto& [type, count] : kinds)
        if (count > 0)
            _gate.PostEvent(OrvaneItemAddedEvent(Source::PromotionCode, -1, e.code(), ItemInfo::GetItemTitleId(type),
                                                 type, AnalyticsHelper::GetItemBalance(type, kAnyCharacter), count));
}

// Shared by paid-out, multiplied and doubled rewards. Multiplying replaces just the source: the
// source id, detail text, title and amounts still come from the converted reward. The handler text
// is joined directly to {1}, so callers must end it with their own punctuation and space.
void AnalyticsEconomyEvents::OnRewardGranted(const CelebrationReward& reward, bool multiplied,
                                             std::string_view handler) {
    AnalyticsEventGate::Guarded("Exception in " + std::string(handler) + "{1}", [&] {
        const ItemAddedParameters p = AnalyticsHelper::ConvertRewardToItemAddedParameters(reward);
        _gate.PostEvent(OrvaneItemAddedEvent(multiplied ? Source::GachaboxDuplication : p.source, p.sourceId,
                                             p.sourceMeta, p.itemTitleId, p.itemType, p.itemBalanceAfter, p.itemDelta));
    });
}

void AnalyticsEconomyEvents::OnConsumablesRewardWithVideo(ItemType itemType, int32_t amount) {
    // The detail text names the offer behind the video. Any item type beyond these three is still
    // posted, marked "NotSet".
    const char* meta = itemType == ItemType::Scoreboosters ? "FreeScoreBooster"
                       : itemType == ItemType::Headstarts  ? "FreeHeadstart"
                       : itemType == ItemType::Hoverboards ? "FreeHoverboards"
                                                           : "NotSet";
    _gate.PostEvent(OrvaneItemAddedEvent(Source::RewardedVideo, -1, std::string(meta),
                                         ItemInfo::GetItemTitleId(itemType), itemType,
                                         AnalyticsHelper::GetItemBalance(itemType, kAnyCharacter), amount));
}

void AnalyticsEconomyEvents::OnRewardURLOpened(const std::string& linkId, int32_t amount) {
    AnalyticsEventGate::Guarded("Exception in EarnCoinsData_OnRewardURLOpened: {1}", [&] {
        std::string meta = linkId;
        // The link id is lowered so that different spellings report as one: "Page_One" becomes
        // "page_one". The cast to unsigned char is needed because std::tolower is undefined for
        // negative values, which a plain char may hold.
        for (char& c : meta)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        _gate.PostEvent(OrvaneItemAddedEvent(Source::SocialMedia, -1, meta, ItemInfo::GetItemTitleId(ItemType::Coins),
                                             ItemType::Coins,
                                             AnalyticsHelper::GetItemBalance(ItemType::Coins, kAnyCharacter), amount));
    });
}

void AnalyticsEconomyEvents::OnFacebookRewardPaidOut(FacebookRewardsInfo::FacebookRewardType rewardType,
                                                     int32_t amount) {
    AnalyticsEventGate::Guarded("Exception in FacebookRewardsPopup_OnFacebookRewardPaidOut: {1}", [&] {
        // The hook names a reward type, while the events need an item type. The title, the type
        // and the balance below all follow from this one conversion.
        const ItemType itemType = AnalyticsHelper::ConvertFacebookRewardToItemType(rewardType);
        _gate.PostEvent(OrvaneItemAddedEvent(Source::SocialMedia, -1, std::string(kFacebookLoginMeta),
                                             ItemInfo::GetItemTitleId(itemType), itemType,
                                             AnalyticsHelper::GetItemBalance(itemType, kAnyCharacter), amount));
    });
}

void AnalyticsEconomyEvents::OnFacebookCharacterReceived(Characters::CharacterId character, int32_t outfitIndex) {
    AnalyticsEventGate::Guarded("Exception in FacebookRewardsPopup_OnFacebookCharacterReceived: {1}", [&] {
        // The balance is asked for the received character itself, unlike the other gains here,
        // which pass kAnyCharacter. The outfit index is resolved to an outfit first, as the title
        // id depends on both.
        _gate.PostEvent(OrvaneItemAddedEvent(
            Source::SocialMedia, -1, std::string(kFacebookLoginMeta),
            ItemInfo::GetItemTitleId(character, Outfits::GetOutfitForCharacter(character, outfitIndex)),
            ItemType::Character, AnalyticsHelper::GetItemBalance(ItemType::Character, character), 1));
    });
}

// Matches one lump payout to the offers that were waiting for it. With 100 for offer 7 and 250 for
// offer 9 pending, a payout of 350 posts two events and removes both entries. A payout of 400 does
// not add up, so it posts one event of 400 with source id -1 and clears the list.
void AnalyticsEconomyEvents::OnOfferWallRewardsReceived(int32_t rewardAmount) {
    AnalyticsEventGate::Guarded("Exception in OfferWallManager_OnPendingRewardsReceived: {1}", [&] {
        // The pending offers: reward amount as text -> offer id as text.
        // A copy: the loop below removes the entries it reports.
        const VarnokAnalyticsSave::TextMap pending = VarnokAnalyticsSave::VarnokAnalyticsGetPendingOfferRewards();
        // Summed in 64 bits, so that several large amounts cannot overflow before the comparison.
        // An amount that is no whole number adds 0.
        int64_t sum = 0;
        for (const auto& [amount, offer] : pending)
            sum += AnalyticsHelper::ParseWhole<int32_t>(amount).value_or(0);
        const std::string title = ItemInfo::GetItemTitleId(ItemType::Coins);
        if (rewardAmount != sum) {
            // Offers we cannot tell apart: one payout, and the pending list starts afresh.
            _gate.PostEvent(OrvaneItemAddedEvent(Source::OfferWall, -1, std::nullopt, title, ItemType::Coins,
                                                 InventorySave::coins(), rewardAmount));
            VarnokAnalyticsSave::VarnokAnalyticsClearPendingOffers();
            return;
        }
        // Reached when the amounts add up exactly, so each offer can be reported under its own id.
        // An offer id that is no whole number is reported as -1.
        for (const auto& [amount, offer] : pending) {
            _gate.PostEvent(OrvaneItemAddedEvent(
                Source::OfferWall, AnalyticsHelper::ParseWhole<int64_t>(offer).value_or(-1), std::nullopt, title,
                ItemType::Coins, InventorySave::coins(), AnalyticsHelper::ParseWhole<int32_t>(amount).value_or(-1)));
            // Removed right after its event is posted, so that the next payout is not compared
            // with an offer already reported. The amount text is the key of the entry.
            VarnokAnalyticsSave::VarnokAnalyticsRemovePendingOffer(amount);
        }
    });
}

void AnalyticsEconomyEvents::OnFriendCoinsReceived(int32_t amount) {
    // Friends' coins have no offer or purchase behind them, so the shared coin report is enough.
    PostCoinsAdded(Source::FacebookFriends, amount, "FriendHelperCrew_OnFriendCoinsReceived");
}

} // namespace VARNOK::Components::Analytics::Integration
