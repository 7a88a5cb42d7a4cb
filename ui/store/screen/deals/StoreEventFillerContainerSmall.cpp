/*
 * Sells a one-day deal, either super mystery boxes or a pack of one character's tokens. The deal
 * lives in the save, reached through Deal(), and the cell only displays it, so it survives a
 * restart. Setup checks the shop items, draws a new deal if the saved one has run out, and shows
 * it; the flags it sets hold back the other methods until then. Update replaces a deal that has
 * expired or whose tokens have become useless. OnClick starts the purchase, whose success handler
 * marks the deal as bought, queues the rewards and opens the celebration.
 */
#include "ui/store/screen/deals/StoreEventFillerContainerSmall.h"

#include <algorithm>

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/random/TRandom.h"
#include "foundation/random/containers/CollectionExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/records/Characters.h"
#include "progression/records/MysteryBox.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/animations/UnscaledAnimation.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/store/offers/PreviewClips.h"
#include "ui/store/screen/StoreColours.h"
#include "ui/store/screen/StoreWidgets.h"

namespace {

using ItemType = IngameShopItems::IngameShopItemType;
using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;
using UI::Screens::RewardManagement::UnlockItemSource;

using UI::Store::Rgba;

using Localization::Localized;

const IngameShopItems::IngameShopItem* Item(ItemType type) {
    const std::shared_ptr<const IngameShopItems> items = IngameShopItems::instance();
    return items ? items->GetItem(type) : nullptr;
}

// The index can come from the save and the lists from the shop items, so a mismatch reads as 0. In
// a list of two, index 1 gives the second value, while 2 and -1 give 0.
int32_t At(const std::vector<int32_t>& values, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : 0;
}

} // namespace

StoreEventFillerContainerSmall::StoreEventFillerContainerSmall(const StoreEventFillerContainerSmall& other)
    : engine::Behaviour(other), _fill(other._fill), _titleText(other._titleText), _subtitleText(other._subtitleText),
      _renderTexture(other._renderTexture), _icon(other._icon), _subIconEventIcon(other._subIconEventIcon),
      _starObject(other._starObject), _buyButton(other._buyButton), _buyButtonLayout(other._buyButtonLayout),
      _buyButtonLabel(other._buyButtonLabel), _buyButtonPriceIcon(other._buyButtonPriceIcon),
      _buyButtonPurchasedIcon(other._buyButtonPurchasedIcon), _alignTimer(other._alignTimer),
      _tokenPrefabs(other._tokenPrefabs), _tokenAnimation(other._tokenAnimation),
      _mysteryBoxAnimation(other._mysteryBoxAnimation) {}

ENGINE_REMAP_REFERENCES(StoreEventFillerContainerSmall, engine::Behaviour)

StoreEventFillerDealSaveData& StoreEventFillerContainerSmall::Deal() {
    // The first access creates the record. The reference points into an object owned by the save,
    // so it is fetched again where it is needed, as the purchase handlers do, and not kept in the
    // cell.
    std::shared_ptr<StoreEventFillerDealSaveData> deal = UserSave::currentStoreFillerDeal();
    if (!deal) {
        UserSave::SetCurrentStoreFillerDeal(std::make_shared<StoreEventFillerDealSaveData>());
        deal = UserSave::currentStoreFillerDeal();
    }
    return *deal;
}

// These minimums match the indexes used later: tokens use entry 0, boxes an index drawn from two
// offers. Code that reads the items after Setup relies on this check, so a further offer needs its
// minimum raised here too.
bool StoreEventFillerContainerSmall::IsContentValid(const IngameShopItems& items) {
    const auto* tokens = items.GetItem(ItemType::fillercharactertokens);
    const auto* boxes = items.GetItem(ItemType::fillersupermysterybox);
    return tokens && boxes && !tokens->prices().empty() && !tokens->payoutAmounts().empty() &&
           boxes->prices().size() >= 2 && boxes->payoutAmounts().size() >= 2;
}

// The deal ends one day after its start, and a draw sets the start to midnight. A deal drawn at
// 15:00 is stored as from 00:00 that day and so has nine hours left; past the end the span goes
// negative, which is the signal for a new draw.
TimeSpan StoreEventFillerContainerSmall::ComputeTimeLeft() const {
    const DateTime end = Deal().currentStoreFillerDealStartTime.AddDays(1);
    return TimeSpan(end.Ticks() - Tessal::CDateTime::Now().Ticks());
}

void StoreEventFillerContainerSmall::Start() {
    Setup();
}

