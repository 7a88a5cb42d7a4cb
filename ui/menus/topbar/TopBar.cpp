/*
 * Runs the menu bar: its score, hoverboard, coin and key counters, its slide in and out, and the
 * popups its taps open. Save events reach the counters through the change handlers, which a lock
 * can hold back, and a new text usually ends in Align, which lays out the whole bar. Screen and
 * popup events switch between compact and full numbers: the currency text fades out, the texts and
 * label widths change unseen, the backgrounds tween to the new width, and OnTweenFinish fades the
 * text back in. Init must come first, since it places the bar, fills the counters and subscribes.
 */
#include "ui/menus/topbar/TopBar.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/Easings.h"
#include "foundation/extensions/MiscExtensions.h"
#include "game/run/Game.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/consumables/SellConsumable.h"
#include "progression/consumables/SellableConsumable.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/topbar/TutorialIconAnimation.h"

#include <algorithm>
#include <vector>

namespace {

using Tessal::Common::Extensions::MiscExtensions;

// Each cast keeps the lowest 8 bits, so 0x54666d gives 0x54, 0x66 and 0x6d; alpha is full.
engine::Color Hex(uint32_t rgb) {
    return engine::Color32{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
                           255};
}

using refparts::SetText;

void SetAlpha(const engine::Ref<engine::ui::Label>& label, float alpha) {
    if (engine::ui::Label* l = label.get()) l->SetAlpha(alpha);
}

// A negative `by` narrows the label again, which is how the compact look undoes the full one.
void Widen(const engine::Ref<engine::ui::Label>& label, int32_t by) {
    if (engine::ui::Label* l = label.get()) l->SetWidth(l->width() + by);
}

// Fills `found` with the components of type T under the bar (the bar's own object
// too when asked), the deepest in the hierarchy first. The list is the caller's, so
// that a layout in a steady frame takes nothing from the heap.
template <class T>
void DeepestFirst(engine::Transform& bar, bool includeSelf, std::vector<T*>& found) {
    // Clearing keeps the capacity, so a list reserved once is refilled without a new allocation
    // while it fits.
    found.clear();
    bar.gameObject()->GetComponentsInChildren(found, false);
    if (!includeSelf) std::erase_if(found, [&bar](T* c) { return c->transform() == &bar; });
    // Counts the steps up to the bar: the bar itself is 0, its child 1, a grandchild 2, so the
    // grandchild comes before its parent. Parts of equal depth come in no fixed order.
    const auto depth = [&bar](const T* c) {
        int32_t d = 0;
        for (engine::Transform* t = c->transform(); t && t != &bar; t = t->parent())
            ++d;
        return d;
    };
    std::sort(found.begin(), found.end(), [&depth](const T* a, const T* b) { return depth(a) > depth(b); });
}

// Odd widths lose one: 121 becomes 120, and 120 stays. Code that compares a background with its
// container must pass the container's width through this too, or an odd container would never
// match.
int32_t Even(int32_t width) {
    return width % 2 != 0 ? width - 1 : width;
}

UIScreenController* Controller() {
    return UIScreenController::Instance();
}

} // namespace

ENGINE_REMAP_REFERENCES(TopBar, engine::Behaviour)

// ---- set-up

