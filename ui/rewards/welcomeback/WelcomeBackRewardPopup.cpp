/*
 * Runs the welcome-back popup: two boxes each spawn a reward button, give it a payload and pass
 * the payload's callbacks on as their own events. The popup subscribes to those events in Init, so
 * Init has to run before a given reward can move it on. The news of a given reward travels from
 * the payload through its box to the popup, which switches to the other box or closes. The stored
 * state decides which boxes are up, where the content sits and what the analytics event reports.
 */
#include "ui/rewards/welcomeback/WelcomeBackRewardPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "progression/welcomeback/WelcomeBackRewardManager.h"
#include "startup/records/Globals.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardItemButton.h"

#include <boost/describe/enum_to_string.hpp>

namespace UI::Popups::WelcomeBackRewardPopupInternal {

namespace {

using Localization::Localized;

} // namespace

// ---- the shared box

std::string WelcomeBackRewardPopupBox::GetDescriptionOfItem(const WelcomeBackRewardItemPayload& payload) {
    // The multiplied amount is used, so the text matches what is paid: an item of 50 coins with
    // multiplier 4 reads "200 coins".
    return GetDescriptionOfItem(payload.itemType, payload.multipliedItemAmount());
}

std::string WelcomeBackRewardPopupBox::GetDescriptionOfItem(WelcomeBackRewardItemPayload::RewardType itemType,
                                                            int32_t amount) {
    // A reward type with no described enumerator becomes "?" instead of a null pointer, which
    // std::string could not be built from.
    return LocalizedFormat::Format(ITEM_FORMAT, std::to_string(amount),
                                   std::string(boost::describe::enum_to_string(itemType, "?")));
}

// Returns null when the prefab or the parent is missing, or when the copy carries no button
// component, so callers check the result.
WelcomeBackRewardItemButton* WelcomeBackRewardPopupBox::SpawnButton(const engine::GameObject* prefab,
                                                                    engine::Transform* parent) {
    if (!prefab || !parent) return nullptr;
    engine::GameObject* copy = engine::Instantiate(prefab, parent);
    // The button template is kept switched off, so each copy has to be switched on here.
    copy->SetActive(true);
    copy->transform()->SetLocalPosition({});
    auto* button = copy->GetComponent<WelcomeBackRewardItemButton>();
    return button;
}

// Routes the payload's callbacks to this box's events, which the popup listens to.
// UpdateItemValues leaves both callbacks alone, so a payload that gets a new item stays bound.
void WelcomeBackRewardPopupBox::Bind(WelcomeBackRewardItemPayload& payload) {
    payload.OnButtonClicked = refparts::WhileAlive<&WelcomeBackRewardPopupBox::InvokeOnButtonClicked>(*this);
    payload.OnItemGiven = refparts::WhileAlive<&WelcomeBackRewardPopupBox::InvokeOnItemGiven>(*this);
}

// ---- the welcome-back box

WelcomeBackBox::WelcomeBackBox(const WelcomeBackBox& other)
    : WelcomeBackRewardPopupBox(other), _welcomeBackTitleLabel(other._welcomeBackTitleLabel),
      _buttonParent(other._buttonParent), _welcomeBackBoxGo(other._welcomeBackBoxGo) {}

ENGINE_REMAP_REFERENCES(WelcomeBackBox, WelcomeBackRewardPopupBox)

void WelcomeBackBox::EnsureButton() {
    // Awake and Show both come through here, and whichever runs first spawns the button. A failed
    // spawn leaves the reference empty, so the next call tries again.
    if (_spawnedWelcomeBackButton) return;
    _spawnedWelcomeBackButton = SpawnButton(_welcomeBackRewardItemButtonPrefab.get(), _buttonParent.get());
    InitButton();
}

void WelcomeBackBox::InitButton() {
    WelcomeBackRewardItemButton* button = _spawnedWelcomeBackButton.get();
    if (!button) return;
    // The box keeps no handle on this payload. Bind must come before the Setup call, because the
    // pointer is moved away there and is empty afterwards.
    auto payload = std::make_shared<WelcomeBackRewardItemPayload>();
    payload->itemType = WelcomeBackRewardManager::welcomeBackRewardType();
    payload->itemAmount = WelcomeBackRewardManager::welcomeBackRewardAmount();
    payload->requiresWatchingAdForItem = true;
    payload->isOffer = false;
    payload->offerMultiplier = 1;
    Bind(*payload);
    button->Setup(std::move(payload));
}

void WelcomeBackBox::Show() {
    EnsureButton();
    if (engine::GameObject* go = _welcomeBackBoxGo.get()) go->SetActive(true);
    if (engine::ui::Label* title = _welcomeBackTitleLabel.get()) title->SetText(Localized("WELCOME_BACK_REWARD_TITLE"));
}

void WelcomeBackBox::Hide() {
    if (engine::GameObject* go = _welcomeBackBoxGo.get()) go->SetActive(false);
}

// Reads the manager and not the payload, so it works without a spawned button. The plain amount
// equals the multiplied one because InitButton sets the multiplier to 1.
std::string WelcomeBackBox::GetWelcomeBackItemDescription() const {
    return GetDescriptionOfItem(WelcomeBackRewardManager::welcomeBackRewardType(),
                                WelcomeBackRewardManager::welcomeBackRewardAmount());
}

// ---- the bonus-offer box

BonusOfferBox::BonusOfferBox(const BonusOfferBox& other)
    : WelcomeBackRewardPopupBox(other), _bonusOfferGo(other._bonusOfferGo),
      _bonusOfferTitleLabel(other._bonusOfferTitleLabel), _buttonParents(other._buttonParents) {}

ENGINE_REMAP_REFERENCES(BonusOfferBox, WelcomeBackRewardPopupBox)

void BonusOfferBox::EnsureButtons() {
    // The payload list doubles as the done flag. It is filled even when no button could be
    // spawned, so unlike the other box this one does not try again.
    if (!_buttonPayloads.empty()) return;
    // Sized by the parents, not the payloads, so SpawnButtons can write by parent index and a
    // parent without a payload keeps an empty entry.
    _spawnedButtons.assign(_buttonParents.size(), nullptr);
    CreateButtonPayloads();
    SpawnButtons();
}

void BonusOfferBox::CreateButtonPayloads() {
    auto payload = std::make_shared<WelcomeBackRewardItemPayload>(WelcomeBackRewardManager::GetRandomBonusOfferItem());
    payload->requiresWatchingAdForItem = true;
    payload->isOffer = false;
    // An item of 25 is shown and paid as 100. The factor stays in the payload when
    // UpdateItemValues swaps the item, so a new draw is multiplied too.
    payload->offerMultiplier = 4;
    Bind(*payload);
    _buttonPayloads = {std::move(payload)};
}

void BonusOfferBox::SpawnButtons() {
    // One payload: a parent beyond it gets no button.
    for (size_t k = 0; k < _buttonParents.size() && k < _buttonPayloads.size(); ++k) {
        WelcomeBackRewardItemButton* button =
            SpawnButton(_welcomeBackRewardItemButtonPrefab.get(), _buttonParents[k].get());
        if (button) button->Setup(_buttonPayloads[k]);
        _spawnedButtons[k] = button;
    }
}

void BonusOfferBox::Show() {
    EnsureButtons();
    if (engine::GameObject* go = _bonusOfferGo.get()) go->SetActive(true);
    if (engine::ui::Label* title = _bonusOfferTitleLabel.get())
        title->SetText(Localized("WELCOME_BACK_BONUS_OFFER_TITLE"));
    // Draws again on every Show, including the switch to the bonus box alone after the
    // welcome-back reward is given, so the item on offer can change while the popup is open.
    UpdateButtonsWithNewItem();
}

void BonusOfferBox::Hide() {
    if (engine::GameObject* go = _bonusOfferGo.get()) go->SetActive(false);
}

void BonusOfferBox::UpdateButtonsWithNewItem() {
    const WelcomeBackRewardItem item = WelcomeBackRewardManager::GetRandomBonusOfferItem();
    for (auto& spawned : _spawnedButtons)
        if (WelcomeBackRewardItemButton* button = spawned.get()) button->UpdateItemValues(item);
}

std::string BonusOfferBox::GetBonusOfferAdItemDescription() const {
    if (_buttonPayloads.size() <= BONUS_OFFER_AD_ITEM_INDEX) return {};
    return GetDescriptionOfItem(*_buttonPayloads[BONUS_OFFER_AD_ITEM_INDEX]);
}

} // namespace UI::Popups::WelcomeBackRewardPopupInternal