void StoreEventFillerContainerSmall::Setup() {
    const UI::ColorData& palette = UI::ColorData::instance();
    UI::Store::Gradient(_fill.get(), Rgba(0x00BB9DFF), Rgba(0x95F5CAFF));
    UI::Store::Colour(_titleText.get(), Rgba(0x026762FF), palette.lightShadow);
    UI::Store::Colour(_subtitleText.get(), Rgba(0x026762FF), engine::Color::white());
    if (AlignTimer* timer = _alignTimer.get()) timer->SetTimerColor(palette.mahogany);
    const std::shared_ptr<const IngameShopItems> items = IngameShopItems::instance();
    _contentValid = items && IsContentValid(*items);
    // _initiated is not set on this path, so Update and OnEnable stay idle, and _contentValid
    // makes OnClick return. No deal is drawn or saved from incomplete shop items.
    if (!_contentValid) {
        engine::Debug::LogError("[StoreEventFillerContainerSmall] the shop items \"" +
                                std::string(IngameShopItems::RESOURCE_PATH) +
                                "\" lack the filler deals' prices or payouts; the deal is not sold");
        m_buyButton.SetAvailable(false);
        return;
    }
    _timeLeft = ComputeTimeLeft();
    if (_timeLeft < TimeSpan()) ResetCurrentFillerDeal();
    UpdateContent();
    _initiated = true;
}

// Overwrites the saved deal in place: new start, not bought, and a fresh draw that prefers tokens
// and falls back to boxes. fillerDealTokenType keeps its old value until a token deal is drawn, so
// the exclusion below refers to the last token deal even if box days lay in between.
void StoreEventFillerContainerSmall::ResetCurrentFillerDeal() {
    StoreEventFillerDealSaveData& deal = Deal();
    deal.currentStoreFillerDealStartTime = Tessal::CDateTime::Today();
    deal.currentStoreFillerDealPurchased = false;
    std::vector<Characters::CharacterId> candidates;
    const auto* tokens = Item(ItemType::fillercharactertokens);
    // A missing or zero payout gives pack 0 and leads to the box deal. Otherwise a character
    // qualifies only if a whole pack is of use: with a pack of 10, one who can use 10 more tokens
    // is in and one who can use 9 is out.
    const int32_t pack = tokens ? At(tokens->payoutAmounts(), 0) : 0;
    if (PlayerMysteryBox::AreTokensAvailable() && pack > 0) {
        for (Characters::CharacterId id : MysteryBox::TOKEN_REWARD_IDS)
            if (CharacterManager::AmountOfUsefulTokens(id) >= pack) candidates.push_back(id);
        // Not yesterday's character twice in a row while there is a choice.
        if (candidates.size() > 1)
            candidates.erase(std::remove(candidates.begin(), candidates.end(), deal.fillerDealTokenType),
                             candidates.end());
    }
    if (candidates.empty()) {
        deal.fillerDealType = ItemType::fillersupermysterybox;
        deal.fillerDealIndex = Tessal::Common::Utility::TRandom::Range(0, 2);
    } else {
        deal.fillerDealTokenType = Tessal::Common::Extensions::GetRandomElement(candidates);
        deal.fillerDealType = ItemType::fillercharactertokens;
        deal.fillerDealIndex = 0;
    }
    // Saved now: a restart before the next save would draw the day's deal again.
    SaveManager::Save();
}

// The enum value is the position in _tokenPrefabs, so the template list has to follow the enum's
// order. Ids from 0 to 4 are accepted if the list is long enough; id 5 is refused even with six
// entries. The caller then goes on without a token model.
std::optional<Menus::RenderTextureObject>
StoreEventFillerContainerSmall::GetCharacterTokenModelPrefab(Characters::CharacterId id) const {
    const auto index = static_cast<size_t>(id);
    if (static_cast<int32_t>(id) < 0 || index >= 5 || index >= _tokenPrefabs.size()) {
        engine::Debug::LogError("Icon for character " + std::to_string(static_cast<int32_t>(id)) +
                                " is not implemented");
        return std::nullopt;
    }
    return _tokenPrefabs[index];
}

