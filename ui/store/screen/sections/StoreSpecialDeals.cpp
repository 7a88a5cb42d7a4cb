/*
 * Builds the special deals block and handles the taps on its three boxes. CreateSpecialDealCells
 * fills one payload per box from the upgrade catalogue, adds the look and callbacks for its type
 * and hands it to the cell, which later calls back into this object. The daily gift depends on the
 * saved date of the last gift, while the other two go through PurchaseHandler and give their
 * reward in its callback. Callbacks that use this object first check that the screen still exists,
 * since the object lives no longer than the screen.
 */
#include "ui/store/screen/sections/StoreSpecialDeals.h"

#include <array>

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "localization/Localized.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/records/Upgrades.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/screen/StoreColours.h"
#include "ui/store/screen/StoreRefreshRequest.h"
#include "ui/store/screen/cells/StarterPack.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"
#include "ui/store/screen/sections/StoreSectionHost.h"

namespace {

using Payload = StoreContainerSmall::StoreContainerSmallPayload;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Store::Shade;

// The row's cells appear in this order. The switch in CreateSpecialDealCells treats whatever is
// neither the daily gift nor the mystery box as the token box, so a new type here needs its own
// case there.
constexpr std::array<UpgradeType, 3> kSpecialDealBoxTypes{UpgradeType::dailyGiftMiniMysteryBox, UpgradeType::mysterybox,
                                                          UpgradeType::tokenmysterybox};

using Localization::Localized;

void PushCelebration() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushCelebrationPopup();
}

void PushPopup(std::string_view name) {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushPopup(name);
}

// Collectable now, or waiting for the next day with its timer.
void SetDailyGiftLook(Payload& payload, bool available) {
    // Used on a new payload and also on a copy of the one a cell already shows. That is why both
    // states write the same fields, and the price text and icon are cleared: nothing of the former
    // look may stay behind.
    payload.valueText = Localized(available ? "STORE_DAILY_GIFT_TITLE" : "STORE_DAILY_GIFT_UNAVAILABLE");
    if (available)
        payload.priceText = Localized("STORE_DAILY_GIFT_BUTTON_TEXT");
    else
        payload.priceText.clear();
    payload.priceTypeIconName.clear();
    payload.showTimerIcon = !available;
    payload.clickable = available;
    payload.showcheckedSubIcon = !available;
    payload.showStars = available;
}

constexpr UI::Store::CellShades kDailyGiftShades{0x39A50EFF, 0xA5E93AFF, 0x367300FF, 0x60AC1CFF, 0x016501FF};
constexpr UI::Store::CellShades kMysteryBoxShades{0x2F6CECFF, 0x7CCCFFFF, 0x093C7BFF, 0x397DB4FF, 0x004E7AFF};
constexpr UI::Store::CellShades kTokenBoxShades{0x00BB9DFF, 0x95F5CAFF, 0x05857DFF, 0x11B9B3FF, 0x026762FF};

} // namespace

bool StoreSpecialDeals::IsDailyGiftAvailable() {
    // Compares calendar days, not 24 hours: a gift taken at 23:50 can be taken again at 00:10. A
    // saved day later than today, as after the clock is set back, counts as not available.
    return UserSave::dailyGiftLastGiven().Date() < Tessal::CDateTime::Now().Date();
}

void StoreSpecialDeals::CreateSpecialDeals() {
    const UI::ColorData& palette = UI::ColorData::instance();
    _parts.host.CreateSegmentDivider(
        {Localized("STORE_HEADER_SPECIAL_DEALS"), palette.crimson, palette.white, palette.shadow});
    _parts.host.CreateSpacer(StoreSectionHost::SEGMENT_SPACING_HEIGHT);
    CreateSpecialDealCells();
    // Once the last bundle bought is BundleTier5, the starter pack is left out together with its
    // spacer.
    if (UserSave::lastPurchasedBundle() != InAppData::BundleTier::BundleTier5) {
        if (engine::GameObject* pack = _parts.host.Add(_parts.starterPackPrefab.get())) {
            if (auto* starter = pack->GetComponent<StarterPack>()) starter->Init();
            _parts.host.CreateSpacer(StoreSectionHost::SEGMENT_SPACING_HEIGHT);
        }
    }
}

