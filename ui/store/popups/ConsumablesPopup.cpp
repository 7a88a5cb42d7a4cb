/*
 * Runs the consumables popup: the helper's static rules derive the consumable, video location,
 * reward and cooldown from one in-run flag, and the popup turns the answers into texts, models,
 * buttons and analytics. Init must come first, because isInRun stays false until the helper
 * exists. Show then fills the widgets through Setup and subscribes to events, and Hide drops the
 * subscriptions and, in a run, hands control back to the run. Purchases and videos go through the
 * helper, whose callbacks reach the popup through references that may have emptied meanwhile.
 * ShouldShowVideoButton records the tracking state that later logging reads.
 */
#include "ui/store/popups/ConsumablesPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/extensions/TransformUtility.h"
#include "foundation/scheduling/timers/Timer.h"
#include "game/run/Game.h"
#include "game/run/InputManager.h"
#include "localization/Localized.h"
#include "progression/consumables/SellConsumable.h"
#include "progression/consumables/SellableConsumable.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/records/Cooldowns.h"
#include "progression/rewards/CooldownManager.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/extensions/WidgetUtils.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/SlideIn.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/screen/StoreWidgets.h"

#include <boost/describe/enum_to_string.hpp>

namespace {

using ConsumablesPopupInternals::SellConsumablesHelper;
using Tessal::Common::Extensions::StringExtensions;
using State = ConsumablesPopup::VideoButtonTrackingState;

using Localization::Localized;

bool RunInProgress() {
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    return game && game->IsInGame.Value();
}

// Gives the enumerator's own spelling, such as "headstart2000", so renaming an UpgradeType
// enumerator also changes the names sent to analytics. A value without a described enumerator
// gives an empty string.
std::string TypeName(UpgradeType type) {
    return boost::describe::enum_to_string(type, "");
}

const char* StateName(State state) {
    switch (state) {
    case State::NoFill:
        return "NoFill";
    case State::Fill:
        return "Fill";
    case State::Cooldown:
        return "Cooldown";
    default:
        return "NotSet";
    }
}

} // namespace

// ---- the rules

const SellableConsumable* SellConsumablesHelper::GetConsumableReward(bool isInRun) {
    // Callers treat the in-run pointer as possibly null. The menu answer is the address of a
    // reference, so it needs no such check.
    return isInRun ? SellConsumable::activeConsumable() : &SellableConsumable::hoverboard();
}

// No consumable becomes _notset, which the other rules turn into "nothing": a reward of 0, an
// empty in-run location and an empty cooldown id.
UpgradeType SellConsumablesHelper::GetConsumableUpgradeType(bool isInRun) {
    const SellableConsumable* consumable = GetConsumableReward(isInRun);
    return consumable ? consumable->upgradeType() : UpgradeType::_notset;
}

// The table's amount is only the fallback for the remote setting. For a hoverboard the key
// "consumable_video_reward_hoverboard" is asked for with 3 as the default; a type outside the
// table pays 0.
int32_t SellConsumablesHelper::GetConsumableRewardForVideo(bool isInRun) {
    const UpgradeType type = GetConsumableUpgradeType(isInRun);
    for (const VideoReward& reward : kVideoRewards)
        if (reward.type == type) return RemoteSettings::GetValue(reward.settingsKey, reward.defaultAmount);
    return 0;
}

// In the menu the location is fixed without asking for the type. In a run an empty string means
// the offered type has no video location, and both checks below answer false for it before the ad
// system is asked.
std::string SellConsumablesHelper::GetAdLocationInfo(bool isInRun) {
    if (!isInRun) return "hoverboard_popup_videos";
    switch (GetConsumableUpgradeType(true)) {
    case UpgradeType::hoverboard:
        return "hoverboard_run_videos";
    case UpgradeType::headstart2000:
        return "headstart_run_videos";
    case UpgradeType::scorebooster:
        return "scorebooster_run_videos";
    default:
        return {};
    }
}