void TopBar::Init(const TopBarPayload& payload) {
    // A payload without a positive width and height is ignored, and the one already held stays in
    // use.
    if (payload.width > 0 && payload.height > 0) {
        _shown._payload = payload;
        _shown._hasPayload = true;
    }
    _topBarOffset = -_shown._payload.height - 2;
    // Parked its own height and 20 more above the origin: a bar 40 high waits at y = 60.
    _shown._hiddenPosition = static_cast<float>(_shown._payload.height + 20);
    engine::Vector3 p = transform()->localPosition();
    p.y = _shown._hiddenPosition;
    transform()->SetLocalPosition(p);
    // The factor is 1 when hidden and 0 when shown, so it has to agree with the position just set,
    // or the first slide would jump.
    _shown._currentFactor = 1.0f;
    // Room for every part of the bar, so that later layouts allocate nothing.
    _below._layoutsBelow.reserve(kPartsRoom);
    _below._widgetsBelow.reserve(kPartsRoom);
    SetupBasic();
    if (TutorialIconAnimation* icon = _hoverboardTutorial.get()) icon->InitAnimation("Hoverboard");
    // The counters are filled without aligning; the single Align at the end of Init covers them
    // all.
    SetHighScore(PlayerSave::highScore(), false);
    SetHoverboards(InventorySave::GetAmount(UpgradeType::hoverboard), false);
    SetCoins(InventorySave::coins(), false);
    SetKeys(InventorySave::keys(), false);
    Subscribe();
    DetermineHoverboardTutorialVisibility();
    Align();
}

// Colours only, so it can be run again at will; parts that aren't set are skipped.
void TopBar::SetupBasic() {
    const UI::ColorData& palette = UI::ColorData::instance();
    if (engine::ui::Sprite* icon = _settingsIcon.get()) icon->SetColor(palette.stroking);
    if (engine::ui::Sprite* background = _background.get()) {
        background->SetGradientTop(Hex(0x54666d));
        background->SetGradientBottom(Hex(0x617b85));
    }
    for (const auto& ref : _buttonBackgrounds) {
        if (engine::ui::Sprite* sprite = ref.get()) {
            sprite->SetGradientTop(palette.rock);
            sprite->SetGradientBottom(palette.iron);
        }
    }
    for (const auto& ref : _buttonShadows)
        if (engine::ui::Sprite* sprite = ref.get()) sprite->SetColor(palette.shadow);
}

// Clearing first keeps a second Init from handling every event twice. The handlers capture the
// bare `this`, so they must not outlive the bar; OnDestroy drops them.
void TopBar::Subscribe() {
    _below._subscriptions.Clear();
    _below._subscriptions.Add(InventorySave::coinsChanged.Subscribe([this] { CoinsChanged(); }));
    _below._subscriptions.Add(InventorySave::keysChanged.Subscribe([this] { KeysChanged(); }));
    _below._subscriptions.Add(PlayerSave::highScoreChanged.Subscribe([this] { HighScoreChanged(); }));
    _below._subscriptions.Add(InventorySave::powerupsChanged.Subscribe(
        [this](UpgradeType powerup, int32_t amount) { PowerupsChanged(powerup, amount); }));
    _below._subscriptions.Add(
        UIScreenController::OnPopupShown.Subscribe([this](const std::string& popup) { OnPopupShown(popup); }));
    _below._subscriptions.Add(
        UIScreenController::OnChangedScreen.Subscribe([this](const std::string& screen) { ChangedScreen(screen); }));
    // A change of the currency container's size, mostly the result of a new text, drives the
    // backgrounds' widths through OnContainerChange.
    if (engine::ui::Widget* container = _currencyContainer.get())
        _below._subscriptions.Add(
            container->sizeChanged.Subscribe([this](engine::ui::Widget&) { OnContainerChange(); }));
}

// The two tween subscriptions are held apart from the list and also capture `this`, so they are
// dropped here as well.
void TopBar::OnDestroy() {
    _below._subscriptions.Clear();
    _below._fadeFinished.reset();
    _below._widthFinished.reset();
}

// ---- counters

void TopBar::SetHighScore(int32_t newScore, bool align) {
    SetText(_scoreLabel, MiscExtensions::FormatSI(newScore));
    if (align) Align();
}

void TopBar::SetHoverboards(int32_t hoverboards, bool align) {
    SetText(_hoverboardsLabel, MiscExtensions::FormatSI(hoverboards));
    if (align) Align();
}

