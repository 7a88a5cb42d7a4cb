/*
 * Runs the popup for a coin or key shortfall: a row of store cells, perhaps with a coins-for-video
 * cell, or an OK button and a label when no purchase can be made. Show takes the popup data from
 * InAppManager, and RefreshPopupContent writes the texts and builds the dynamic content anew. A
 * button handler records its action with SetClosingTexts, reports it through Payout and then
 * closes the popup. Hide reports a Cancel if no action was recorded, then clears the data that
 * Payout reads. A video that covers part of the shortfall keeps the popup open and rebuilds it for
 * the rest.
 */
#include "ui/store/popups/NotEnoughCurrencyPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/scheduling/timers/Timer.h"
#include "game/revive/Revive.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "progression/records/CelebrationReward.h"
#include "progression/rewards/CooldownManager.h"
#include "progression/rewards/RewardManager.h"
#include "store/offers/StoreABManager.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/buttons/OkButtonHelper.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/labels/BuyMoreInStoreLabelHelper.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/ingame/revive/SaveMeManager.h"
#include "ui/store/popups/BeatBotBanner.h"
#include "ui/store/screen/StoreColours.h"
#include "ui/store/screen/cells/ShopCellManager.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"

#include <algorithm>
#include <vector>

namespace {

using Action = NotEnoughCurrencyPopup::PopupClosingAction;
using namespace UI::Screens::RewardManagement;

using Localization::Localized;

using UI::Store::Rgba;

// No Game instance counts as no run. A caller that gets true may therefore use the instance
// without a null test, as BackButtonPressed does.
bool RunInProgress() {
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    return game && game->IsInGame.Value();
}

// The analytics text for the charges used so far: 0 gives "No Cooldown", 2 gives
// "Cooldown_2_watched".
std::string CooldownStep() {
    const int32_t used = CooldownManager::GetChargesUsed(NotEnoughCurrencyPopup::kCoinsCooldown);
    return used == 0 ? std::string("No Cooldown") : "Cooldown_" + std::to_string(used) + "_watched";
}

} // namespace

ENGINE_REMAP_REFERENCES(NotEnoughCurrencyPopup, UIPopup)

bool NotEnoughCurrencyPopup::isInRun() const {
    const UIScreenController* controller = UIScreenController::Instance();
    // Stricter than RunInProgress: a run with some other screen on top does not count here.
    return RunInProgress() && controller && controller->GetTopScreenName() == UIScreens::INGAME_SCREEN;
}

// Null in, null out, so callers can pass unset references and test the result once. The copy is
// switched on explicitly, so it shows even if the prefab is kept inactive.
engine::GameObject* NotEnoughCurrencyPopup::Add(engine::GameObject* prefab, engine::Transform* parent) {
    if (!prefab || !parent) return nullptr;
    engine::GameObject* instance = engine::Instantiate(prefab, parent);
    instance->SetActive(true);
    return instance;
}

void NotEnoughCurrencyPopup::Show() {
    // None means that no button has reported yet; Hide relies on it to tell whether a Cancel is
    // still due.
    _open.closing = Action::None;
    const InApp::InAppManager* manager = InApp::InAppManager::existingInstance();
    // With no manager the data is empty, and the refresh returns without touching the template.
    _popupData = manager ? manager->GetPopupData() : std::nullopt;
    RefreshPopupContent();
}