void StoreEventFillerContainerSmall::UpdateContent() {
    if (!_contentValid) return;
    if (!_tokenModelRenderTexture) _tokenModelRenderTexture = std::make_unique<Menus::DefaultRenderTextureSetup>();
    for (const auto* sprite :
         {_buyButtonPriceIcon.get(), _buyButtonPurchasedIcon.get(), _icon.get(), _subIconEventIcon.get()})
        if (sprite) sprite->gameObject()->SetActive(false);
    // Has to follow the loop that hides the sprites: it can switch the price icon or the tick back
    // on, and the loop would undo that.
    UpdateBuyButton();
    const StoreEventFillerDealSaveData& deal = Deal();
    const Menus::CameraSettings settings = UI::Store::ClearCamera();
    std::vector<Menus::RenderTextureObject> objects;
    if (deal.fillerDealType == ItemType::fillersupermysterybox) {
        engine::ui::Sprite* icon = _icon.get();
        if (icon) icon->gameObject()->SetActive(true);
        // UpdateContent runs again after purchases and resets, so the stored pointer keeps a
        // second animation component from being added to the same icon.
        if (icon && !_mystBoxAnimator && _mysteryBoxAnimation) {
            auto* animator = icon->gameObject()->AddComponent<UI::Generic::UnscaledAnimation>();
            animator->SetLoop(true);
            animator->SetPlayAutomatically(true);
            animator->SetClip(_mysteryBoxAnimation);
            animator->StartAnimating(0.0f);
            _mystBoxAnimator = animator;
        }
        const ILiveEvents::IActiveEvent* event = LiveEvents::GetActiveEventManager(OvEventType::None);
        if (engine::ui::Sprite* sub = _subIconEventIcon.get())
            sub->gameObject()->SetActive(event && event->GetEventType() == OvEventType::BiggerJackpot);
        if (engine::ui::Label* title = _titleText.get()) title->SetText(Localized("DAILY_CHALLENGE_SUPER_MYSTERY_BOX"));
        if (engine::ui::Label* subtitle = _subtitleText.get())
            subtitle->SetText(LocalizedFormat::Format(
                Localized("NUMBER_BOXES"),
                At(Item(ItemType::fillersupermysterybox)->payoutAmounts(), deal.fillerDealIndex)));
    } else {
        if (std::optional<Menus::RenderTextureObject> model = GetCharacterTokenModelPrefab(deal.fillerDealTokenType)) {
            model->animationClip = _tokenAnimation;
            objects.push_back(*model);
        }
        const auto& characters = Characters::characterData();
        if (engine::ui::Label* title = _titleText.get()) {
            auto found = characters.find(deal.fillerDealTokenType);
            title->SetText(found == characters.end() ? std::string() : Localized(found->second.name));
        }
        if (engine::ui::Label* subtitle = _subtitleText.get())
            subtitle->SetText(LocalizedFormat::Format(
                Localized("NUMBER_TOKENS"),
                At(Item(ItemType::fillercharactertokens)->payoutAmounts(), deal.fillerDealIndex)));
    }
    // A box deal is shown by its sprite, so its list holds the star alone; a token deal has the
    // character's model before it, if one was found.
    objects.push_back(_starObject);
    _tokenModelRenderTexture->Setup(_renderTexture.get(), objects, &settings, true, true);
}

// A token deal also counts as sold out when its character can use no more tokens, for instance
// after getting them elsewhere. Update replaces such a deal, but a click or a redraw may come
// first.
bool StoreEventFillerContainerSmall::IsSoldOut() const {
    const StoreEventFillerDealSaveData& deal = Deal();
    return deal.currentStoreFillerDealPurchased ||
           (deal.fillerDealType == ItemType::fillercharactertokens &&
            !CharacterManager::IsTokenUseful(deal.fillerDealTokenType, nullptr, false));
}

void StoreEventFillerContainerSmall::UpdateBuyButton() {
    if (!_contentValid) return;
    const StoreEventFillerDealSaveData& deal = Deal();
    if (IsSoldOut()) {
        m_buyButton.SetAvailable(false);
        m_buyButton.SetLabel(Localized("STORE_CELL_PURCHASED"));
        m_buyButton.ShowPriceIcon(false);
        m_buyButton.ShowPurchasedTick(true);
    } else {
        const auto* item = Item(deal.fillerDealType);
        m_buyButton.SetAvailable(true);
        m_buyButton.SetLabel(std::to_string(At(item->prices(), deal.fillerDealIndex)));
        m_buyButton.ShowPriceIcon(item->priceType == PurchaseData::UnlockType::Keys);
        m_buyButton.ShowPurchasedTick(false);
    }
    m_buyButton.Align();
}

