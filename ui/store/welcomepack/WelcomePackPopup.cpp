/*
 * Shows the welcome pack offer and reacts when it is bought. Init and Show put on colours and
 * fixed texts; OnEnable subscribes to the store's success event, looks up the pack, draws the
 * board, makes the countdown and fills the labels, and OnDisable ends the subscription. A tap on
 * buy hands the work to _purchase, but its outcome is not returned from there: OnPurchaseSuccess
 * hears it from the store's event and filters by product. _inAppPack links the steps, since
 * SetupLabels does nothing until OnEnable has found the pack.
 */
#include "ui/store/welcomepack/WelcomePackPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/scheduling/timers/Timer.h"
#include "foundation/utilities/text/Layers.h"
#include "localization/Localized.h"
#include "store/offers/WelcomePackManager.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/store/screen/StoreWidgets.h"

namespace UI::WelcomePack {

namespace {

using Localization::Localized;

constexpr const char* kEvent = "welcome_pack_purchased";
constexpr const char* kSource = "source_of_purchase";

// Alpha is fixed at 0xFF, so colours made here are opaque: Hex(0x89, 0x00, 0x2D) has red 137,
// green 0 and blue 45.
engine::Color Hex(uint8_t r, uint8_t g, uint8_t b) {
    return engine::Color32{r, g, b, 0xFF};
}

} // namespace

// Members missing from this list get their default value in the copy, so a new template field has
// to be added here as well as to ENGINE_REFERENCES. The empty _timer is what makes the copy build
// its own countdown in OnEnable.
WelcomePackPopup::WelcomePackPopup(const WelcomePackPopup& other)
    : UIPopup(other), _title(other._title), _subtitle(other._subtitle),
      _hoverBoardRenderObject(other._hoverBoardRenderObject), _boardName(other._boardName),
      _mainCellTexture(other._mainCellTexture), _bgSprite(other._bgSprite), _cell1Label(other._cell1Label),
      _cell2Label(other._cell2Label), _cell3Label(other._cell3Label), _cell1Bg(other._cell1Bg),
      _cell2Bg(other._cell2Bg), _cell3Bg(other._cell3Bg), _buyButtonLabel(other._buyButtonLabel),
      _timerPrefab(other._timerPrefab), _timerContainer(other._timerContainer) {}

ENGINE_REMAP_REFERENCES(WelcomePackPopup, UIPopup)

void WelcomePackPopup::Init() {
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* title = _title.get()) title->SetColor(colors.midnight);
    if (engine::ui::Label* subtitle = _subtitle.get()) subtitle->SetColor(colors.peacock);
    UI::Store::Colour(_boardName.get(), Hex(0x89, 0x00, 0x2D), colors.lightShadow);
    UI::Store::Gradient(_bgSprite.get(), Hex(0xDD, 0x01, 0x63), Hex(0xFF, 0xB0, 0x99));
    for (engine::ui::Sprite* cell : {_cell1Bg.get(), _cell2Bg.get(), _cell3Bg.get()})
        if (cell) cell->SetColor(Hex(0xA9, 0x00, 0x4B));
    for (engine::ui::Label* label : {_cell1Label.get(), _cell2Label.get(), _cell3Label.get()})
        if (label) {
            label->SetColor(colors.white);
            label->SetEffectColor(colors.shadow);
        }
}

void WelcomePackPopup::Show() {
    refparts::SetText(_title, Localized("WELCOME_PACK_TITLE"));
    refparts::SetText(_subtitle, Localized("LIMITED_TIME_OFFER"));
    if (UI::WelcomePackManager::IsWelcomePackActive()) return;
    // Ended while it waited in the queue (or opened after the days ran out).
    engine::Ref<WelcomePackPopup> self(this);
    // The lambda holds a Ref instead of this because the popup may be gone by the next frame. The
    // isActive check keeps a popup that was closed in the meantime from being closed twice.
    Tessal::Common::Timer::Timer::ExecuteNextFrame([self] {
        if (WelcomePackPopup* popup = self.get(); popup && popup->isActive()) popup->ClosePopup();
    });
}