// Runs from Show and again after a video that covers part of the shortfall, so each step has to
// work on content that is already built.
void NotEnoughCurrencyPopup::RefreshPopupContent() {
    if (!_popupData) return;
    const InApp::InAppManagerPopupData& data = *_popupData;
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* title = _popupTitle.get()) {
        title->SetText(data.popupTitle);
        title->SetColor(colors.midnight);
    }
    if (engine::ui::Label* description = _popupDescription.get()) {
        // coinPrice is 0 on a first showing, which selects the manager's own text. After a video
        // it holds what is still missing: 500 missing and 200 earned gives the add-on text with
        // 300.
        description->SetText(_open.coinPrice != 0
                                 ? Tessal::Common::Extensions::StringExtensions::Format(
                                       Localized("NOT_ENOUGH_COINS_POPUP_ADD_ON_COINS"), _open.coinPrice)
                                 : data.popupDescription);
        description->SetColor(colors.peacock);
    }
    // An error message hides both the coins and the keys content; otherwise exactly one of the two
    // is on.
    if (engine::GameObject* coins = _uiContentCoins.get()) coins->SetActive(!data.isErrorMessage && data.isCoinsPack);
    if (engine::GameObject* keys = _uiContentKeys.get()) keys->SetActive(!data.isErrorMessage && !data.isCoinsPack);
    if (parentScreen() == kWordEventParent && !data.isErrorMessage)
        Flurry::LogEvent(data.isCoinsPack ? "Attempt to buy coins for Veded Avivora"
                                          : "Attempt to buy keys for the Veded Avivora");

    ClearDynamicContent();
    CreateDynamicContent();

    // The outer layout is aligned after the dynamic content is built and aligned, since it has to
    // arrange the finished content. The outline and close button are anchored last, to the result.
    if (UI::Generic::Layout::Layout* outer = _contentVerticalLayout.get()) outer->Align(true);
    for (engine::ui::Widget* widget : {_bgOutline.get(), _closeButton.get()})
        if (widget) widget->UpdateAnchors();

    // Recorded now and sent later by Payout, so the event tells what was available when the
    // content was built. The charge is tested first: without one the cache is not asked.
    if (!CooldownManager::HasCharge(kCoinsCooldown))
        _open.flurryVideoAvailable = "No_caching_not_attempted";
    else
        _open.flurryVideoAvailable = StoreVideos::IsCached(kPopupVideoLocation) ? "Yes" : "No_caching_failed";
}

void NotEnoughCurrencyPopup::ClearDynamicContent() {
    // At once, not at the frame's end: the build below must not find the old row.
    if (engine::Transform* root = _dynamicContentRoot.get()) {
        // The children are collected before the first is destroyed, because DestroyImmediate
        // changes the child count and indexes while a loop over the root would still be using
        // them.
        std::vector<engine::GameObject*> children;
        for (int32_t i = 0; i < root->childCount(); ++i)
            children.push_back(root->GetChild(i)->gameObject());
        for (engine::GameObject* child : children)
            engine::DestroyImmediate(child);
    }
    // These belong to the destroyed content. Clearing panelDepthSet lets RaisePanelDepths lift the
    // new panels.
    _open.smallContainerLayout = nullptr;
    _open.banner = nullptr;
    _open.panelDepthSet = false;
}

