/*
 * Draws the double-coins offer in two forms: a store cell with stars and a price button, and a
 * separate button that switches between an owned and a not-owned look. The cell reads ownership
 * from the save each time it refreshes, first in Init and again when a purchase of its product
 * succeeds. Its star coroutine runs while the cell is enabled and keeps its place in the cell's
 * own state. The button does not read the save; it shows whatever ChangeState was last told.
 */
#include "ui/store/screen/cells/DoubleCoinsCell.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/screen/StoreWidgets.h"

namespace {

using Localization::Localized;

// Plays the animations on the star's direct children; one on the star itself or deeper down is not
// started. The star must not be null.
void PlayChildren(engine::GameObject* star) {
    engine::Transform* t = star->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (auto* animation = t->GetChild(i)->gameObject()->GetComponent<engine::Animation>()) animation->Play();
}

} // namespace

ENGINE_REMAP_REFERENCES(DoubleCoinsCell, engine::Behaviour)

void DoubleCoinsCell::Init() {
    // Stars are made once, however often Init runs; a later call only refreshes the texts, colours
    // and price button. Without anchors or a prefab the flag stays false, so a later Init can
    // still make them.
    if (!_starPosition.empty() && !_shine.starsCreated && _starPrefab) {
        _shine.starsCreated = true;
        for (const auto& anchor : _starPosition) {
            engine::GameObject* a = anchor.get();
            // An empty anchor is skipped, so there may be fewer stars than anchors.
            if (!a) continue;
            engine::GameObject* star = engine::Instantiate(_starPrefab.get(), a->transform());
            star->transform()->SetLocalPosition({});
            // Upright whatever the anchor's turn.
            star->transform()->SetRotation(engine::Quaternion::identity());
            star->SetActive(true);
            _shine.madeStars.emplace_back(star);
        }
        // In an inactive hierarchy the routine is left to OnEnable, which starts it once stars
        // exist. Testing the handle in both places keeps two routines from advancing the same
        // index.
        if (gameObject()->activeInHierarchy() && !_shine.routine) _shine.routine = StartCoroutine(ActivateStars());
    }
    Setup();
    UpdatePriceButton();
}

void DoubleCoinsCell::Setup() {
    SetColors();
    if (engine::ui::Label* title = _titleLabel.get()) title->SetText(Localized("GAMEOVER_DOUBLE_COINS_BANNER_TITLE"));
    if (engine::ui::Label* subtitle = _subTitleLabel.get())
        subtitle->SetText(Localized("DOUBLE_COINS_BANNER_SUBTITLE"));
}

void DoubleCoinsCell::SetColors() {
    const UI::ColorData& palette = UI::ColorData::instance();
    UI::Store::Colour(_titleLabel.get(), palette.sun, palette.shadow);
    UI::Store::Colour(_subTitleLabel.get(), palette.royale, palette.lightShadow);
    UI::Store::Colour(_priceButtonLabel.get(), engine::Color::white(), palette.shadow);
}

void DoubleCoinsCell::UpdatePriceButton() {
    // Ownership comes from the save and not from an argument, so whoever grants the upgrade must
    // set the flag before this runs for the tick to show.
    const bool owned = UserSave::hasDoubleCoinsUpgrade();
    if (engine::GameObject* tick = _priceButtonBoughtCheckmark.get()) tick->SetActive(owned);
    if (engine::ui::Label* label = _priceButtonLabel.get()) {
        if (owned) {
            label->SetText(Localized("STORE_CELL_PURCHASED"));
        } else if (const InAppData::Product product = InAppData::Find(kDoubleCoinsInAppId)) {
            label->SetText(product->localizedPrice());
        } else {
            // A catalogue without the product shows the no-price text rather than failing.
            InApp::InAppManager::LogError(std::string("DoubleCoinsCell: no product ") + kDoubleCoinsInAppId);
            label->SetText(Localized(InAppItemModel::NO_PRICE_KEY));
        }
    }
    UI::Store::ShowAvailable(_priceButton.get(), !owned);
    // Aligned last, because the tick and the text set above change what the layout has to arrange.
    if (auto* layout = _priceButtonLayout.get()) layout->Align(true);
}

void DoubleCoinsCell::OnPurchaseClicked() {
    // Asks the save again at the click, so a button still drawn as available cannot start a second
    // purchase of an upgrade already owned.
    if (UserSave::hasDoubleCoinsUpgrade()) return;
    if (InApp::InAppManager* manager = InApp::InAppManager::instance()) manager->StartPurchase(kDoubleCoinsInAppId);
}

void DoubleCoinsCell::OnPurchaseSuccess(const std::string& productId, bool) {
    // The event reports other products too, so those are ignored. A restored purchase is handled
    // just like a new one.
    if (productId == kDoubleCoinsInAppId) UpdatePriceButton();
}

void DoubleCoinsCell::OnEnable() {
    // The handler captures this, so the subscription is kept in a member and dropped in OnDisable.
    if (InApp::InAppManager* manager = InApp::InAppManager::existingInstance())
        _purchaseSuccess = manager->onPurchaseSuccess.Subscribe(
            [this](const std::string& productId, bool restored) { OnPurchaseSuccess(productId, restored); });
    // Before the first Init there are no stars, and Init starts the routine itself.
    if (!_shine.madeStars.empty() && !_shine.routine) _shine.routine = StartCoroutine(ActivateStars());
}