void StoreSpecialDeals::CreateSpecialDealCells() {
    engine::GameObject* row = _parts.host.Add(_parts.smallContainerLayoutPrefab.get());
    if (!row) return;
    const UI::ColorData& palette = UI::ColorData::instance();
    const auto& catalogue = Upgrades::upgrades();
    const ILiveEvents::IActiveEvent* event = LiveEvents::GetActiveEventManager(OvEventType::None);
    const bool biggerJackpot = event && event->GetEventType() == OvEventType::BiggerJackpot;

    for (UpgradeType type : kSpecialDealBoxTypes) {
        Payload payload;
        payload.valueEffectColor = palette.white;
        // A type absent from the catalogue still gets its cell, with no icon and with only the
        // texts the switch below sets.
        if (auto found = catalogue.find(type); found != catalogue.end()) {
            const Upgrade& upgrade = found->second;
            payload.iconName = upgrade.iconNameMenu.value_or("");
            payload.valueText = Localized(upgrade.name.value_or(""));
            // The price at tier 0 is just a starting value: the daily gift replaces it with its
            // button text or nothing, and the token box replaces it when it is free or finished.
            payload.priceText = std::to_string(upgrade.GetPriceToIncreaseTier(0));
        }
        // The callbacks keep a raw pointer to this object, so each of them tests this reference to
        // the screen before using it. Without the test, a tap or refresh arriving after the
        // screen's end would reach a destroyed object.
        engine::Ref<engine::Object> self(&_parts.screen);
        switch (type) {
        case UpgradeType::dailyGiftMiniMysteryBox:
            Shade(payload, kDailyGiftShades);
            SetDailyGiftLook(payload, IsDailyGiftAvailable());
            payload.showcheckedSubIcon = false;
            payload.onButtonClicked = [self, this] {
                if (self.get()) CollectDailyGift();
            };
            payload.onInfoButtonClicked = [] { PushPopup(UIScreens::PRIZE_MMB_POPUP); };
            payload.onContainerShouldRefresh = [self, this](StoreContainerSmall& cell) {
                if (self.get()) DailyGiftRefresh(cell);
            };
            break;
        case UpgradeType::mysterybox:
            Shade(payload, kMysteryBoxShades);
            payload.priceTypeIconName = "icon_coin_large";
            payload.showEventSubIcon = biggerJackpot;
            payload.onButtonClicked = [self, this] {
                if (self.get()) BuyMysteryBox();
            };
            payload.onInfoButtonClicked = [] { PushPopup(UIScreens::PRIZE_MB_POPUP_KEYS); };
            break;
        default:
            Shade(payload, kTokenBoxShades);
            // Having no tokens left outranks the free box: the cell reads as finished and can't be
            // clicked even if the free one was never taken. The key icon appears only when there
            // is a price to pay.
            if (!PlayerMysteryBox::AreTokensAvailable()) {
                payload.priceText = Localized("TOKEN_BOX_FINISHED");
                payload.showcheckedSubIcon = true;
                payload.clickable = false;
            } else if (!UserSave::hasUserRecievedFreeTokenMysteryBox()) {
                payload.priceText = Localized("FREE");
            } else {
                payload.priceTypeIconName = "icon_key";
            }
            payload.onButtonClicked = [self, this] {
                if (self.get()) BuyTokenBox();
            };
            payload.onInfoButtonClicked = [] { PushPopup(UIScreens::TOKEN_MYSTERY_BOX_PRIZES_POPUP); };
            break;
        }
        engine::GameObject* cell = _parts.host.Add(_parts.purchaseContainerPrefab.get(), row->transform());
        // The cells share one prefab, so a failure here would repeat for the others. The spacer
        // and the alignment below still follow.
        if (!cell) break;
        if (type == UpgradeType::dailyGiftMiniMysteryBox) _mysteryBoxObject = cell->transform();
        if (auto* container = cell->GetComponent<StoreContainerSmall>()) container->Setup(std::move(payload));
    }
    _parts.host.CreateSpacer(StoreSectionHost::ELEMENT_SPACING_HEIGHT);
    if (auto* layout = row->GetComponent<UI::Generic::Layout::Layout>()) layout->Align(true);
}

