/*
 * Fills the views of the first-purchase bonus with text, a character model and list sizes, and
 * leads from them to the store. The popup turns the big character on in Show and off in Hide, and
 * its buttons act through UIScreenController. The banner and the two list helpers subscribe in
 * Awake to the bonus manager's became-inactive event, undo their bonus state when it fires, and
 * drop the subscription in OnDestroy. The list helpers must record their start sizes before the
 * bonus sizes are written, because the event handlers restore from those records.
 */
#include "ui/store/popups/FirstPurchaseBonusPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "presentation/menu/ModelScreen.h"
#include "startup/records/Globals.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/resizers/ScrollViewHeightResizer.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/models/FirstPurchaseBonusBannerPreview.h"
#include "ui/menus/models/UIModelController.h"

namespace {

using Bonus = UI::Screens::FirstPurchaseBonusManager;

using Localization::Localized;

// A null label is skipped, so callers pass the result of get() without a test of their own.
void SetLabel(engine::ui::Label* label, const char* key) {
    if (label) label->SetText(Localized(key));
}

// Called after the root widget gets new dimensions, so that the widgets below it are recomputed
// within the same call.
void ReAnchorTree(engine::GameObject& root) {
    for (engine::ui::Widget* widget : root.GetComponentsInChildren<engine::ui::Widget>(false))
        widget->UpdateAnchors();
}

} // namespace

ENGINE_REMAP_REFERENCES(FirstPurchaseBonusPopup, UIPopup)

void FirstPurchaseBonusPopup::Show() {
    const UI::ColorData& colors = UI::ColorData::instance();
    // Each reference is tested on its own: a template that lacks one label still gets the other
    // texts and the model.
    SetLabel(_title.get(), "FIRST_PURCHASE_POPUP_HEADLINE");
    if (engine::ui::Label* title = _title.get()) title->SetColor(colors.midnight);
    SetLabel(_subTitle.get(), "FIRST_PURCHASE_STORE_TAB_SUB_TITLE");
    if (engine::ui::Label* sub = _subTitle.get()) sub->SetColor(colors.peacock);
    SetLabel(_getNowButtonLabel.get(), "FIRST_PURCHASE_POPUP_BUTTON");
    // Hide deactivates this same ModelScreen value. If the two differed, the model would stay on
    // after the popup is gone.
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->ShowMenuModel(Bonus::kBonusCharacter, 0, ModelScreen::FirstPurchaseBonusBigCharacter);
}

void FirstPurchaseBonusPopup::Hide() {
    UIPopup::Hide();
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->DeactivateModelScreen(ModelScreen::FirstPurchaseBonusBigCharacter, true);
}

// Without a controller this returns before the log call, so "Moved to store" is recorded when the
// move was really requested.
void FirstPurchaseBonusPopup::OnGetNowButtonClick() {
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    // The queue empties on the way to the store: that is no last popup closing.
    controller->ignoreLastPopupClosed = true;
    // No name is passed here, so the close has to come before the push; afterwards it could hit
    // the store popup instead.
    controller->ClosePopup();
    controller->PushPopup(UIScreens::STORE_POPUP);
    Flurry::LogEventWithAParameter("First purchase popup", "Result", "Moved to store");
}

// Logs the close even when there is no controller, unlike the get-now path.
void FirstPurchaseBonusPopup::OnClosePopup() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup();
    Flurry::LogEventWithAParameter("First purchase popup", "Result", "Closed");
}

ENGINE_REMAP_REFERENCES(FirstPurchaseBonusCharacterHelper, engine::Behaviour)

void FirstPurchaseBonusCharacterHelper::Awake() {
    // The handler captures a Ref and not the bare pointer, so an event that fires after this
    // object is gone finds null and returns.
    engine::Ref<FirstPurchaseBonusCharacterHelper> self(this);
    _bonusEnded = Bonus::onFirstPurchaseBonusBecameInactive.Subscribe([self] {
        FirstPurchaseBonusCharacterHelper* helper = self.get();
        if (!helper) return;
        // What goes is _rootGo, set by the template, which need not be the object that holds this
        // component.
        if (engine::GameObject* root = helper->_rootGo.get()) engine::Destroy(root);
    });
}

void FirstPurchaseBonusCharacterHelper::OnEnable() {
    // With Globals::DEBUG set, enabling the banner starts the manager's state check. The running()
    // test keeps a repeated enable from starting a second one.
    if (Globals::DEBUG && !Bonus::running()) Bonus::StartStateCheckCoroutine();
    Show();
}

void FirstPurchaseBonusCharacterHelper::Show() {
    SetLabel(_title.get(), "FIRST_PURCHASE_STORE_TAB_TITLE");
    SetLabel(_subTitle.get(), "FIRST_PURCHASE_STORE_TAB_SUB_TITLE");
    if (Menus::FirstPurchaseBonusBannerPreview* preview = _firstPurchaseBonusRenderTextureSetup.get()) preview->Setup();
}

// Sizes this object's own widget; a default payload makes it 292 by 60.
void FirstPurchaseBonusCharacterHelper::Setup(const FirstPurchasePayload& payload) {
    if (auto* widget = GetComponent<engine::ui::Widget>()) {
        widget->SetDimensions(payload.width, payload.height);
        widget->UpdateAnchors();
    }
    // Runs after the resize and also when this object has no widget, so the tree is anchored again
    // in both cases.
    ReAnchorTree(*gameObject());
}