void WelcomePackPopup::OnEnable() {
    UIPopup::OnEnable();
    // With no initialised store there is no subscription, and the popup then hears no purchase
    // success. The handler captures this, so it must not outlive the popup's enabled time;
    // OnDisable resets it.
    if (InApp::InAppManager::isInitialized())
        if (InApp::InAppManager* store = InApp::InAppManager::existingInstance())
            _purchaseSuccess = store->onPurchaseSuccess.Subscribe(
                [this](const std::string& productId, bool restored) { OnPurchaseSuccess(productId, restored); });
    // A pack found once is kept for later showings. If the offer is over before any pack was
    // found, _inAppPack stays empty and SetupLabels leaves the labels as they are.
    if (UI::WelcomePackManager::IsWelcomePackActive() && !_inAppPack) _inAppPack = FindPack();
    SetupModel();
    // The countdown is made on the first enabling that has both template parts. Later enablings
    // find _timer set, so they add no second one and do not call StartTimer again.
    if (!_timer && _timerPrefab && _timerContainer) {
        engine::GameObject* made = engine::Instantiate(_timerPrefab->gameObject(), _timerContainer.get());
        // The prototype sits under a deactivated parent in the template; the copy is switched on
        // explicitly and placed at the container's origin.
        made->SetActive(true);
        made->transform()->SetLocalPosition({0, 0, 0});
        UI::Generic::TimerHelper* timer = made->GetComponent<UI::Generic::TimerHelper>();
        _timer = timer;
        const UI::ColorData& colors = UI::ColorData::instance();
        timer->SetTimerColors(colors.mahogany, colors.sun);
        timer->SetAlignment(UI::Generic::Layout::HorizontalAlignment::Center);
        timer->StartTimer(UI::WelcomePackManager::welcomePackTimeLeft());
    }
    SetupLabels();
}

void WelcomePackPopup::OnDisable() {
    _purchaseSuccess.reset();
    UIPopup::OnDisable();
}

void WelcomePackPopup::SetupModel() {
    // Kept across showings: an initialised preview is not built again.
    ShowPackBoard(_mainCellRenderTextureSetup, _mainCellTexture.get());
}

void WelcomePackPopup::SetupLabels() {
    if (!_inAppPack || !_inAppPack->bundleContents) return;
    refparts::SetText(_title, Localized("WELCOME_PACK_TITLE"));
    // TextsOf gives an empty string for a missing item, and that is still passed on, so a cell
    // without an amount does not keep an older text.
    const PackTexts texts = TextsOf(*_inAppPack);
    refparts::SetText(_boardName, texts.boardName);
    refparts::SetText(_cell1Label, texts.cell1);
    refparts::SetText(_cell2Label, texts.cell2);
    refparts::SetText(_cell3Label, texts.cell3);
    refparts::SetText(_buyButtonLabel, _inAppPack->localizedPrice());
}

// Focus moves the board's object between two layers: _2DOVERLAYCLIP while the popup has focus,
// _2DGUI after LoseFocus. The two methods must keep naming the same object.
void WelcomePackPopup::GainFocus() {
    if (engine::GameObject* board = _hoverBoardRenderObject.get()) board->SetLayer(Layers::Instance()._2DOVERLAYCLIP);
}

void WelcomePackPopup::LoseFocus() {
    if (engine::GameObject* board = _hoverBoardRenderObject.get()) board->SetLayer(Layers::Instance()._2DGUI);
}

// The empty callback means that a board found owned after the restore ends the buy without a word
// to this popup. When Start refuses, the stored source stays that of the buy already running.
void WelcomePackPopup::OnPurchaseClick() {
    // The source of this tap, kept until the next one.
    if (!_purchase.Start({})) return;
    _lastScreenNameWhenPressingBuy = CurrentSource();
}

void WelcomePackPopup::OnCloseButtonClicked() {
    Flurry::LogEventWithAParameter(kEvent, kSource, "Closed");
    ClosePopup();
}

void WelcomePackPopup::OnPurchaseSuccess(const std::string& productId, bool wasRestored) {
    if (!IsWelcomePackProduct(productId)) return;
    Flurry::LogEventWithAParameter(kEvent, kSource, "Purchased");
    // The order of the operands matters: a restore stops at the first one and does not use up the
    // claim.
    const bool celebrate = !wasRestored && ClaimCelebration();
    if (isActive()) ClosePopup();
    // A restore ends here, with the popup closed but no celebration and no source logged.
    if (wasRestored) return;
    if (celebrate) {
        const InAppData::Product bought = InAppData::Find(productId);
        if (bought && bought->bundleContents)
            if (UIScreenController* controller = UIScreenController::Instance())
                controller->ShowRewardAnimationForBundlePurchase(*bought->bundleContents, productId);
    }
    // A fresh purchase logs the event a second time, now with the place of the tap, whether or not
    // this view won the celebration.
    Flurry::LogEventWithAParameter(kEvent, kSource, _lastScreenNameWhenPressingBuy);
}

} // namespace UI::WelcomePack