// ---- the popup

ENGINE_REMAP_REFERENCES(WelcomeBackRewardPopup, UIPopup)

void WelcomeBackRewardPopup::Init() {
    // Clearing first keeps a repeated Init from subscribing twice. One reward would then be
    // handled two times: the first call would switch to the other box and the second would close
    // the popup.
    _shown.connections.Clear();
    if (WelcomeBackBox* box = _welcomeBackBox.get()) {
        _shown.connections.Add(box->OnItemGiven.Subscribe([this] { OnWelcomeBackItemGiven(); }));
        _shown.connections.Add(box->OnButtonClicked.Subscribe(
            [this](WelcomeBackRewardItemPayload& payload) { OnWelcomeBackButtonClicked(payload); }));
    }
    if (BonusOfferBox* box = _bonusOfferBox.get()) {
        _shown.connections.Add(box->OnItemGiven.Subscribe([this] { OnBonusOfferGiven(); }));
        _shown.connections.Add(box->OnButtonClicked.Subscribe(
            [this](WelcomeBackRewardItemPayload& payload) { OnBonusOfferButtonClicked(payload); }));
    }
}

// The subscribed lambdas hold a bare this, so they must be gone before the popup is.
void WelcomeBackRewardPopup::OnDestroy() {
    _shown.connections.Clear();
}