bool SellConsumablesHelper::IsConsumableVideoLocationAvailable(bool isInRun) {
    const std::string location = GetAdLocationInfo(isInRun);
    return !location.empty() && StoreVideos::IsLocationAvailable(location);
}

// Separate from the location being available: a location can be open while no video is ready for
// it. The click handler asks this again, since the answer may have changed after the button was
// shown.
bool SellConsumablesHelper::IsConsumableVideoCached(bool isInRun) {
    const std::string location = GetAdLocationInfo(isInRun);
    return !location.empty() && StoreVideos::IsCached(location);
}

std::string SellConsumablesHelper::CooldownId(UpgradeType type) {
    switch (type) {
    case UpgradeType::hoverboard:
        return Cooldowns::HOVERBOARD_ID;
    case UpgradeType::headstart2000:
        return Cooldowns::HEADSTART_ID;
    case UpgradeType::scorebooster:
        return Cooldowns::SCORE_BOOSTER_ID;
    default:
        return {};
    }
}

// Allows one purchase at a time. A call made while another is pending is dropped, and neither of
// its callbacks runs.
void SellConsumablesHelper::MakePurchase(bool isInRun, std::function<void()> onPurchaseSuccessful,
                                         std::function<void()> onPurchaseFailed) {
    if (_purchaseInProgress) return;
    _purchaseInProgress = true;
    // The type is settled before the request goes out, so a later change of the run's offer does
    // not alter what is being bought.
    const UpgradeType type = isInRun ? GetConsumableUpgradeType(true) : UpgradeType::hoverboard;
    PurchaseHandler::Instance().PurchaseUpgrade(
        type,
        [this, isInRun, onPurchaseSuccessful] {
            // Only purchases in a run are tallied here, as the tally is reported when the popup
            // closes over a run. The pending flag is cleared before the caller's callback, so that
            // callback may start another purchase.
            if (isInRun) ++_purchaseCount;
            _purchaseInProgress = false;
            if (onPurchaseSuccessful) onPurchaseSuccessful();
        },
        [this, onPurchaseFailed] {
            _purchaseInProgress = false;
            if (onPurchaseFailed) onPurchaseFailed();
        });
}

void SellConsumablesHelper::ShowVideoForConsumable(bool isInRun, std::function<void()> onVideoFinished) {
    const std::string location = GetAdLocationInfo(isInRun);
    StoreVideos::Show(location, [this, isInRun, onVideoFinished] {
        // This tally also rises for menu videos; DidShowConsumablesPopup sets it back to zero
        // before a run's sales are counted.
        ++_purchaseCount;
        // Amount and type are worked out at payout, not when the video starts.
        const int32_t amount = GetConsumableRewardForVideo(isInRun);
        const UpgradeType type = isInRun ? GetConsumableUpgradeType(true) : UpgradeType::hoverboard;
        // The inventory must be credited before onVideoFinished, because the popup's callback ends
        // by saving the game. Swapped round, that save would miss the reward.
        InventorySave::IncreaseAmount(type, amount);
        if (onVideoFinished) onVideoFinished();
        if (!OnRewardWithVideo.HasSubscribers()) return;
        using ItemType = InAppItemModel::ItemType;
        // Whatever is neither a hoverboard nor a headstart is announced as score boosters, so a
        // new consumable type needs its own branch here.
        const ItemType item = type == UpgradeType::hoverboard      ? ItemType::Hoverboards
                              : type == UpgradeType::headstart2000 ? ItemType::Headstarts
                                                                   : ItemType::Scoreboosters;
        OnRewardWithVideo.Invoke(item, amount);
    });
}

void SellConsumablesHelper::DidShowConsumablesPopup() {
    if (VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance()) game->TriggerPause(true);
    // Hidden as a screen is, so that pushing it again on closing shows it anew.
    if (IngameScreen* hud = IngameScreen::instance()) hud->HideIfActive();
    // Starts a new tally for this opening; LogPurchases and CompleteSelling read it on closing.
    _purchaseCount = 0;
}