void NotEnoughCurrencyPopup::CreateDynamicContent() {
    ClearDynamicContent();
    engine::Transform* root = _dynamicContentRoot.get();
    // The data must be present here; RefreshPopupContent has tested it before the call.
    const InApp::InAppManagerPopupData& data = *_popupData;
    if (data.canMakePurchase) {
        if (!_open.smallContainerLayout) _open.smallContainerLayout = Add(_smallContainerLayoutPrefab.get(), root);
        // Without a layout object the offer cells go straight under the root.
        engine::Transform* row = _open.smallContainerLayout ? _open.smallContainerLayout->transform() : root;
        // Three cells at most: a video cell and two offers, or three offers. A null offer, or one
        // whose cell could not be made, uses up no slot.
        int32_t freeSlots = 3;
        // The video is offered for coins, outside a run, with a charge left and the video already
        // cached.
        if (data.isCoinsPack && CooldownManager::HasCharge(kCoinsCooldown) && !RunInProgress() &&
            StoreVideos::IsCached(kCoinsForVideoLocation)) {
            AddVideoCell();
            --freeSlots;
        }
        // A copy of the list, so that VerifyCoinList works on it and not on the popup data, which
        // a later refresh reads again. The items themselves are shared.
        std::vector<std::shared_ptr<InAppItemModel>> offers = data.bestOffers;
        StoreABManager::VerifyCoinList(offers);
        for (const std::shared_ptr<InAppItemModel>& offer : offers) {
            if (freeSlots < 1) break;
            if (!offer) continue;
            engine::GameObject* cellObject = Add(_smallContainerPrefab.get(), row);
            StoreContainerSmall* cell = cellObject ? cellObject->GetComponent<StoreContainerSmall>() : nullptr;
            if (!cell) continue;
            StoreContainerSmall::StoreContainerSmallPayload payload = ShopCellManager::GetCellPayloadForOffer(*offer);
            engine::Ref<NotEnoughCurrencyPopup> self(this);
            // The offer's own handler is moved into the capture before the assignment replaces it.
            // On a click the purchase runs first, then the popup reports and closes; the Ref is
            // asked after the purchase, as the popup may be gone by then.
            payload.onButtonClicked = [purchase = std::move(payload.onButtonClicked), self] {
                if (purchase) purchase();
                if (NotEnoughCurrencyPopup* popup = self.get()) popup->OnPurchaseItemClicked();
            };
            cell->Setup(std::move(payload));
            --freeSlots;
        }
        if (_open.smallContainerLayout) {
            if (auto* layout = _open.smallContainerLayout->GetComponent<UI::Generic::Layout::Layout>()) {
                layout->Align(true);
                // The next-frame pass picks up sizes that change after the first one. The row may
                // be destroyed before it runs, for example by a rebuild, so it is held by a Ref.
                engine::Ref<UI::Generic::Layout::Layout> again(layout);
                Tessal::Common::Timer::Timer::ExecuteNextFrame([again] {
                    if (UI::Generic::Layout::Layout* l = again.get()) l->Align(true);
                });
            }
        }
        // The banner comes before the depth pass because its panels sit under the same root and
        // need the same lift.
        UpdateBanner();
        RaisePanelDepths();
        UpdateCoinsForAdButton();
    } else {
        if (engine::GameObject* above = _emptySpaceAboveDynamicContent.get()) above->SetActive(true);
        if (engine::GameObject* ok = Add(_okButtonPrefab.get(), root)) {
            if (auto* button = ok->GetComponent<UI::ButtonHelpers::OkButtonHelper>()) {
                // The handle is kept in a member so that the subscription outlasts this block.
                _okClicked = button->OkButtonClicked.Subscribe(
                    refparts::WhileAlive<&NotEnoughCurrencyPopup::OnOkClicked>(*this));
            }
        }
        if (engine::GameObject* label = Add(_buyMoreLabelPrefab.get(), root))
            if (auto* helper = label->GetComponent<UI::Helpers::BuyMoreInStoreLabelHelper>())
                helper->UpdateBuyMoreInStoreLabel();
    }
    // The inner layout comes first; RefreshPopupContent aligns the outer one after this method
    // returns.
    if (UI::Generic::Layout::Layout* layout = _dynamicContentVerticalLayout.get()) layout->Align(true);
}

void NotEnoughCurrencyPopup::AddVideoCell() {
    // There is no fallback to the root here: without a row the parent is null, Add returns null
    // and no cell is made.
    engine::Transform* row = _open.smallContainerLayout ? _open.smallContainerLayout->transform() : nullptr;
    engine::GameObject* cellObject = Add(_smallContainerPrefab.get(), row);
    StoreContainerSmall* cell = cellObject ? cellObject->GetComponent<StoreContainerSmall>() : nullptr;
    if (!cell) return;
    const UI::ColorData& colors = UI::ColorData::instance();
    // Filled by hand, since there is no store offer from which ShopCellManager could build it.
    StoreContainerSmall::StoreContainerSmallPayload payload;
    payload.frameTopColor = Rgba(0x155889FF);
    payload.frameBottomColor = Rgba(0x1B6AA5FF);
    payload.fillTopColor = Rgba(0x0284D1FF);
    payload.fillBottomColor = Rgba(0x19D7ECFF);
    payload.iconName = "coin_pack_4";
    payload.valueText = Localized("COINS_FOR_AD_BUTTON_DESCRIPTION");
    payload.valueColor = colors.midnight;
    payload.valueEffectColor = colors.lightShadow;
    payload.priceText = Localized("STORE_VIDEO_WATCH");
    payload.showAdIcon = true;
    payload.onButtonClicked = refparts::WhileAlive<&NotEnoughCurrencyPopup::OnVideoCellClicked>(*this);
    cell->Setup(std::move(payload));
    cellObject->SetName("CoinsForVideo");
}

// The banner and the empty space below the content take turns: one is switched off when the other
// is due.
void NotEnoughCurrencyPopup::UpdateBanner() {
    engine::GameObject* below = _emptySpaceBelowDynamicContent.get();
    if (UI::Screens::FirstPurchaseBonusManager::isFirstPurchaseBonusActive()) {
        // Made on first use and kept, so a further call sets up the same banner again and adds no
        // second one.
        if (!_open.banner) {
            if (engine::GameObject* banner = Add(_firstPurchaseBannerPrefab.get(), _dynamicContentRoot.get()))
                _open.banner = banner->GetComponent<BeatBotBanner>();
        }
        if (BeatBotBanner* banner = _open.banner.get()) {
            banner->gameObject()->SetActive(true);
            banner->Setup();
        }
        if (below) below->SetActive(false);
    } else {
        if (BeatBotBanner* banner = _open.banner.get()) banner->gameObject()->SetActive(false);
        if (below) below->SetActive(true);
    }
}