void WelcomeBackRewardPopup::Show() {
    if (Globals::DEBUG_WELCOME_BACK_REWARD_POPUP_ENABLED)
        _shown.currentState = static_cast<PopupState>(Globals::DEBUG_WELCOME_BACK_REWARD_DEBUG_STATE);
    SwitchToState(_shown.currentState);
}

// A value outside the enum, which the debug setting can supply, changes no box, padding or
// position, but it is still stored. The two given handlers then treat it like the default state.
void WelcomeBackRewardPopup::SwitchToState(PopupState state) {
    WelcomeBackBox* welcome = _welcomeBackBox.get();
    BonusOfferBox* bonus = _bonusOfferBox.get();
    int32_t padding = 0;
    float y = 0.0f;
    bool known = true;
    switch (state) {
    case PopupState::Default:
        if (welcome) welcome->Show();
        if (bonus) bonus->Show();
        padding = DEFAULT_BOTTOM_PADDING;
        y = DEFAULT_POPUP_Y_POSITION;
        break;
    case PopupState::OnlyWelcomeBackBoxShown:
        if (welcome) welcome->Show();
        if (bonus) bonus->Hide();
        padding = WELCOME_BACK_BOX_BOTTOM_PADDING;
        y = CENTER_POPUP_Y_POSITION;
        break;
    case PopupState::OnlyBonusOfferBoxShown:
        if (bonus) bonus->Show();
        if (welcome) welcome->Hide();
        padding = BONUS_OFFER_BOX_BOTTOM_PADDING;
        y = CENTER_POPUP_Y_POSITION;
        break;
    default:
        known = false;
        break;
    }
    if (known) {
        if (engine::ui::Widget* bottom = _bottomPadding.get()) bottom->SetHeight(padding);
        if (engine::Transform* content = _content.get()) {
            engine::Vector3 p = content->localPosition();
            p.y = y;
            content->SetLocalPosition(p);
        }
    }
    _shown.currentState = state;
    // Runs last because the layout has to see the boxes' new visibility and the new padding
    // height.
    UpdatePopupWidgets();
}

// From the default state this leaves the bonus box up; its reward then finds a one-box state in
// OnBonusOfferGiven and closes the popup. With the bonus reward given first, the roles are
// swapped.
void WelcomeBackRewardPopup::OnWelcomeBackItemGiven() {
    if (_shown.currentState == PopupState::OnlyWelcomeBackBoxShown ||
        _shown.currentState == PopupState::OnlyBonusOfferBoxShown) {
        ClosePopup();
        return;
    }
    SwitchToState(PopupState::OnlyBonusOfferBoxShown);
}