void SellConsumablesHelper::DidHideConsumablesPopup() {
    // Shown again, not just switched on: its show counts the paused run back in.
    if (_screenController) _screenController->PushScreen(UIScreens::INGAME_SCREEN);
    LogPurchases();
    SellConsumable::CompleteSelling(GetConsumableUpgradeType(true), _purchaseCount);
}

// Names and counts travel as two lists joined by semicolons and matched by position. Two
// hoverboards bought and one revive give "hoverboard;Revive" and "2;1". Without a run screen the
// revives count as 0.
void SellConsumablesHelper::LogPurchases() {
    const IngameScreen* hud = IngameScreen::instance();
    const int32_t revives = hud ? hud->reviveCount() : 0;
    Flurry::LogEventWithSeveralParameters("Consumables Sold During Run",
                                          TypeName(GetConsumableUpgradeType(true)) + ";Revive",
                                          std::to_string(_purchaseCount) + ";" + std::to_string(revives));
}

// ---- the popup

ConsumablesPopup::~ConsumablesPopup() = default;

ENGINE_REMAP_REFERENCES(ConsumablesPopup, UIPopup)

// The models live under the menus' anchor, not under the popup: they go with it.
void ConsumablesPopup::OnDestroy() {
    // Loops over pointers to the references, so that the members themselves are emptied after the
    // destroy and not copies of them.
    for (engine::Ref<engine::GameObject>* model :
         {&_made.hoverboardModel, &_made.headstartModel, &_made.scoreboosterModel}) {
        if (engine::GameObject* object = model->get()) engine::Destroy(object);
        *model = {};
    }
    _connections.Clear();
    UIPopup::OnDestroy();
}

// A true answer guarantees that sellHelper exists, which Setup and Hide rely on when they use it
// unchecked. The run screen must also be the controller's top screen; a run in progress is not
// enough.
bool ConsumablesPopup::isInRun() const {
    const UIScreenController* controller = UIScreenController::Instance();
    return RunInProgress() && _selling.sellHelper && controller &&
           controller->GetTopScreenName() == UIScreens::INGAME_SCREEN;
}

void ConsumablesPopup::Init() {
    _selling.sellHelper = std::make_unique<SellConsumablesHelper>(UIScreenController::Instance());
    // The glow's rest values are read here, before any pulse has changed them.
    // RestoreGlowAndModels returns to these values, and each pulse starts its interpolation from
    // them.
    if (const engine::ui::Sprite* glow = _glowSprite.get()) {
        _made.glowAlpha = glow->alpha();
        _made.glowScale = glow->transform()->localScale();
    }
    CreateModels();
    _made.coinboxFundsDisabled = InitializeCoinbox(_bgFill.get(), false, true, true, 10.0f, -6.0f, 0.0f);
    // The coin box starts switched off; AdjustSizeForCoinbox turns it on for a run.
    if (engine::GameObject* box = _made.coinboxFundsDisabled.get()) box->SetActive(false);
}

engine::GameObject* ConsumablesPopup::tvIcon() const {
    return _made.videoTvIcon.get();
}

engine::GameObject* ConsumablesPopup::coinbox() const {
    return _made.coinboxFundsDisabled.get();
}

engine::GameObject* ConsumablesPopup::model(UpgradeType type) const {
    switch (type) {
    case UpgradeType::hoverboard:
        return _made.hoverboardModel.get();
    case UpgradeType::headstart2000:
        return _made.headstartModel.get();
    case UpgradeType::scorebooster:
        return _made.scoreboosterModel.get();
    default:
        return nullptr;
    }
}