void NotEnoughCurrencyPopup::UpdateCoinsForAdButton() {
    engine::GameObject* button = _coinsForAdButton.get();
    if (!button) return;
    const bool cached = StoreVideos::IsCached(kPopupVideoLocation);
    const bool coins = _popupData->isCoinsPack;
    // The same conditions as for the video cell, but checked against the cache of the popup's own
    // video location.
    const bool show = !RunInProgress() && cached && coins && CooldownManager::HasCharge(kCoinsCooldown);
    button->SetActive(show);
    if (show)
        Flurry::LogEventWithAParameter("Attempt to show not enough coin video button", "Result", "Fill;popup");
    else if (!cached && coins)
        Flurry::LogEventWithAParameter("Attempt to show not enough coin video button", "Result", "No_Fill;popup");
}

void NotEnoughCurrencyPopup::RaisePanelDepths() {
    // The lift is added to the current depth, so it may run once per build. With the popup at 20,
    // a panel at 3 goes to 23; a second pass would make it 43.
    if (_open.panelDepthSet) return;
    _open.panelDepthSet = true;
    const engine::ui::Panel* own = _popupPanel.get();
    engine::Transform* root = _dynamicContentRoot.get();
    if (!own || !root) return;
    const int32_t lift = own->depth();
    for (engine::ui::Panel* panel : root->gameObject()->GetComponentsInChildren<engine::ui::Panel>(false))
        panel->SetDepth(panel->depth() + lift);
}

void NotEnoughCurrencyPopup::OnVideoCellClicked() {
    // The click itself grants nothing; the charge and the reward are handled in the callback.
    StoreVideos::Show(kCoinsForVideoLocation, refparts::WhileAlive<&NotEnoughCurrencyPopup::OnVideoWatched>(*this));
}

void NotEnoughCurrencyPopup::OnVideoWatched() {
    // A negative amount becomes 0, so a video cannot increase the shortfall below.
    const int32_t amount = std::max(StoreVideos::CoinsForVideoAmount(), 0);
    // Consumed before SetClosingTexts and the refresh, because both read the cooldown: one for the
    // step text, the other to decide whether to offer another video.
    CooldownManager::Consume(kCoinsCooldown);
    auto reward = std::make_shared<CelebrationReward>();
    reward->CelebrationRewardOrigin = CelebrationRewardOrigin::UnlockItem;
    reward->rewardType = CelebrationRewardType::coins;
    reward->amount = amount;
    reward->unlockItemSource = UnlockItemSource::FreeCoins;
    reward->tessalAnalyticsSourceId = std::string("FreeCoins");
    // Added before the celebration popup is pushed, so that the reward is there when it opens.
    RewardManager::AddRewardToUnlock(reward);
    UIScreenController* controller = UIScreenController::Instance();
    if (controller) controller->PushCelebrationPopup();
    SetClosingTexts(Action::VideoCoins, "Video", std::to_string(amount));
    Payout(Action::VideoCoins);
    // The data is gone if the popup was hidden in the meantime. The reward is already granted and
    // logged by then; what follows matters for an open popup.
    if (!_popupData) return;
    // With 500 missing, a video worth 200 leaves 300 and the popup stays; one worth 500 leaves 0
    // and it closes. The subtraction is done in 64 bits so that it cannot overflow.
    const int64_t remaining = static_cast<int64_t>(_popupData->currencyMissing) - amount;
    if (remaining < 1) {
        _open.coinPrice = 0;
        // The closing action is still VideoCoins here, so a Hide that follows reports no Cancel.
        if (controller) controller->ClosePopup(kName);
        return;
    }
    _open.coinPrice = static_cast<int32_t>(remaining);
    // Written back so that a further video counts down from the rest and not from the first
    // amount.
    _popupData->currencyMissing = _open.coinPrice;
    // The video's close is no close of the popup: it stays open for the rest.
    _open.closing = Action::None;
    RefreshPopupContent();
}