void StoreEventFillerContainerSmall::OnClick() {
    if (!_contentValid) return;
    StoreEventFillerDealSaveData& deal = Deal();
    if (IsSoldOut()) {
        engine::Debug::LogError("Shouldn't be able to purchase currently");
        return;
    }
    // The handlers may run after the cell is gone, so they go through this reference and test it.
    // Marking the deal and granting the rewards do not depend on the cell.
    engine::Ref<StoreEventFillerContainerSmall> self(this);
    if (deal.fillerDealType == ItemType::fillersupermysterybox) {
        const int32_t index = deal.fillerDealIndex;
        const int32_t amount = At(Item(ItemType::fillersupermysterybox)->payoutAmounts(), index);
        PurchaseHandler::Instance().PurchaseShopItem(
            ItemType::fillersupermysterybox, amount, index,
            [self, amount](const std::vector<int64_t>& instanceIds) {
                Deal().currentStoreFillerDealPurchased = true;
                if (StoreEventFillerContainerSmall* cell = self.get()) cell->UpdateContent();
                // One roll per box, so a payout of 3 can queue three rewards. A roll without a
                // result is skipped but i still advances, which keeps each id with its own box: if
                // i = 1 gives nothing, i = 2 still takes instanceIds[2].
                for (int32_t i = 0; i < amount; ++i) {
                    std::shared_ptr<CelebrationReward> reward = PlayerMysteryBox::Roll(MysteryBox::Type::Super);
                    if (!reward) continue;
                    reward->CelebrationRewardOrigin = CelebrationRewardOrigin::SuperMysteryBox;
                    reward->unlockItemSource = UnlockItemSource::FillerSale;
                    reward->varnokAnalyticsSource = Info::ObtainableItemSource::IngameCurrencyPurchase;
                    // The id has to be set before its reward is added. With fewer ids than boxes,
                    // the later rewards are added without one.
                    if (static_cast<size_t>(i) < instanceIds.size())
                        RewardManager::SetNextRewardUid(instanceIds[static_cast<size_t>(i)]);
                    RewardManager::AddRewardToUnlock(reward);
                }
                RewardManager::canShowMultipleQueuedCelebrations = true;
                if (UIScreenController* controller = UIScreenController::Instance()) controller->PushCelebrationPopup();
            },
            [] {});
    } else {
        const int32_t amount = At(Item(ItemType::fillercharactertokens)->payoutAmounts(), 0);
        PurchaseHandler::Instance().PurchaseShopItem(
            ItemType::fillercharactertokens, amount, 0,
            [self, amount](const std::vector<int64_t>&) {
                StoreEventFillerDealSaveData& bought = Deal();
                bought.currentStoreFillerDealPurchased = true;
                if (StoreEventFillerContainerSmall* cell = self.get()) cell->UpdateBuyButton();
                // One reward carries the whole amount, unlike the boxes, which are rolled one by
                // one.
                auto reward = std::make_shared<CelebrationReward>();
                reward->characterId = bought.fillerDealTokenType;
                reward->amount = amount;
                reward->CelebrationRewardOrigin = CelebrationRewardOrigin::UnlockItem;
                reward->rewardType = CelebrationRewardType::token;
                reward->unlockItemSource = UnlockItemSource::FillerSale;
                reward->varnokAnalyticsSource = Info::ObtainableItemSource::IngameCurrencyPurchase;
                RewardManager::AddRewardToUnlock(reward);
                if (UIScreenController* controller = UIScreenController::Instance()) controller->PushCelebrationPopup();
            },
            [] {});
    }
}

void StoreEventFillerContainerSmall::OnEnable() {
    if (_initiated) UpdateBuyButton();
}

void StoreEventFillerContainerSmall::Update() {
    if (!_initiated) return;
    const TimeSpan left = ComputeTimeLeft();
    _timeLeft = left;
    // The purchase flag matters below: the tokens just bought may leave the character with no
    // further use for more, and without the flag a bought deal would be swapped for a new one on
    // the same day.
    const StoreEventFillerDealSaveData& deal = Deal();
    if (left < TimeSpan()) {
        ResetCurrentFillerDeal();
        UpdateContent();
    } else if (!deal.currentStoreFillerDealPurchased && deal.fillerDealType == ItemType::fillercharactertokens &&
               !CharacterManager::IsTokenUseful(deal.fillerDealTokenType, nullptr, false)) {
        // Replaced at once, with the same start: its end stays the coming midnight.
        const DateTime start = deal.currentStoreFillerDealStartTime;
        // The draw also sets the start to today and clears the purchase flag, so the earlier start
        // has to be read before it and put back after it.
        ResetCurrentFillerDeal();
        Deal().currentStoreFillerDealStartTime = start;
        // The draw has already saved its own start; this second save stores the restored one.
        SaveManager::Save();
        UpdateContent();
    }
    if (AlignTimer* timer = _alignTimer.get()) timer->SetTimeRemaining(left);
}