// May be called repeatedly: Init calls it and so does each Setup. Models that exist are kept and
// missing ones are made, so an anchor absent at Init can still be used later. Every call that
// finds the anchor leaves all models inactive, and ShowModel then picks one.
void ConsumablesPopup::CreateModels() {
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    engine::GameObject* anchor = models ? models->GetAnchor(ModelScreen::TutorialPopup) : nullptr;
    // Without the menus' 3D scene there is nowhere to show them.
    if (!anchor) return;
    struct Entry {
        engine::Ref<engine::GameObject>* instance;
        const engine::Ref<engine::GameObject>* prefab;
        ModelPlacement placement;
    };
    // Each row points into _made, so the loop can store a new instance directly in its member.
    const Entry entries[] = {{&_made.hoverboardModel, &_hoverboardModelPrefab, kHoverboardPlacement},
                             {&_made.headstartModel, &_headstartModelPrefab, kHeadstartPlacement},
                             {&_made.scoreboosterModel, &_scoreboosterModelPrefab, kScoreboosterPlacement}};
    for (const Entry& entry : entries) {
        if (!*entry.instance && entry.prefab->get()) {
            engine::GameObject* made = engine::Instantiate(entry.prefab->get(), anchor->transform(), false);
            // The anchor's layer is applied to the whole hierarchy, since child objects would
            // otherwise keep the layers set in the prefab.
            Tessal::Common::Utility::TransformUtility::SetLayerRecursively(made->transform(), anchor->layer());
            *entry.instance = made;
        }
    }
    for (const Entry& entry : entries)
        if (engine::GameObject* made = entry.instance->get()) made->SetActive(false);
    models->DeactivateModelScreen(ModelScreen::TutorialPopup, false);
    // Existing models are placed again too, so they follow the guide widget's current position and
    // return to their rest scale.
    for (const Entry& entry : entries)
        if (engine::GameObject* made = entry.instance->get())
            UI::WidgetUtils::PositionModelOnSprite(_modelGuideWidget.get(), made->transform(), entry.placement.offset,
                                                   entry.placement.rotation, entry.placement.scale);
}

// Without a model for the type this returns early and leaves the others as they are. Both callers
// have a step before it that hides the models: CreateModels within Setup, and LoseFocus before
// GainFocus.
void ConsumablesPopup::ShowModel(UpgradeType type) {
    engine::GameObject* shown = model(type);
    if (!shown) return;
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->ActivateModelScreen(ModelScreen::TutorialPopup, true);
    // One consumable at a time.
    for (engine::GameObject* other :
         {_made.hoverboardModel.get(), _made.headstartModel.get(), _made.scoreboosterModel.get()})
        if (other && other != shown) other->SetActive(false);
    shown->SetActive(true);
}

void ConsumablesPopup::HideModels() {
    for (engine::GameObject* made :
         {_made.hoverboardModel.get(), _made.headstartModel.get(), _made.scoreboosterModel.get()})
        if (made) made->SetActive(false);
}

// The models do not hang under the popup, so they have to be hidden separately when it loses
// focus.
void ConsumablesPopup::LoseFocus() {
    HideModels();
}

void ConsumablesPopup::GainFocus() {
    // The type is asked for again instead of remembered, so the model matches the offer at the
    // moment focus returns.
    ShowModel(SellConsumablesHelper::GetConsumableUpgradeType(isInRun()));
}

// Pulses the glow and models for _animationTime seconds after the delay. It measures real time, so
// the pulse also plays while the run is paused.
engine::Routine ConsumablesPopup::PerformAnimation(float delay) {
    // The delay is part of the start time, so elapsed() counts from the end of the wait and the
    // curve begins at 0.
    const double start = engine::Time::realtimeSinceStartupAsDouble() + delay;
    while (engine::Time::realtimeSinceStartupAsDouble() < start)
        co_yield {};
    const float duration = _animationTime;
    auto elapsed = [start] { return static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() - start); };
    // Testing for a positive duration also prevents a division by zero below. With 0 the loop is
    // skipped and the rest state is set at once.
    while (duration > 0.0f && elapsed() < duration) {
        // The curve's value blends from rest at 0 to the peak at 1. With a model scaling of 1.2
        // the hoverboard's rest scale of 10.5 becomes 11.55 at 0.5 and 12.6 at 1. The pulse
        // returns smoothly only if the curve itself comes back to 0.
        const float c = _animCurve.Evaluate(elapsed() / duration);
        if (engine::ui::Sprite* glow = _glowSprite.get()) {
            glow->SetAlpha(engine::Mathf::Lerp(_made.glowAlpha, 1.0f, c));
            glow->transform()->SetLocalScale(
                engine::Vector3::Lerp(_made.glowScale, _made.glowScale * _glowAnimScaling, c));
        }
        // All three models are scaled, hidden ones included, so the routine need not know which
        // one is showing.
        for (const auto& [made, placement] : {std::pair{_made.hoverboardModel.get(), kHoverboardPlacement},
                                              std::pair{_made.headstartModel.get(), kHeadstartPlacement},
                                              std::pair{_made.scoreboosterModel.get(), kScoreboosterPlacement}})
            if (made)
                made->transform()->SetLocalScale(
                    engine::Vector3::Lerp(placement.scale, placement.scale * _modelAnimScaling, c));
        co_yield {};
    }
    // Frames rarely land exactly on the end of the duration, so the rest values are set outright
    // instead of trusting the last sample.
    RestoreGlowAndModels();
}