void DoubleCoinsCell::OnDisable() {
    _purchaseSuccess.reset();
    if (_shine.routine) StopCoroutine(_shine.routine);
    // The handle must be emptied after the stop, since OnEnable starts a routine only when it
    // finds none. The star index is left alone, so the round resumes where it stopped.
    _shine.routine = {};
}

// Plays the stars one after another, rests, then starts over, without end until OnDisable stops
// it. With five stars and the default times a round takes five waits of 0.2 s and a pause of 2 s,
// about 3 s in all.
engine::Routine DoubleCoinsCell::ActivateStars() {
    while (true) {
        while (_shine.starToPlay < _shine.madeStars.size()) {
            if (engine::GameObject* s = _shine.madeStars[_shine.starToPlay].get()) PlayChildren(s);
            // Advanced before the wait, so a routine stopped during it resumes with the next star
            // and does not repeat this one. A star that is gone still takes its turn's wait.
            ++_shine.starToPlay;
            co_yield engine::WaitForSeconds{_starCountDown};
        }
        _shine.starToPlay = 0;
        // This wait also keeps the outer loop from spinning without a yield when there are no
        // stars.
        co_yield engine::WaitForSeconds{_starAnimationPause};
    }
}

// Each template value is listed by hand, so a new field must be added here too or copies will
// start with its default. onClicked is left out on purpose of the copy's own listeners.
DoubleCoinsButton::DoubleCoinsButton(const DoubleCoinsButton& other)
    : engine::Behaviour(other), _owned(other._owned), _doubleCoinsLabel(other._doubleCoinsLabel),
      _notOwnedLabelColor(other._notOwnedLabelColor), _switch(other._switch), _overlaySprite(other._overlaySprite),
      _notOwnedOverlayActive(other._notOwnedOverlayActive), _notOwnedOverlayColor(other._notOwnedOverlayColor),
      _ownedOverlayColor(other._ownedOverlayColor), _backgroundSprite(other._backgroundSprite),
      _notOwnedBackgroundColor(other._notOwnedBackgroundColor), _ownedBackgroundColor(other._ownedBackgroundColor),
      _animation(other._animation), _animationSprite(other._animationSprite),
      _notOwnedAnimationActive(other._notOwnedAnimationActive), _ownedAnimationActive(other._ownedAnimationActive),
      _ownedCheck(other._ownedCheck), _collider(other._collider) {}

ENGINE_REMAP_REFERENCES(DoubleCoinsButton, engine::Behaviour)

void DoubleCoinsButton::Awake() {
    if (engine::ui::Label* label = _doubleCoinsLabel.get()) label->SetText(Localized("DOUBLE_COINS_TITLE"));
}

// Applies one of the two looks to whichever widgets the template supplies, and records the state
// last. It can be called again with the same state, since it sets values and does not toggle them.
void DoubleCoinsButton::ChangeState(bool owned) {
    if (engine::GameObject* check = _ownedCheck.get()) check->SetActive(owned);
    engine::ui::Label* label = _doubleCoinsLabel.get();
    engine::ui::Sprite* overlay = _overlaySprite.get();
    engine::ui::Sprite* background = _backgroundSprite.get();
    if (owned) {
        if (label) label->SetColor(UI::ColorData::instance().sun);
        if (overlay) {
            overlay->SetColor(_ownedOverlayColor);
            overlay->SetEnabled(false);
        }
        if (background) {
            background->SetColor(_ownedBackgroundColor);
            background->SetEnabled(false);
        }
        // The animation follows its template flag, while the animated sprite below is hidden for
        // an owner whatever that flag says.
        if (engine::Behaviour* animation = _animation.get()) animation->SetEnabled(_ownedAnimationActive);
        if (engine::GameObject* sprite = _animationSprite.get()) sprite->SetActive(false);
        if (engine::Behaviour* collider = _collider.get()) collider->SetEnabled(false);
    } else {
        if (label) label->SetColor(_notOwnedLabelColor);
        if (overlay) {
            overlay->SetEnabled(_notOwnedOverlayActive);
            overlay->SetColor(_notOwnedOverlayColor);
        }
        if (background) background->SetColor(_notOwnedBackgroundColor);
        if (engine::Behaviour* animation = _animation.get()) animation->SetEnabled(_notOwnedAnimationActive);
        // The sprite shares the animation's flag here, so the two are shown or hidden together.
        if (engine::GameObject* sprite = _animationSprite.get()) sprite->SetActive(_notOwnedAnimationActive);
    }
    _owned = owned;
}

void DoubleCoinsButton::OnClick() {
    onClicked.Invoke();
}

void DoubleCoinsButton::Update() {
    // _switch acts as a one-shot trigger: setting it flips the look at the next update. It is
    // cleared first so that one setting gives one flip, for example from _owned false to
    // ChangeState(true).
    if (!_switch) return;
    _switch = false;
    ChangeState(!_owned);
}