void WelcomeBackRewardPopup::OnBonusOfferGiven() {
    if (_shown.currentState == PopupState::OnlyWelcomeBackBoxShown ||
        _shown.currentState == PopupState::OnlyBonusOfferBoxShown) {
        ClosePopup();
        return;
    }
    SwitchToState(PopupState::OnlyWelcomeBackBoxShown);
}

void WelcomeBackRewardPopup::CheckIfShouldClosePopup() {
    if (_shown.currentState == PopupState::OnlyWelcomeBackBoxShown ||
        _shown.currentState == PopupState::OnlyBonusOfferBoxShown)
        ClosePopup();
}

void WelcomeBackRewardPopup::OnWelcomeBackButtonClicked(WelcomeBackRewardItemPayload&) {
    if (WelcomeBackBox* box = _welcomeBackBox.get()) LogCurrentStatus(box->GetWelcomeBackItemDescription());
}

void WelcomeBackRewardPopup::OnBonusOfferButtonClicked(WelcomeBackRewardItemPayload& payload) {
    if (!payload.requiresWatchingAdForItem) return;
    if (BonusOfferBox* box = _bonusOfferBox.get()) LogCurrentStatus(box->GetBonusOfferAdItemDescription());
}

void WelcomeBackRewardPopup::OnCloseButtonClicked() {
    // Logged before closing, since ClosePopup resets the state and GetAdOptionsAvailable would
    // then list a box that is already gone.
    LogCurrentStatus("Closed");
    ClosePopup();
}

void WelcomeBackRewardPopup::ClosePopup() {
    UIPopup::ClosePopup();
    // The next Show starts from this value; without the reset, a popup closed with one box left
    // would reopen with that box only.
    _shown.currentState = PopupState::Default;
}

void WelcomeBackRewardPopup::ResetToDefaultPosition() {
    if (engine::Transform* content = _content.get()) {
        engine::Vector3 p = content->localPosition();
        p.y = DEFAULT_POPUP_Y_POSITION;
        content->SetLocalPosition(p);
    }
}

void WelcomeBackRewardPopup::CenterPopup() {
    if (engine::Transform* content = _content.get()) {
        engine::Vector3 p = content->localPosition();
        p.y = CENTER_POPUP_Y_POSITION;
        content->SetLocalPosition(p);
    }
}

void WelcomeBackRewardPopup::UpdatePopupWidgets() {
    // Layout first, anchors second, so that the anchors are updated against the sizes and
    // positions left by Align.
    if (UI::Generic::Layout::Layout* layout = _contentLayout.get()) layout->Align(false);
    for (auto& widget : _widgetsToUpdateOnSizeChange)
        if (engine::ui::Widget* w = widget.get()) w->UpdateAnchors();
}

std::string WelcomeBackRewardPopup::GetAdOptionsAvailable() const {
    const WelcomeBackBox* welcome = _welcomeBackBox.get();
    const BonusOfferBox* bonus = _bonusOfferBox.get();
    std::string bonusPart = bonus ? bonus->GetBonusOfferAdItemDescription() : std::string{};
    std::string welcomePart = welcome ? welcome->GetWelcomeBackItemDescription() : std::string{};
    // The bonus part comes first in the result. With 200 coins as the bonus and 50 coins as the
    // welcome-back reward, both boxes give "200 coins;50 coins", the bonus box alone "200
    // coins;-1" and the welcome-back box alone "-1;50 coins".
    if (_shown.currentState == PopupState::OnlyBonusOfferBoxShown) welcomePart = AD_OPTIONS_NOT_AVAILABLE_VALUE;
    if (_shown.currentState == PopupState::OnlyWelcomeBackBoxShown) bonusPart = AD_OPTIONS_NOT_AVAILABLE_VALUE;
    return LocalizedFormat::Format(AD_OPTIONS_FORMAT, bonusPart, welcomePart);
}

void WelcomeBackRewardPopup::LogCurrentStatus(const std::string& result) {
    Flurry::Parameters parameters;
    parameters["HasAd"] = StoreVideos::IsCached(WelcomeBackRewardItemButton::AD_LOCATION) ? "True" : "False";
    parameters["AdOptions"] = GetAdOptionsAvailable();
    parameters["Result"] = result;
    Flurry::LogEventWithSeveralParameters(kAnalyticsEvent, parameters);
}