// Stopping the routine leaves glow and models at whatever size they had reached. Call this after
// any stop and before a new pulse.
void ConsumablesPopup::RestoreGlowAndModels() {
    if (engine::ui::Sprite* glow = _glowSprite.get()) {
        glow->SetAlpha(_made.glowAlpha);
        glow->transform()->SetLocalScale(_made.glowScale);
    }
    for (const auto& [made, placement] : {std::pair{_made.hoverboardModel.get(), kHoverboardPlacement},
                                          std::pair{_made.headstartModel.get(), kHeadstartPlacement},
                                          std::pair{_made.scoreboosterModel.get(), kScoreboosterPlacement}})
        if (made) made->transform()->SetLocalScale(placement.scale);
}

void ConsumablesPopup::Show() {
    // One answer serves both the contents and the size. It is taken before Setup pauses the run
    // and hides its screen.
    const bool inRun = isInRun();
    Setup(inRun ? SellConsumable::activeConsumable() : &SellableConsumable::hoverboard());
    AdjustSizeForCoinbox(inRun);
}

// With the coin box the background is 320 high instead of 283 and the content's top moves down by
// 52, which makes room for the box. In the menu the top bar is shown instead, so the box stays
// off.
void ConsumablesPopup::AdjustSizeForCoinbox(bool coinbox) {
    if (engine::ui::Widget* background = _bgFill.get()) {
        background->SetDimensions(background->width(), coinbox ? 320 : 283);
        if (engine::ui::Widget* content = _contentPanel.get()) content->topAnchor.absolute = coinbox ? -52.0f : 0.0f;
        // Anchored widgets are refreshed after both changes, so they are laid out against the new
        // height and offset. Passing false limits this to active objects.
        for (engine::ui::Widget* widget : background->gameObject()->GetComponentsInChildren<engine::ui::Widget>(false))
            widget->UpdateAnchors();
    }
    if (engine::GameObject* box = _made.coinboxFundsDisabled.get()) box->SetActive(coinbox);
}