// Compact while the bar is shrunk, the full number while it is extended. When extended, the second
// coin label is written too, even when the main one is left to the count-up.
void TopBar::SetCoins(int32_t coins, bool align) {
    if (!_shown._isExtended) {
        SetText(_coinsLabel, MiscExtensions::FormatSI(coins));
    } else {
        const UIScreenController* controller = Controller();
        // The game-over count-up writes the coin label itself.
        const bool countingOnGameOver =
            IsTopScreen(UIScreens::GAMEOVER_SCREEN) && !(controller && controller->isShowingPopup());
        if (!countingOnGameOver) SetText(_coinsLabel, std::to_string(coins));
        SetText(_dummyCurrency, std::to_string(coins));
    }
    if (align) Align();
}

std::string TopBar::coinsText() const {
    const engine::ui::Label* label = _coinsLabel.get();
    return label ? label->text() : std::string();
}

std::string TopBar::keysText() const {
    const engine::ui::Label* label = _keysLabel.get();
    return label ? label->text() : std::string();
}

// In the extended state the bar is aligned whatever `align` says.
void TopBar::SetKeys(int32_t keys, bool align) {
    if (!_shown._isExtended) {
        SetText(_keysLabel, MiscExtensions::FormatSI(keys));
        if (align) Align();
        return;
    }
    SetText(_keysLabel, std::to_string(keys));
    Align();
}

// Writes the full number whatever the extended state or the coin lock, and lays the bar out for
// that text.
void TopBar::BeforeCountUp(int32_t newCoinAmount) {
    SetText(_coinsLabel, std::to_string(newCoinAmount));
    Align();
}

void TopBar::HighScoreChanged() {
    if (!_shown._highScoreLocked) SetHighScore(PlayerSave::highScore(), true);
}

// A change that arrives while the counter is locked is dropped here, not queued; SetCoinsLock
// reads the current balance on release, so nothing is lost. The other counters work the same way.
void TopBar::CoinsChanged() {
    if (!_shown._coinsLocked) SetCoins(InventorySave::coins(), true);
}

void TopBar::KeysChanged() {
    if (!_shown._keysLocked) SetKeys(InventorySave::keys(), true);
}

void TopBar::HoverboardsChanged() {
    if (!_shown._hoverboardsLocked) SetHoverboards(InventorySave::GetAmount(UpgradeType::hoverboard), true);
}

// Other powerups have no counter on the bar. The amount passed is unused, as HoverboardsChanged
// reads it from the save.
void TopBar::PowerupsChanged(UpgradeType powerup, int32_t) {
    if (powerup == UpgradeType::hoverboard) HoverboardsChanged();
}

// Releasing the lock refreshes the text at once, even if nothing changed meanwhile.
void TopBar::SetCoinsLock(bool value) {
    _shown._coinsLocked = value;
    if (!value) SetCoins(InventorySave::coins(), true);
}

void TopBar::SetHighScoreLock(bool value) {
    _shown._highScoreLocked = value;
    if (!value) SetHighScore(PlayerSave::highScore(), true);
}

void TopBar::SetKeysLock(bool value) {
    _shown._keysLocked = value;
    if (!value) SetKeys(InventorySave::keys(), true);
}

void TopBar::SetHoverboardLock(bool value) {
    _shown._hoverboardsLocked = value;
    if (!value) SetHoverboards(InventorySave::GetAmount(UpgradeType::hoverboard), true);
}

