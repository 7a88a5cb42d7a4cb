// The screen controller's in-run messages and its own banner producers.
#include "ui/framework/controller/UIScreenController.h"

#include "engine/scene/GameObject.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "startup/config/OnlineSettings.h"
#include "ui/framework/controller/IMessageLabel.h"
#include "ui/framework/hooks/StoreOffers.h"
#include "ui/framework/hooks/WordHuntLetters.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>

// ---- messages

void UIScreenController::QueueMessage(std::string_view message) {
    // The queue keeps its own copy of the text, so the caller's view may end right after the call.
    // Messages come out in the order they went in.
    _messageQueue.emplace_back(message);
    // With a message on show the new one waits for ReadyForNextMessage. If an earlier try found no
    // label, _messageShowing is still false, so this call tries again and shows the oldest message
    // first.
    if (!_messageShowing) _ShowNextMessage();
    // A message also gives the banner queue a push: a banner request left waiting while the slot
    // is free gets its turn here.
    if (!_slideIns.active()) ShowSlideIn();
}

void UIScreenController::_ShowNextMessage() {
    if (_messageQueue.empty()) return;
    engine::GameObject* helper = messageHelper.get();
    IMessageLabel* label = helper ? helper->GetComponent<IMessageLabel>() : nullptr;
    // Without a label the messages wait for one.
    if (!label) return;
    // The text is taken out and the flag set before ShowMessage runs. A label that reports back
    // from within that call then finds the next message at the front, not this one again.
    const std::string message = std::move(_messageQueue.front());
    _messageQueue.pop_front();
    _messageShowing = true;
    label->ShowMessage(message, false);
}

// Frees the message slot and fills it from the queue. With an empty queue the flag stays false,
// and the next QueueMessage shows its text at once.
void UIScreenController::ReadyForNextMessage() {
    _messageShowing = false;
    _ShowNextMessage();
}

// ---- the controller's own banners

bool UIScreenController::MissionBannersAllowed() const {
    // Mission banners are held off on the challenges and pause screens and under the debug
    // settings popup. The callers drop the banner in that case; it is not kept for later.
    const std::string top = GetTopScreenName();
    return top != UIScreens::CHALLENGES_SCREEN && top != UIScreens::PAUSE_SCREEN &&
           GetCurrentPopupName() != UIScreens::DEBUGSETTINGSPOPUP;
}

void UIScreenController::OnMissionComplete(const std::string& missionText) {
    if (!MissionBannersAllowed()) return;
    SlideIn slideIn = NewSlideIn(SlideInType::Mission);
    slideIn.stringValue.assign(missionText);
    QueueSlideIn(std::move(slideIn));
}

void UIScreenController::OnMissionSetComplete() {
    // Reported before the banner check, so the finished set counts toward ReachMissionSet even on
    // a screen where its banner is held off.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::ReachMissionSet, 1, -1);
    if (!MissionBannersAllowed()) return;
    SlideIn slideIn;
    slideIn.type = SlideInType::MissionSet;
    QueueSlideIn(std::move(slideIn));
}

void UIScreenController::OnCloudSaveStateChanged(CloudSaveStatus::State state) {
    using State = CloudSaveStatus::State;
    // These three states raise no banner. Any other state is passed on in the request for the
    // banner to read.
    if (state == State::OptedOut || state == State::Active || state == State::Conflict) return;
    SlideIn slideIn;
    slideIn.type = SlideInType::CloudSave;
    slideIn.cloudSaveState = state;
    QueueSlideIn(std::move(slideIn));
}

void UIScreenController::OnPurchaseSuccess(const std::string& productId, bool restored) {
    (void)restored;
    const auto offer = std::find_if(coinAndKeyOffers.begin(), coinAndKeyOffers.end(),
                                    [&](const InAppItemModel& model) { return model.itemId == productId; });
    // The product must match an offer's itemId exactly. A purchase that is not in the list last
    // fetched by RefreshCoinAndKeyOffers gets no banner.
    if (offer == coinAndKeyOffers.end()) return;
    const std::string amount = std::to_string(offer->payoutAmount);
    // The kind of goods is read from the product id. An id holding "coins" with a payout of 500
    // queues a banner with the text "500"; the "key" test below is separate and adds its own icon.
    if (productId.find("coins") != std::string::npos) {
        SlideIn slideIn;
        slideIn.type = SlideInType::OfferWall;
        slideIn.stringValue = amount;
        slideIn.purchase = true;
        QueueSlideIn(std::move(slideIn));
    }
    if (productId.find("key") != std::string::npos) {
        SlideIn slideIn;
        slideIn.type = SlideInType::OfferWall;
        slideIn.stringValue = amount;
        slideIn.iconName = "icon_key_cloud";
        slideIn.purchase = true;
        QueueSlideIn(std::move(slideIn));
    }
}

void UIScreenController::RefreshCoinAndKeyOffers() {
    coinAndKeyOffers = StoreOffers::GetActiveInAppOffers();
}

// The handlers capture this, so the subscriptions kept in _producers must not outlive the
// controller.
void UIScreenController::SubscribeProducers() {
    _producers.Add(MissionsManager::onMissionComplete.Subscribe(
        [this](const std::string& text, int32_t) { OnMissionComplete(text); }));
    _producers.Add(MissionsManager::onMissionSetComplete.Subscribe([this] { OnMissionSetComplete(); }));
    _producers.Add(WordHuntLetters::OnPickedUpLetter.Subscribe([this] {
        SlideIn slideIn;
        slideIn.type = SlideInType::Letters;
        QueueSlideIn(std::move(slideIn));
    }));
    _producers.Add(CharacterManager::characterUnlocked.Subscribe(
        [this](Characters::CharacterId id, bool celebrate) { _celebrations.OnCharacterUnlocked(id, celebrate); }));
    _producers.Add(CharacterManager::outfitUnlocked.Subscribe(
        [this](Characters::CharacterId id, int32_t outfit) { _celebrations.OnOutfitUnlocked(id, outfit); }));
    // The two refresh handlers belong together: the first tears down screens and banners, the
    // second builds them again. Without the second, banners stay forbidden after a UI refresh.
    _producers.Add(AppRefresh::willRefresh.Subscribe([this](RefreshType type) { OnWillRefresh(type); }));
    _producers.Add(AppRefresh::hasRefreshed.Subscribe([this](RefreshType type) { OnHasRefreshed(type); }));
    _producers.Add(Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [this] { RefreshCoinAndKeyOffers(); }));
}