// A null consumable ends it before anything is touched: no pause, no texts and no subscriptions.
void ConsumablesPopup::Setup(const SellableConsumable* consumable) {
    if (!consumable) return;
    // A pulse cut short by the last closing stopped where it was.
    RestoreGlowAndModels();
    CreateModels();
    if (isInRun()) {
        // The 3D camera is switched on here for a run, and Hide switches it off again. Keep the
        // two in step.
        if (UIScreenController* controller = UIScreenController::Instance())
            if (engine::Camera* camera = controller->Camera3D.get()) camera->SetEnabled(true);
        _selling.sellHelper->DidShowConsumablesPopup();
    }
    const UI::ColorData& colors = UI::ColorData::instance();
    auto text = [&](engine::ui::Label* label, std::string_view value) {
        UI::Store::Style(label, value, colors.white, colors.shadow);
    };
    const UpgradeType type = consumable->upgradeType();
    text(_consumableTitle.get(), Localized(consumable->header()));
    text(_consumableCount.get(),
         StringExtensions::Format(Localized("INVENTORY_ITEM_COUNTER"), InventorySave::GetAmount(type)));
    text(_consumablePrice.get(), std::to_string(consumable->price()));
    text(_consumableDescription.get(), Localized(consumable->description()));
    UI::Store::Gradient(_effectBG.get(), engine::Color32{0x02, 0x84, 0xD1, 0xFF},
                        engine::Color32{0x00, 0xE5, 0xFF, 0xFF});
    ShowModel(type);
    UpdateVideoButtonState();
    // Old subscriptions go first, so a second Show without a Hide between does not make each event
    // run its handler twice.
    _connections.Clear();
    engine::Ref<ConsumablesPopup> self(this);
    _connections.Add(UIScreenController::OnOverlayManuallyClosed.Subscribe(
        refparts::WhileAlive<&ConsumablesPopup::OnOverlayClosedByHand>(*this)));
    // Video readiness can change while the application is away, so the button is worked out again.
    // The row is aligned afterwards because the button may have appeared or gone.
    _connections.Add(UIScreenController::OnApplicationResumed.Subscribe([self] {
        ConsumablesPopup* popup = self.get();
        if (!popup) return;
        popup->UpdateVideoButtonState();
        if (UI::Generic::Layout::Layout* row = popup->_buttonLayout.get()) row->Align(true);
    }));
    _connections.Add(InventorySave::powerupsChanged.Subscribe([self](UpgradeType, int32_t amount) {
        ConsumablesPopup* popup = self.get();
        if (!popup || !popup->_consumableCount) return;
        popup->_consumableCount->SetText(StringExtensions::Format(Localized("INVENTORY_ITEM_COUNTER"), amount));
    }));
    if (UI::Generic::Layout::Layout* row = _buttonLayout.get()) {
        row->Align(true);
        engine::Ref<UI::Generic::Layout::Layout> later(row);
        // The row is aligned now and once more on the next frame. That call holds its own
        // reference, as the row may be destroyed by then.
        Tessal::Common::Timer::Timer::ExecuteNextFrame([later] {
            if (UI::Generic::Layout::Layout* l = later.get()) l->Align(true);
        });
    }
}

// More than a question: each call rewrites the tracking state and may send an analytics event. The
// order matters: location first, then a cooldown charge, then a ready video. With no location the
// state stays NotSet, which keeps the video status out of purchase events.
bool ConsumablesPopup::ShouldShowVideoButton() {
    const bool inRun = isInRun();
    _selling.tracking = State::NotSet;
    if (!SellConsumablesHelper::IsConsumableVideoLocationAvailable(inRun)) return false;
    const UpgradeType type = SellConsumablesHelper::GetConsumableUpgradeType(inRun);
    const std::string cooldown = SellConsumablesHelper::CooldownId(type);
    // A type without a cooldown id is handled like one that has no charge left, so it gets no
    // button.
    if (cooldown.empty() || !CooldownManager::HasCharge(cooldown)) {
        _selling.tracking = State::Cooldown;
        return false;
    }
    const bool cached = SellConsumablesHelper::IsConsumableVideoCached(inRun);
    _selling.tracking = cached ? State::Fill : State::NoFill;
    const std::string name = TypeName(type);
    // Sent whether or not a video is ready, but only once the location and charge checks have
    // passed. A ready hoverboard video is logged as "Fill-hoverboard".
    Flurry::LogEventWithSeveralParameters(
        "Consumable video fill attempt",
        Flurry::Parameters{{"consumable", name}, {"video status", (cached ? "Fill-" : "NoFill-") + name}});
    return cached;
}