// Has to run before Payout, which sends these texts. Callers pass "-1" as the reward when no video
// was watched.
void NotEnoughCurrencyPopup::SetClosingTexts(Action action, const char* buttonName, std::string reward) {
    _open.closing = action;
    _open.flurryButtonName = buttonName;
    _open.flurryVideoReward = std::move(reward);
    _open.flurryCooldownStep = CooldownStep();
}

// Runs after the offer's purchase handler. Payout logs a Buy but makes no call on the purchase
// manager for it.
void NotEnoughCurrencyPopup::OnPurchaseItemClicked() {
    SetClosingTexts(Action::Buy, "IAP", "-1");
    Payout(Action::Buy);
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup(kName);
}

// Reaches the manager as a failed purchase, while OnCancelClicked reports a cancelled one. Both
// send the button name "Closed", so the popup event does not tell them apart.
void NotEnoughCurrencyPopup::OnOkClicked() {
    SetClosingTexts(Action::Ok, "Closed", "-1");
    Payout(Action::Ok);
    if (UIScreenController* controller = UIScreenController::Instance()) controller->CloseActivePopups(kName);
}

void NotEnoughCurrencyPopup::OnCancelClicked() {
    SetClosingTexts(Action::Cancel, "Closed", "-1");
    Payout(Action::Cancel);
    if (UIScreenController* controller = UIScreenController::Instance()) controller->CloseActivePopups(kName);
}

void NotEnoughCurrencyPopup::BackButtonPressed() {
    // The hide reports a Cancel, which already declines a revive that waits for
    // these keys; a second decline would end the run twice.
    const bool reviveWaitsForPurchase = SaveMeManager::isPurchaseMadeFromIngame;
    // The flag is copied before this call, because the Cancel reported on the way can change the
    // state behind it.
    UIPopup::BackButtonPressed();
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    // Left to do here is the case of a dead player in a running game with no revive waiting for a
    // purchase.
    if (!reviveWaitsForPurchase && RunInProgress() && game->isDead)
        if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
}

void NotEnoughCurrencyPopup::Hide() {
    UIPopup::Hide();
    // Covers a close that came through no button handler, such as the back button. Handlers record
    // their action before they close, so one close is not reported twice.
    if (_open.closing == Action::None) {
        SetClosingTexts(Action::Cancel, "Closed", "-1");
        Payout(Action::Cancel);
    }
    _open.closing = Action::None;
    // Cleared after the report, since Payout needs the data to notify the manager.
    _popupData.reset();
    _open.coinPrice = 0;
}

// Sends the popup event in every case. The manager calls and the word-event logs need the popup
// data and are skipped without it.
void NotEnoughCurrencyPopup::Payout(Action action) {
    Flurry::LogEventWithSeveralParameters(Flurry::EVENT_NOT_ENOUGH_CURRENCY_POPUP,
                                          Flurry::Parameters{{"Video_Available", _open.flurryVideoAvailable},
                                                             {"Button_Name", _open.flurryButtonName},
                                                             {"Video_Reward", _open.flurryVideoReward},
                                                             {"Cooldown_step", _open.flurryCooldownStep}});
    if (!_popupData) return;
    if (InApp::InAppManager* manager = InApp::InAppManager::existingInstance()) {
        // Ok and Cancel are passed on as the end of the purchase attempt; Buy and VideoCoins make
        // no call here.
        if (action == Action::Ok) manager->NativePurchaseFail();
        if (action == Action::Cancel) manager->NativePurchaseCancelled();
    }
    // The logs below are for a popup opened from the word event, and an error message is not
    // counted as a purchase attempt.
    if (parentScreen() != kWordEventParent || _popupData->isErrorMessage) return;
    const bool coins = _popupData->isCoinsPack;
    switch (action) {
    case Action::Ok:
        Flurry::LogEvent(coins ? "Unable to buy coins for Veded Avivora" : "Unable to buy keys for Veded Avivora");
        break;
    case Action::Cancel:
        Flurry::LogEvent(coins ? "Canceled buying coins for Veded Avivora" : "Canceled buying keys for Veded Avivora");
        break;
    case Action::Buy:
        Flurry::LogEvent(coins ? "Bought coins for Veded Avivora" : "Bought keys for Veded Avivora");
        break;
    // VideoCoins ends up here: it has been sent with the popup event and gets no word-event log.
    default:
        break;
    }
}
