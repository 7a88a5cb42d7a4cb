/*
 * Runs the welcome pack's banner: it fills in the texts and the board preview, keeps the countdown
 * going and sells the pack. The button's look is worked out in one place from whether the board is
 * owned, and Init, enabling and a finished purchase all go through it. A click only starts the
 * purchase and notes the screen it came from. The result arrives through the store's success
 * event, which is listened to only while the banner is enabled.
 */
#include "ui/store/welcomepack/WelcomePackBannerHelper.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "store/offers/WelcomePackManager.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/screen/StoreWidgets.h"
#include "ui/store/screen/deals/DealCellLook.h"

namespace UI::WelcomePack {

namespace {

using Localization::Localized;
using UI::Store::Style;

} // namespace

ENGINE_REMAP_REFERENCES(WelcomePackBannerHelper, engine::Behaviour)

void WelcomePackBannerHelper::Init() {
    _offered.initiated = true;
    // OnEnable does the same lookup, so whichever runs first finds the pack and the other keeps
    // it. Without a pack the texts below stay empty and the button shows the default price text.
    if (!_offered.inAppPack) _offered.inAppPack = FindPack();
    ShowPackBoard(_offered.preview, _mainCellTexture.get());
    const UI::ColorData& colors = UI::ColorData::instance();
    Style(_title.get(), Localized("WELCOME_PACK_TITLE"), colors.white, colors.shadow);
    const PackTexts texts = _offered.inAppPack ? TextsOf(*_offered.inAppPack) : PackTexts{};
    Style(_boardName.get(), texts.boardName, engine::Color32{0x89, 0x00, 0x2D, 0xFF}, colors.white);
    Style(_cell1Label.get(), texts.cell1, colors.white, colors.shadow);
    Style(_cell2Label.get(), texts.cell2, colors.white, colors.shadow);
    Style(_cell3Label.get(), texts.cell3, colors.white, colors.shadow);
    if (engine::ui::Label* caption = _timerTextLabel.get()) caption->SetText(Localized("TIMER_ENDS_IN"));
    if (AlignTimer* timer = _alignTimer.get()) {
        timer->SetTimerColor(colors.mahogany);
        // Update repeats this every frame; setting it here gives the timer a value before the
        // first one.
        timer->SetTimeRemaining(UI::WelcomePackManager::welcomePackTimeLeft());
    }
    UpdateButtonState();
}

void WelcomePackBannerHelper::UpdateButtonState() {
    // Ownership is asked afresh on each call and nothing is remembered, so the method can be
    // called at any time and as often as needed. The layout is aligned last, after the label and
    // the tick have changed.
    const bool owned = Data::Managers::BoardManager::IsBoardOwned(Info::Boards::BoardId::starterPackBoard01);
    UI::Store::ShowAvailable(_buyButton.get(), !owned);
    if (engine::ui::Label* label = _buyButtonLabel.get()) {
        if (owned)
            label->SetText(Localized("STORE_CELL_PURCHASED"));
        else
            label->SetText(_offered.inAppPack ? _offered.inAppPack->localizedPrice()
                                              : Localized("BUY_INAPP_NOPRICE_DEFAULT"));
    }
    if (engine::ui::Sprite* tick = _buyButtonCheckedSprite.get()) tick->gameObject()->SetActive(owned);
    if (UI::Generic::Layout::Layout* layout = _buyButtonLayout.get()) layout->Align();
}

void WelcomePackBannerHelper::OnEnable() {
    if (!_offered.inAppPack) _offered.inAppPack = FindPack();
    if (InApp::InAppManager::isInitialized())
        if (InApp::InAppManager* store = InApp::InAppManager::existingInstance())
            _offered.purchaseSuccess = store->onPurchaseSuccess.Subscribe(
                [this](const std::string& productId, bool restored) { OnPurchaseSuccess(productId, restored); });
    // Before Init there is nothing to update, and Init sets the button itself. On later enables
    // this picks up a board that became owned while the banner was disabled.
    if (_offered.initiated) UpdateButtonState();
}

void WelcomePackBannerHelper::OnDisable() {
    _offered.purchaseSuccess.reset();
}

void WelcomePackBannerHelper::Update() {
    ShowDealTimeLeft(UI::WelcomePackManager::welcomePackTimeLeft(), _alignTimer.get());
}

void WelcomePackBannerHelper::OnPurchaseClick() {
    // Bought already: the button only looks so, it must not sell again.
    if (Data::Managers::BoardManager::IsBoardOwned(Info::Boards::BoardId::starterPackBoard01)) return;
    // The callback is wrapped so that it runs only while this banner is alive. When Start refuses,
    // the method leaves before the source is written, so the name of the earlier click is kept.
    if (!_offered.purchase.Start(refparts::WhileAlive<&WelcomePackBannerHelper::UpdateButtonState>(*this))) return;
    _offered.lastScreenNameWhenPressingBuy = CurrentSource();
}

void WelcomePackBannerHelper::OnPurchaseSuccess(const std::string& productId, bool wasRestored) {
    // The event reports purchases of other products too, and those must not touch this banner.
    if (!IsWelcomePackProduct(productId)) return;
    if (!wasRestored) {
        // A restored purchase gets neither the animation nor the log entry. The claim decides on
        // the animation alone; the event is logged whether or not it succeeds.
        if (ClaimCelebration()) {
            const InAppData::Product bought = InAppData::Find(productId);
            if (bought && bought->bundleContents)
                if (UIScreenController* controller = UIScreenController::Instance())
                    controller->ShowRewardAnimationForBundlePurchase(*bought->bundleContents, productId);
        }
        Flurry::LogEventWithAParameter("welcome_pack_purchased", "source_of_purchase",
                                       _offered.lastScreenNameWhenPressingBuy);
    }
    // Reached for new and restored purchases alike, since both can change who owns the board.
    UpdateButtonState();
}

} // namespace UI::WelcomePack