// Switches the button off first and on again only if a video can be offered, so any negative
// answer leaves it hidden.
void ConsumablesPopup::UpdateVideoButtonState() {
    engine::GameObject* button = _watchVideoButton.get();
    if (button) button->SetActive(false);
    // Asked even when the template has no button, since the tracking state and the fill event are
    // still wanted.
    const bool show = ShouldShowVideoButton();
    const bool inRun = isInRun();
    if (show && button) {
        button->SetActive(true);
        if (engine::ui::Label* label = _videoButtonFreeLabel.get()) {
            const UI::ColorData& colors = UI::ColorData::instance();
            label->SetText(StringExtensions::Format(Localized("CONSUMABLES_POPUP_FREE_TEXT"),
                                                    SellConsumablesHelper::GetConsumableRewardForVideo(inRun)));
            label->SetColor(colors.white);
            label->SetEffectColor(colors.shadow);
        }
        AlignNormalStateRow();
        // The icon is made the first time the button is shown and kept for later openings.
        if (!_made.videoTvIcon) {
            engine::ui::Widget* container = _videoTvIconContainer.get();
            if (container && _videoTvIconPrefab) {
                engine::GameObject* icon = engine::Instantiate(_videoTvIconPrefab.get(), container->transform(), false);
                icon->SetActive(true);
                icon->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
                // The icon is stretched to the container's size, whatever size its prefab has.
                if (auto* widget = icon->GetComponent<engine::ui::Widget>())
                    widget->SetDimensions(container->width(), container->height());
                _made.videoTvIcon = icon;
            }
        }
        if (SellConsumablesHelper::IsConsumableVideoCached(inRun)) {
            if (engine::GameObject* normal = _videoButtonNormalState.get()) normal->SetActive(true);
            if (UIButtonOverlayOff* overlay = _videoButtonOverlay.get()) overlay->GoToNormalState();
            // Aligned a second time because the normal state may only just have become active.
            AlignNormalStateRow();
        }
    }
    // Cooldown and NotSet are left out: an attempt counts only when the location was available and
    // a charge was left.
    if (_selling.tracking == State::NoFill || _selling.tracking == State::Fill)
        StoreVideos::LogAttemptToShowButton(SellConsumablesHelper::GetAdLocationInfo(inRun));
}

void ConsumablesPopup::AlignNormalStateRow() {
    engine::GameObject* normal = _videoButtonNormalState.get();
    if (auto* row = normal ? normal->GetComponent<UI::Generic::Layout::Layout>() : nullptr) row->Align(true);
}

// Tells the run's input manager that a button was clicked. Outside a run it does nothing.
void ConsumablesPopup::MarkUiTap() const {
    if (!isInRun()) return;
    if (auto* input = VARNOK::Orvane::Inputs::InputManager::Instance()) input->SetWasButtonClicked(true);
}

void ConsumablesPopup::OnCoinsButtonClicked() {
    if (!_selling.sellHelper) return;
    const bool inRun = isInRun();
    engine::Ref<ConsumablesPopup> self(this);
    _selling.sellHelper->MakePurchase(inRun,
                                      [self] {
                                          ConsumablesPopup* popup = self.get();
                                          if (!popup) return;
                                          // The order lets purchases follow each other quickly:
                                          // the running pulse is stopped, the rest values come
                                          // back, and the new pulse starts from them.
                                          // StopAllCoroutines ends every routine of this popup, so
                                          // one added later would be cut off here too.
                                          popup->StopAllCoroutines();
                                          popup->RestoreGlowAndModels();
                                          popup->StartCoroutine(popup->PerformAnimation(0.0f));
                                          popup->TrackConsumablePurchase(false);
                                      },
                                      {});
    // The tap is marked at once, without waiting for the purchase to finish.
    MarkUiTap();
}

void ConsumablesPopup::OnVideoButtonClicked() {
    const bool inRun = isInRun();
    if (!_selling.sellHelper || !SellConsumablesHelper::IsConsumableVideoCached(inRun)) return;
    StoreVideos::LogButtonClick(SellConsumablesHelper::GetAdLocationInfo(inRun));
    // Set before the video is requested, because OnOverlayClosedByHand ignores a closing while
    // this flag is down.
    _selling.videoPlaying = true;
    _selling.sellHelper->ShowVideoForConsumable(inRun, refparts::WhileAlive<&ConsumablesPopup::OnVideoWatched>(*this));
    MarkUiTap();
}