void StoreSpecialDeals::CollectDailyGift() {
    // Tested again at the tap, because the cell may still look collectable. After a first tap has
    // saved today's date, a second one ends here and gives nothing.
    if (!IsDailyGiftAvailable()) return;
    const DateTime utcNow = Tessal::CDateTime::UtcNow();
    // The time is saved as local time, made from UTC plus the zone's offset, so that its date can
    // be compared with Now() in IsDailyGiftAvailable. At 22:30 UTC with an offset of two hours,
    // 00:30 of the next day is saved, and the gift waits for the midnight after that.
    const TimeSpan offset = Tessal::Common::Utility::TimeUtility::GetCurrentTimeZoneUTCOffset(Tessal::CDateTime::Now());
    UserSave::SetDailyGiftLastGiven(DateTime(utcNow.Ticks() + offset.Ticks(), DateTimeKind::Local));
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::MysteryBoxMini, Info::ObtainableItemSource::FreeUnlock,
                                     std::nullopt, std::nullopt);
    PushCelebration();
    Flurry::LogEvent("Daily Gift Collected");
}

void StoreSpecialDeals::DailyGiftRefresh(StoreContainerSmall& cell) {
    const bool available = IsDailyGiftAvailable();
    // The footer and the cell are set up again only when the state turns, not on each refresh. The
    // flag starts as true, so a gift already taken makes the first refresh count as a turn.
    if (available != _dailyGiftCurrentlyAvailable) {
        _dailyGiftCurrentlyAvailable = available;
        _parts.host.RefreshFooterStickers();
        // Starting from the cell's own payload keeps its icon, shades and callbacks; only the
        // fields that depend on availability change.
        Payload payload = cell.payload();
        SetDailyGiftLook(payload, available);
        cell.Setup(std::move(payload));
    }
    // Collectable: no timer to count down.
    if (available) return;
    // The wait ends at the midnight after the last gift, whatever the hour it was taken. For a
    // gift taken at 15:00, a refresh at 23:59:30 shows 30 seconds left.
    const DateTime next = UserSave::dailyGiftLastGiven().Date().AddDays(1);
    const TimeSpan left(next.Ticks() - Tessal::CDateTime::Now().Ticks());
    // Nothing left is possible only if midnight passes between the availability test above and
    // this reading of the clock. The store is then asked to refresh so that the gift becomes
    // collectable.
    if (left <= TimeSpan()) StoreRefreshRequest::Raise();
    cell.SetButtonTimeLeft(left);
}

void StoreSpecialDeals::BuyMysteryBox() {
    // The box is given inside the callback and not after this call, so no reward is added before
    // the purchase reports back. The callback captures nothing and so doesn't need the store
    // screen to be still there.
    PurchaseHandler::Instance().PurchaseUpgrade(
        UpgradeType::mysterybox,
        [] {
            RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::MysteryBox,
                                             Info::ObtainableItemSource::IngameCurrencyPurchase, std::nullopt,
                                             std::nullopt);
            PushCelebration();
            Flurry::LogEvent("Shop MysteryBox purchased");
        },
        [] {});
}

void StoreSpecialDeals::BuyTokenBox() {
    if (!PlayerMysteryBox::AreTokensAvailable()) return;
    if (!UserSave::hasUserRecievedFreeTokenMysteryBox()) {
        _parts.host.FreeTokenBoxTaken();
    }
    // Copied because the parts hold only a reference to the name, and the callback may run after
    // the screen that owns it has gone.
    const std::string screen = _parts.screenName;
    PurchaseHandler::Instance().PurchaseUpgrade(
        UpgradeType::tokenmysterybox,
        [screen] {
            RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::TokenMysteryBox,
                                             Info::ObtainableItemSource::IngameCurrencyPurchase, std::nullopt,
                                             std::nullopt);
            PushCelebration();
            Flurry::LogEventWithAParameter("Character Token Box Opened", "ScreenName", screen);
            // Tokens may have run out since the check at the top. The refresh then rebuilds the
            // cell in its finished look.
            if (!PlayerMysteryBox::AreTokensAvailable()) StoreRefreshRequest::Raise();
        },
        [] {});
}