void FirstPurchaseBonusCharacterHelper::OnDestroy() {
    _bonusEnded.reset();
}

ENGINE_REMAP_REFERENCES(FirstPurchaseBonusStoreHelper, engine::Behaviour)

void FirstPurchaseBonusStoreHelper::Awake() {
    // Read here because OnEnable overwrites both fields, by default with 225 and 110. Taken later,
    // the bonus heights would pass for the start heights and the handler below would restore
    // nothing.
    if (ScrollViewHeightResizer* resizer = _scrollViewHeightResizer.get()) {
        _started.staticObjectsHeightStartValue = resizer->_staticObjectsHeight;
        _started.topStaticObjectsHeightStartValue = resizer->_topStaticObjectsHeight;
    }
    engine::Ref<FirstPurchaseBonusStoreHelper> self(this);
    _started.bonusEnded = Bonus::onFirstPurchaseBonusBecameInactive.Subscribe([self] {
        FirstPurchaseBonusStoreHelper* helper = self.get();
        ScrollViewHeightResizer* resizer = helper ? helper->_scrollViewHeightResizer.get() : nullptr;
        if (!resizer) return;
        resizer->_staticObjectsHeight = helper->_started.staticObjectsHeightStartValue;
        resizer->_topStaticObjectsHeight = helper->_started.topStaticObjectsHeightStartValue;
        // Called once both fields are back, so the layout never mixes a start height with a bonus
        // height.
        resizer->RearrangeWidgets();
    });
    // The subtraction below would add up if repeated, so the flag limits it to once per instance.
    // With offsets of 44 and 34 the top anchor drops by 78.
    if (!_started.hasSetSafeAreaOffsetsIfNecessary && Utilities::SafeArea::IsRestricted()) {
        _started.hasSetSafeAreaOffsetsIfNecessary = true;
        if (auto* widget = GetComponent<engine::ui::Widget>())
            widget->topAnchor.absolute -=
                static_cast<float>(Utilities::SafeArea::OFFSET_TOP() + Utilities::SafeArea::OFFSET_BOTTOM());
    }
}

void FirstPurchaseBonusStoreHelper::OnEnable() {
    // Outside the bonus the heights stay as they are, which leaves the start values from the
    // template in force.
    if (!Bonus::isFirstPurchaseBonusActive()) return;
    if (ScrollViewHeightResizer* resizer = _scrollViewHeightResizer.get()) {
        resizer->_staticObjectsHeight = FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT;
        resizer->_topStaticObjectsHeight = FIRST_PURCHASE_BONUS_TOP_STATIC_OBJECTS_HEIGHT;
    }
}

void FirstPurchaseBonusStoreHelper::OnDestroy() {
    _started.bonusEnded.reset();
}

ENGINE_REMAP_REFERENCES(FirstPurchaseBonusQuickShopHelper, engine::Behaviour)

void FirstPurchaseBonusQuickShopHelper::Awake() {
    // Taken before OnStoreScreenHasAppeared can set the bonus size. The fraction is dropped on
    // restore: 310.6 by 200.2 comes back as 310 by 200.
    if (engine::ui::Widget* widget = _scrollViewWidget.get()) _started.startSize = widget->localSize();
    engine::Ref<FirstPurchaseBonusQuickShopHelper> self(this);
    _started.bonusEnded = Bonus::onFirstPurchaseBonusBecameInactive.Subscribe([self] {
        FirstPurchaseBonusQuickShopHelper* helper = self.get();
        engine::ui::Widget* widget = helper ? helper->_scrollViewWidget.get() : nullptr;
        if (widget)
            widget->SetDimensions(static_cast<int32_t>(helper->_started.startSize.x),
                                  static_cast<int32_t>(helper->_started.startSize.y));
    });
}

void FirstPurchaseBonusQuickShopHelper::OnStoreScreenHasAppeared() {
    // Once the bonus is over the list keeps its current size, so a late call cannot undo the
    // restore done by the event.
    if (!Bonus::isFirstPurchaseBonusActive()) return;
    if (engine::ui::Widget* widget = _scrollViewWidget.get())
        widget->SetDimensions(static_cast<int32_t>(_firstPurchaseBonusScrollViewWidgetSize.x),
                              static_cast<int32_t>(_firstPurchaseBonusScrollViewWidgetSize.y));
}

void FirstPurchaseBonusQuickShopHelper::OnDestroy() {
    _started.bonusEnded.reset();
}

// Queues the popup, where the get-now button pushes the store. Without a controller the click does
// nothing.
void FirstPurchaseButtonHelper::FirstPurchaseButtonClicked() {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->QueuePopup(UIScreens::FIRST_PURCHASE_BONUS_POPUP);
}

ENGINE_REMAP_REFERENCES(GetNowButtonHelper, engine::Behaviour)

void GetNowButtonHelper::OnEnable() {
    // Uses the same key as the popup's own button, so both show the same text.
    SetLabel(_getNowButtonLabel.get(), "FIRST_PURCHASE_POPUP_BUTTON");
}