void ConsumablesPopup::OnVideoWatched() {
    // A payout after the overlay was closed by hand still paid: it takes its charge
    // and is announced like any other.
    _selling.videoPlaying = true;
    OnFinishedWatchingVideo();
}

// The helper has already credited the inventory. This step uses the charge, queues the slide-in,
// refreshes the button, logs and saves; without the flag it does nothing.
void ConsumablesPopup::OnFinishedWatchingVideo() {
    if (!_selling.videoPlaying) return;
    const bool inRun = isInRun();
    const SellableConsumable* consumable = SellConsumablesHelper::GetConsumableReward(inRun);
    const UpgradeType type = consumable ? consumable->upgradeType() : UpgradeType::_notset;
    // The charge is taken before ShouldShowVideoButton is asked below, so the answer already
    // reflects the one just used.
    CooldownManager::Consume(SellConsumablesHelper::CooldownId(type));
    if (UIScreenController* controller = UIScreenController::Instance()) {
        SlideIn banner;
        banner.type = SlideInType::VideoPayout;
        banner.consumableReward = consumable;
        banner.value = SellConsumablesHelper::GetConsumableRewardForVideo(inRun);
        controller->QueueSlideIn(std::move(banner));
    }
    if (!ShouldShowVideoButton()) {
        if (engine::GameObject* button = _watchVideoButton.get()) button->SetActive(false);
        if (UI::Generic::Layout::Layout* row = _buttonLayout.get()) row->Align(true);
    }
    TrackConsumablePurchase(true);
    // Saved after both the inventory and the cooldown have changed, so the reward and its spent
    // charge are stored together.
    SaveManager::Save();
    _selling.videoPlaying = false;
}

// Nothing was paid: only the wait ends and the button reads the state again.
void ConsumablesPopup::OnOverlayClosedByHand() {
    // Overlays closed while no video is awaited are of no concern here.
    if (!_selling.videoPlaying) return;
    _selling.videoPlaying = false;
    UpdateVideoButtonState();
    if (UI::Generic::Layout::Layout* row = _buttonLayout.get()) row->Align(true);
}

// ShouldShowVideoButton's last result decides the video status. A watched video gives "Used", a
// coin purchase while a video was ready gives "AvailableNotUsed", and otherwise the state's own
// name is sent, such as "Cooldown". In the NotSet state the parameter is left out.
void ConsumablesPopup::TrackConsumablePurchase(bool playedVideo) {
    const bool inRun = isInRun();
    std::string name;
    switch (SellConsumablesHelper::GetConsumableUpgradeType(inRun)) {
    case UpgradeType::hoverboard:
        name = "Purchase hoverboard from popup";
        break;
    case UpgradeType::headstart2000:
        name = "Purchase headstart from popup";
        break;
    case UpgradeType::scorebooster:
        name = "Purchase scorebooster from popup";
        break;
    default:
        break;
    }
    Flurry::Parameters parameters{{"Bought in run", inRun ? "True" : "False"}};
    if (_selling.tracking != State::NotSet)
        parameters.insert({"video status", playedVideo ? std::string("Used")
                                           : _selling.tracking == State::Fill
                                               ? std::string("AvailableNotUsed")
                                               : std::string(StateName(_selling.tracking))});
    Flurry::LogEventWithSeveralParameters(name, parameters);
}

void ConsumablesPopup::BackgroundClicked() {
    // During a run a tap on the background does not close the popup.
    if (isInRun()) return;
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup();
}

void ConsumablesPopup::Hide() {
    // Read once before the base class hides the popup, so that all the clean-up below follows the
    // same answer.
    const bool inRun = isInRun();
    UIPopup::Hide();
    if (inRun) {
        _selling.sellHelper->DidHideConsumablesPopup();
        if (UIScreenController* controller = UIScreenController::Instance())
            if (engine::Camera* camera = controller->Camera3D.get()) camera->SetEnabled(false);
        MarkUiTap();
    }
    // The models are only hidden, not destroyed, so the next Show can use them again.
    HideModels();
    _connections.Clear();
}