// Tells whether a compact text is also the full one, since an abbreviation brings in some other
// character. An empty text counts as digits only.
bool TopBar::IsDigitsOnly(const std::string& str) {
    return std::all_of(str.begin(), str.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- layout

void TopBar::Align() {
    // Before a valid payload arrives the default size is used, so Align can run at any time.
    const int32_t width = _shown._hasPayload ? _shown._payload.width : kDefaultWidth;
    const int32_t height = _shown._hasPayload ? _shown._payload.height : kDefaultHeight;
    auto* own = GetComponent<engine::ui::Widget>();
    if (own) own->SetDimensions(width, height);
    // Inner rows first, so that each row sees the final sizes of the rows inside it.
    DeepestFirst(*transform(), true, _below._layoutsBelow);
    for (UI::Generic::Layout::Layout* layout : _below._layoutsBelow)
        layout->Align(true);
    ReanchorCoinBox();
    UI::Generic::Layout::Layout* left = _leftLayout.get();
    UI::Generic::Layout::Layout* right = _rightLayout.get();
    UI::Generic::Layout::Layout* center = _centerLayout.get();
    // The coin box's parts have just been anchored anew, so the three groups are aligned once more
    // before their widths are read below.
    for (UI::Generic::Layout::Layout* layout : {left, right, center})
        if (layout) layout->Align(true);
    const float l = left ? left->calculateWidth() : 0.0f;
    const float r = right ? right->calculateWidth() : 0.0f;
    // Leaves 5 free at each end: a width of 320 gives 155, with the left group at -155 and the
    // right one at 155.
    const int32_t edge = (width - 10) / 2;
    auto placeX = [](UI::Generic::Layout::Layout* layout, float x) {
        if (!layout) return;
        engine::Vector3 p = layout->transform()->localPosition();
        p.x = x;
        layout->transform()->SetLocalPosition(p);
    };
    placeX(left, static_cast<float>(-edge));
    placeX(right, static_cast<float>(edge));
    // The middle of the gap between groups that grow inwards: with l = 100 and r = 60 the gap runs
    // from -55 to 95, and its middle is (100 - 60) / 2 = 20.
    placeX(center, (l - r) * 0.5f);
    // Widgets anchored to the bar or its parts follow its new size and places.
    DeepestFirst(*transform(), false, _below._widgetsBelow);
    for (engine::ui::Widget* widget : _below._widgetsBelow)
        widget->ResetAndUpdateAnchors();
}

// A smaller Align for the right group alone: its layouts and the coin box's anchors are renewed,
// while the places of the three groups stay as they are.
void TopBar::UpdateCoinBoxLayout() {
    if (UI::Generic::Layout::Layout* right = _rightLayout.get()) {
        _below._layoutsBelow.clear();
        right->gameObject()->GetComponentsInChildren(_below._layoutsBelow, false);
        for (UI::Generic::Layout::Layout* layout : _below._layoutsBelow)
            layout->Align(true);
    }
    ReanchorCoinBox();
}

void TopBar::ReanchorCoinBox() {
    for (engine::ui::Widget* widget : {_coinboxFunds.get(), _coinboxFundsBackground.get()})
        if (widget) widget->ResetAndUpdateAnchors();
}

// ---- sliding

void TopBar::ShowTopBar(bool show) {
    // True once the tutorial is done. Until then the right and centre groups are hidden and the
    // listed click areas are off.
    const bool tutorial = OnboardingSave::isTutorialCompleted();
    for (UI::Generic::Layout::Layout* group : {_rightLayout.get(), _centerLayout.get()})
        if (group) group->gameObject()->SetActive(tutorial);
    for (const auto& ref : _clickAreasLockedDuringTutorial)
        if (engine::ui::BoxCollider* area = ref.get()) area->SetEnabled(tutorial);
    _shown._currentAnimationDirection = show ? AnimationDirection::In : AnimationDirection::Out;
    // Comes after the groups are switched on or off, so the layout is made for the parts about to
    // slide.
    Align();
    // On a notched phone the system's status bar comes and goes with the bar.
    if (Utilities::SafeArea::IsRestricted() && Utilities::SafeArea::deviceUsesStatusBar())
        IOSViewController::ShowStatusBar(show);
    // The slide starts only after these frames have passed in Update, and taps are refused from
    // now until it ends. A call in mid-slide keeps the factor, so the bar turns round where it is.
    _shown._currentFrameDelays = FRAME_DELAYS_BEFORE_ANIMATION;
    _shown._interactionAllowed = false;
}

// Real time, at most 0.075 s a frame: the bar moves the same under a paused run.
void TopBar::Update() {
    if (_shown._currentAnimationDirection == AnimationDirection::None) return;
    if (_shown._currentFrameDelays >= 1) {
        --_shown._currentFrameDelays;
        return;
    }
    // The cap keeps a long frame from skipping the slide: with a duration of 0.3 s, a frame of 0.2
    // s counts as 0.075 s and moves the factor by 0.25.
    const float step = std::min(engine::Time::unscaledDeltaTime(), kMaxSlideStep) / _animationDuration;
    // Out runs the factor up towards hidden, in runs it down towards shown; the clamp below makes
    // the end tests exact.
    _shown._currentFactor += _shown._currentAnimationDirection == AnimationDirection::Out ? step : -step;
    _shown._currentFactor = engine::Mathf::Clamp01(_shown._currentFactor);
    engine::Vector3 p = transform()->localPosition();
    p.y = engine::Mathf::Lerp(SHOWN_POSITION, _shown._hiddenPosition,
                              Tessal::Common::Utility::Easings::CubicEaseIn(_shown._currentFactor));
    transform()->SetLocalPosition(p);
    if ((_shown._currentAnimationDirection == AnimationDirection::Out && _shown._currentFactor >= 1.0f) ||
        (_shown._currentAnimationDirection == AnimationDirection::In && _shown._currentFactor <= 0.0f))
        _shown._currentAnimationDirection = AnimationDirection::None;
    // Becomes true in the same frame that the slide reaches its end.
    _shown._interactionAllowed = _shown._currentAnimationDirection == AnimationDirection::None;
}

// ---- compact and full numbers

bool TopBar::InList(const std::vector<std::string>& list, const std::string& name) const {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Without a controller no screen is on top, so this is false.
bool TopBar::IsTopScreen(std::string_view name) const {
    const UIScreenController* controller = Controller();
    return controller && controller->GetTopScreenName() == name;
}

void TopBar::ChangedScreen(const std::string& screen) {
    // With a popup up, the look is left to OnPopupShown.
    if (UIScreenController::PopupShowing()) return;
    DetermineHoverboardTutorialVisibility();
    if (InList(_screensToDisplayFullStats, screen)) {
        Expand();
    } else {
        Shrink();
    }
    const bool gameOver = screen == UIScreens::GAMEOVER_SCREEN;
    // On the game-over screen the second coin label stands exactly over the main one and is shown
    // in its place.
    if (gameOver) {
        SetText(_dummyCurrency, std::to_string(InventorySave::coins()));
        engine::ui::Label* dummy = _dummyCurrency.get();
        engine::ui::Label* coins = _coinsLabel.get();
        if (dummy && coins) dummy->transform()->SetPosition(coins->transform()->position());
    }
    // Must follow Expand, which makes the main coin label visible again when another screen is on
    // top.
    SetAlpha(_dummyCurrency, gameOver ? 1.0f : 0.0f);
    SetAlpha(_coinsLabel, gameOver ? 0.0f : 1.0f);
}

// A popup on the full list extends the bar. Any other shrinks it, unless the screen beneath asks
// for full numbers itself.
void TopBar::OnPopupShown(const std::string& popup) {
    if (popup.empty()) return;
    if (InList(_popupsToDisplayFullStats, popup)) {
        if (!_shown._isExtended) Expand();
        return;
    }
    const UIScreenController* controller = Controller();
    if (!controller || !InList(_screensToDisplayFullStats, controller->GetTopScreenName())) Shrink();
}

// Runs `then` once the text has faded to `alpha`, or at once if there is no text to fade, so the
// switch is completed either way.
void TopBar::FadeCurrencyText(float alpha, void (TopBar::*then)()) {
    engine::ui::Widget* text = _currencyTextWidget.get();
    if (!text) {
        (this->*then)();
        return;
    }
    engine::ui::TweenAlpha* fade = engine::ui::TweenAlpha::Begin(*text->gameObject(), _fadeDuration, alpha);
    // A single slot holds the pending step: a new fade puts its own step in place of the last, so
    // a Shrink during Expand's fade goes on to the compact look.
    _below._fadeFinished = fade->onFinished.Subscribe([this, then](engine::ui::Tweener&) {
        _below._fadeFinished.reset();
        (this->*then)();
    });
}

void TopBar::Expand() {
    if (_shown._isExtended) return;
    if (!IsTopScreen(UIScreens::GAMEOVER_SCREEN)) {
        SetAlpha(_coinsLabel, 1.0f);
        SetAlpha(_dummyCurrency, 0.0f);
    }
    const engine::ui::Label* coins = _coinsLabel.get();
    const engine::ui::Label* keys = _keysLabel.get();
    // Set before the early return, so that later coin and key changes are written in full even
    // when no fade was needed.
    _shown._isExtended = true;
    // Below 10000 compact and full texts agree: nothing to fade.
    if (coins && keys && IsDigitsOnly(coins->text()) && IsDigitsOnly(keys->text())) return;
    // Raised before any text changes, so that the container's new size starts width tweens instead
    // of snapping.
    _shown._useTweens = true;
    FadeCurrencyText(0.0f, &TopBar::OnTweenFinishedOut);
}

// Runs while the currency text is invisible. The flag keeps the labels from being widened twice,
// so that Shrink takes off exactly what was added.
void TopBar::OnTweenFinishedOut() {
    if (!_shown._labelsWidened) {
        Widen(_coinsLabel, _labelExtention);
        Widen(_keysLabel, _labelExtention);
        _shown._labelsWidened = true;
    }
    // Only the main labels: on the game-over screen the second coin label is the
    // count-up's, which may be halfway.
    SetText(_coinsLabel, std::to_string(InventorySave::coins()));
    SetText(_keysLabel, std::to_string(InventorySave::keys()));
    ShrinkScoreIfNeeded();
    Align();
    const engine::ui::Widget* background = _currencyBackground.get();
    const engine::ui::Widget* container = _currencyContainer.get();
    // With the background already at its target width there is no width change to wait for, so the
    // switch is finished here; otherwise the end of the width tween does it.
    if (!background || !container || background->width() == Even(container->width())) {
        SetHighScore(PlayerSave::highScore(), true);
        OnTweenFinish();
    }
}

void TopBar::Shrink() {
    if (!_shown._isExtended) return;
    // Cleared first, because SetCoins and SetKeys choose the compact text by this flag.
    _shown._isExtended = false;
    // Narrow labels below 10000 read the same compact: nothing to undo. (Labels stay
    // narrow when the game-over count had written its full number, or when the
    // balance passed 10000 while extended.)
    if (!_shown._labelsWidened && IsDigitsOnly(MiscExtensions::FormatSI(InventorySave::coins())) &&
        IsDigitsOnly(MiscExtensions::FormatSI(InventorySave::keys())))
        return;
    _shown._useTweens = true;
    const engine::ui::Widget* text = _currencyTextWidget.get();
    // The text is already invisible, say from an unfinished Expand, so the fade out is skipped.
    if (text && text->alpha() <= 0.0f) {
        OnTweenFinishedIn();
        return;
    }
    FadeCurrencyText(0.0f, &TopBar::OnTweenFinishedIn);
}

// The way back from OnTweenFinishedOut, also run while the text is invisible: labels are narrowed
// if they had been widened, then compact texts are written.
void TopBar::OnTweenFinishedIn() {
    if (_shown._labelsWidened) {
        Widen(_coinsLabel, -_labelExtention);
        Widen(_keysLabel, -_labelExtention);
        _shown._labelsWidened = false;
    }
    SetCoins(InventorySave::coins(), true);
    SetKeys(InventorySave::keys(), true);
    const engine::ui::Label* score = _scoreLabel.get();
    const UIScreenController* controller = Controller();
    // A score cut to "..." gets its number back unless the current popup still wants full numbers.
    // It starts at alpha 0 so that OnTweenFinish can fade it in.
    if (score && score->text() == "..." &&
        !(controller && InList(_popupsToDisplayFullStats, controller->GetCurrentPopupName()))) {
        SetAlpha(_scoreLabel, 0.0f);
        SetHighScore(PlayerSave::highScore(), true);
    }
    const engine::ui::Widget* background = _currencyBackground.get();
    const engine::ui::Widget* container = _currencyContainer.get();
    if (!background || !container || background->width() == Even(container->width())) OnTweenFinish();
}

// During a switch the four backgrounds tween to their new widths; at other times they snap. With a
// container of 121 and a shadow offset of 6, the background goes to 120 and the shadow to 126.
void TopBar::OnContainerChange() {
    engine::ui::Widget* container = _currencyContainer.get();
    if (!container) return;
    const int32_t c = container->width();
    const int32_t s = _scoreContainer ? _scoreContainer.get()->width() : 0;
    if (_shown._useTweens) {
        struct Target {
            engine::ui::Widget* widget;
            int32_t width;
        };
        for (const Target& target :
             {Target{_currencyBackground.get(), Even(c)}, Target{_currencyShadow.get(), Even(c + _shadowOffset)},
              Target{_scoreBackground.get(), Even(s)}, Target{_scoreShadow.get(), Even(s)}}) {
            if (!target.widget) continue;
            engine::ui::TweenWidth* tween =
                engine::ui::TweenWidth::Begin(*target.widget, _extendDuration, target.width);
            tween->delay = _startDelay;
            // All four tweens share one delay and duration, so the end of this one stands for the
            // rest and OnTweenFinish isn't called four times.
            if (target.widget == _currencyBackground.get())
                _below._widthFinished = tween->onFinished.Subscribe([this](engine::ui::Tweener&) {
                    _below._widthFinished.reset();
                    OnTweenFinish();
                });
        }
        return;
    }
    if (_shown._isExtended) ShrinkScoreIfNeeded();
    FixWidth();
    Align();
}

// Uses the same sums as the tweens' targets, so a finished tween and a snap give the same widths.
// A missing container counts as 0.
void TopBar::FixWidth() {
    const int32_t c = _currencyContainer ? _currencyContainer.get()->width() : 0;
    const int32_t s = _scoreContainer ? _scoreContainer.get()->width() : 0;
    if (engine::ui::Widget* w = _currencyBackground.get()) w->SetWidth(Even(c));
    if (engine::ui::Widget* w = _currencyShadow.get()) w->SetWidth(Even(c + _shadowOffset));
    if (engine::ui::Widget* w = _scoreBackground.get()) w->SetWidth(Even(s));
    if (engine::ui::Widget* w = _scoreShadow.get()) w->SetWidth(Even(s));
}

void TopBar::OnTweenFinish() {
    engine::Ref<TopBar> self(this);
    // The bar is passed as a parameter because a coroutine keeps its parameters but not its
    // lambda's captures. The Ref is tested after the wait, since the bar may be gone by then.
    StartCoroutine([](engine::Ref<TopBar> bar) -> engine::Routine {
        co_yield {};
        if (TopBar* b = bar.get()) {
            b->FixWidth();
            b->Align();
        }
    }(self));
    if (engine::ui::Widget* text = _currencyTextWidget.get())
        engine::ui::TweenAlpha::Begin(*text->gameObject(), _fadeDuration, 1.0f);
    if (engine::ui::Label* score = _scoreLabel.get())
        engine::ui::TweenAlpha::Begin(*score->gameObject(), _fadeDuration, 1.0f);
    // The switch is over: from here on a change of the container's size snaps again.
    _shown._useTweens = false;
}

void TopBar::ShrinkScoreIfNeeded() {
    // The number goes in before measuring, so that the sum is taken with the real score and not
    // with an earlier "...".
    SetHighScore(PlayerSave::highScore(), true);
    const float total = static_cast<float>((_currencyContainer ? _currencyContainer.get()->width() : 0) +
                                           (_hoverboardsLabel ? _hoverboardsLabel.get()->width() : 0) +
                                           (_scoreContainer ? _scoreContainer.get()->width() : 0));
    // With a threshold of 250, widths of 120, 40 and 100 add up to 260 and the score becomes
    // "..."; exactly 250 still fits. This branch doesn't align, so both callers do it afterwards.
    if (total > _widthThreshold) {
        SetText(_scoreLabel, "...");
    } else {
        SetHighScore(PlayerSave::highScore(), true);
    }
}

// ---- the hoverboard icon and taps

bool TopBar::showHoverboardTutorial() const {
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    return OnboardingSave::shouldShowHoverboardPopup() && !OnboardingSave::hasShownHoverboardPopup() &&
           (!game || !game->IsPaused());
}

void TopBar::DetermineHoverboardTutorialVisibility() {
    if (TutorialIconAnimation* icon = _hoverboardTutorial.get()) icon->ShowIcon(showHoverboardTutorial());
}

// Does nothing if one of the excluded popups is queued, which leaves it for the caller to close or
// keep.
void TopBar::CloseOtherPopups(const std::vector<std::string>& excludedPopups) {
    UIScreenController* controller = Controller();
    if (!controller || !controller->isShowingPopup() || controller->IsPopupInQueue(excludedPopups)) return;
    // Set before closing, so that it already holds while the popups go away.
    controller->ignoreLastPopupClosed = true;
    controller->CloseAllPopups();
}

void TopBar::ShowOrClosePopup(std::string_view popupName) {
    UIScreenController* controller = Controller();
    if (!controller) return;
    if (controller->IsPopupInQueue(popupName)) {
        controller->CloseAllPopups();
    } else {
        controller->QueuePopup(popupName);
    }
}

// A tap on an open popup's button closes it: CloseOtherPopups leaves it alone, then
// ShowOrClosePopup finds it queued and closes it. Any other popup is closed first and this one
// queued. Taps during a slide are ignored.
void TopBar::TogglePopupAlone(std::string_view popupName) {
    if (!_shown._interactionAllowed) return;
    CloseOtherPopups({std::string(popupName)});
    ShowOrClosePopup(popupName);
}

void TopBar::SettingsClicked() {
    TogglePopupAlone(UIScreens::SETTINGS_POPUP);
}

void TopBar::ScoreClicked() {
    TogglePopupAlone(UIScreens::LEADERBOARD_POPUP);
}

void TopBar::CoinboxClicked() {
    TogglePopupAlone(UIScreens::STORE_POPUP);
}

void TopBar::HoverboardsClicked() {
    if (!_shown._interactionAllowed) return;
    // Chosen before any popup is queued, so the hoverboard is already the active consumable when
    // the consumables popup comes up.
    SellConsumable::SetActiveConsumable(&SellableConsumable::hoverboard());
    CloseOtherPopups({std::string(UIScreens::TUTORIAL_HOVERBOARDS), std::string(UIScreens::CONSUMABLES_POPUP)});
    UIScreenController* controller = Controller();
    if (showHoverboardTutorial()) {
        if (controller) controller->QueuePopup(UIScreens::TUTORIAL_HOVERBOARDS);
        // Both flags turn showHoverboardTutorial false, so the next tap takes another branch, and
        // the call after them updates the icon to match.
        OnboardingSave::SetHasShownHoverboardPopup(true);
        OnboardingSave::SetShouldShowHoverboardPopup(false);
        DetermineHoverboardTutorialVisibility();
    } else if (controller && controller->IsPopupInQueue(UIScreens::TUTORIAL_HOVERBOARDS)) {
        controller->CloseActivePopups(UIScreens::TUTORIAL_HOVERBOARDS);
    } else {
        // Reached when the tutorial is neither due nor queued: the tap then toggles the
        // consumables popup.
        ShowOrClosePopup(UIScreens::CONSUMABLES_POPUP);
    }
}
