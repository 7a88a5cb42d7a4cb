// The screen controller's banners and messages: the slide-in queue and its
// banners, the message queue, the floating collect text and the controller's own
// banner producers.
#include "ui/framework/controller/UIScreenController.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/logging/SDebug.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/sound/So.h"
#include "ui/framework/controller/IMessageLabel.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/hooks/StoreOffers.h"
#include "ui/framework/hooks/WordHuntLetters.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/SlideInBanners.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <limits>

namespace {

// The largest value an int32_t can hold, so no other widget depth can lie above the collect text.
constexpr int32_t kCollectTextDepth = std::numeric_limits<int32_t>::max();
constexpr int32_t kCollectTextPanelDepth = 11;
constexpr int32_t kCollectTextFontSize = 20;

// Gives the enumerator's name for the log. For a value that is not a described enumerator the
// lookup returns the null passed in, and the number is used instead: 99 becomes "99".
std::string KindName(SlideInType type) {
    const char* name = boost::describe::enum_to_string(type, nullptr);
    return name ? std::string(name) : std::to_string(static_cast<int32_t>(type));
}

} // namespace

// ---- the queue

void UIScreenController::QueueSlideIn(SlideIn slideIn) {
    // While the age restriction is awaited requests are dropped, not kept for later.
    if (Info::AgeRestriction::waitForAgeRestriction()) return;
    if (UniqueAlreadyInQueue(slideIn.type)) return;
    _slideInQueue.push_back(std::move(slideIn));
    // Shows at once when the slot is free and showing is allowed. Otherwise the request waits for
    // ReadyForNextSlide or, after a refresh, for PrepareSlideIns.
    if (!_slideInActive && _allowShowingSlideIns) ShowSlideIn();
}

// Makes a request whose text reuses the buffer of one already shown, if a spare is left. The spare
// was emptied before it was put away, so stringValue starts empty either way.
SlideIn UIScreenController::NewSlideIn(SlideInType type) {
    SlideIn slideIn;
    slideIn.type = type;
    if (!_spareSlideInTexts.empty()) {
        slideIn.stringValue = std::move(_spareSlideInTexts.back());
        _spareSlideInTexts.pop_back();
    }
    return slideIn;
}

void UIScreenController::QueueErrorMessageSlidein(std::string_view message) {
    SlideIn slideIn = NewSlideIn(SlideInType::ErrorMessage);
    // Assigning copies the message into the reused buffer, where a freshly built string would
    // throw that buffer away.
    slideIn.stringValue.assign(message);
    QueueSlideIn(std::move(slideIn));
}

bool UIScreenController::UniqueAlreadyInQueue(SlideInType type) const {
    // A kind that is not listed as unique may wait in the queue several times.
    if (std::find(_uniqueSlideInTypes.begin(), _uniqueSlideInTypes.end(), type) == _uniqueSlideInTypes.end())
        return false;
    // Looks at waiting requests alone. The one on show has already left the queue, so another of
    // the same unique kind can still line up behind it.
    return std::any_of(_slideInQueue.begin(), _slideInQueue.end(),
                       [type](const SlideIn& waiting) { return waiting.type == type; });
}

void UIScreenController::ShowSlideIn() {
    // Requests wait for the banners to exist.
    if (!_slideHasPreloaded) return;
    while (!_slideInQueue.empty()) {
        // The request leaves the queue before its banner is looked up, so a kind without a banner
        // can't block the ones behind it.
        SlideIn request = std::move(_slideInQueue.front());
        _slideInQueue.erase(_slideInQueue.begin());
        UISlideIn* banner = GetCachedSlideIn(request.type);
        if (!banner) {
            // Nothing would ever hand the slot back: the next request goes on.
            SDebug::LogError("[UIScreenController] no banner shows the slide-in kind " + KindName(request.type));
            // The slot is still free here, so the loop tries the next request. When every waiting
            // kind lacks a banner the queue runs empty and nothing is shown.
            continue;
        }
        banner->SetupSlideIn(request);
        if (So* sounds = So::Instance) {
            AudioClipInfo clip;
            clip.Clip = SlideInData::instance().GetSlideInSound(request);
            sounds->playSound(clip, 1.0f, 1.0f, false);
        }
        // Set before the listeners are told, so a listener that queues another banner adds it to
        // the queue and does not put it over this one.
        _slideInActive = true;
        OnSlideInShown.Invoke(request);
        // The pool takes a text just while there is reserved room, so push_back never has to grow
        // it; with nothing reserved the text is dropped. The text is cleared after the listeners
        // have had the request.
        if (_spareSlideInTexts.size() < _spareSlideInTexts.capacity()) {
            request.stringValue.clear();
            _spareSlideInTexts.push_back(std::move(request.stringValue));
        }
        // One request per call: the rest wait until ReadyForNextSlide gives the slot back.
        return;
    }
}

// Must be called when a banner is done. Until then _slideInActive keeps QueueSlideIn from showing
// anything, and the queue only grows.
void UIScreenController::ReadyForNextSlide() {
    _slideInActive = false;
    ShowSlideIn();
}

void UIScreenController::PrepareSlideIns() {
    // Opens the gate that a refresh closes. Requests queued in the meantime were kept, and the
    // ShowSlideIn at the end brings up the first of them.
    _allowShowingSlideIns = true;
    // Each kind of a refresh prepares on its own: a banner that an earlier
    // preparation put up keeps the slot, or two would show at once.
    const bool bannerUp = std::any_of(_allSlideIns.begin(), _allSlideIns.end(), [](const engine::Ref<UISlideIn>& b) {
        const UISlideIn* banner = b.get();
        return banner && banner->isShowing();
    });
    // The banner that is up calls for the next one through ReadyForNextSlide, so the waiting
    // requests are not lost by returning here.
    if (bannerUp) return;
    // No banner is showing, so a slot still marked as taken would have no one to free it.
    _slideInActive = false;
    ShowSlideIn();
}

// Maps a kind to its preloaded banner. The result is null for a kind without a case, and also
// while that banner does not exist; ShowSlideIn logs both and moves on.
UISlideIn* UIScreenController::GetCachedSlideIn(SlideInType slideType) const {
    switch (slideType) {
    case SlideInType::ZurEraTimer:
        return _zurEraTimerSlideIn.get();
    case SlideInType::Mission:
        return _missionSlideIn.get();
    // Three kinds share one banner object, which tells them apart by the request passed to
    // SetupSlideIn.
    case SlideInType::MissionSet:
    case SlideInType::LettersCompleteMysteryBox:
    case SlideInType::LettersCompleteCoins:
        return _missionSetSlideIn.get();
    case SlideInType::Letters:
        return _lettersSlideIn.get();
    case SlideInType::Unlock:
        return _unlockSlideIn.get();
    case SlideInType::ErrorMessage:
        return _errorSlideIn.get();
    case SlideInType::WeeklyHunt:
        return _weeklyHuntSlideIn.get();
    case SlideInType::OfferWall:
        return _offerWallSlideIn.get();
    case SlideInType::VideoPayout:
        return _videoPayoutSlideIn.get();
    case SlideInType::Brag:
        return _bragSlideIn.get();
    case SlideInType::Awards:
        return _awardsSlideIn.get();
    case SlideInType::Facebook:
        return _facebookSlideIn.get();
    case SlideInType::CharacterEventWord:
        return _characterEventSlideIn.get();
    case SlideInType::CharacterEventWordReward:
        return _characterEventRewardSlideIn.get();
    case SlideInType::RemoveAds:
        return _adsRemovedSlideIn.get();
    case SlideInType::Gift:
        return _giftSlideIn.get();
    case SlideInType::FirstPurchaseBonus:
        return _firstPurchaseBonusSlideIn.get();
    case SlideInType::CloudSave:
        return _cloudSaveSlideIn.get();
    case SlideInType::CloudSaveMessage:
        return _cloudSaveMessageSlideIn.get();
    case SlideInType::Text:
        return _slideInText.get();
    }
    return nullptr;
}

void UIScreenController::PreloadAllSlideIn() {
    // Builds one set until ClearSlideIns resets the flag. A refresh with both the UI and
    // MemoryWarning flags calls this twice, and the second call must not make a second set.
    if (_slideHasPreloaded) return;
    _slideHasPreloaded = true;
    _missionSlideIn = InstantiateSlideIn<UISlideInMissionHelper>();
    _missionSetSlideIn = InstantiateSlideIn<UISlideInMissionSetHelper>();
    _lettersSlideIn = InstantiateSlideIn<UISlideInLettersHelper>();
    _unlockSlideIn = InstantiateSlideIn<UISlideInUnlock>();
    _errorSlideIn = InstantiateSlideIn<UISlideInErrorMessage>();
    _weeklyHuntSlideIn = InstantiateSlideIn<UISlideInItemHunt>();
    _bragSlideIn = InstantiateSlideIn<UISlideInBrag>();
    _slideInText = InstantiateSlideIn<UISlideInText>();
    _videoPayoutSlideIn = InstantiateSlideIn<UISlideInVideoPayoutHelper>();
    _offerWallSlideIn = InstantiateSlideIn<UISlideInOfferPayoutHelper>();
    _awardsSlideIn = InstantiateSlideIn<UISlideInAwards>();
    _facebookSlideIn = InstantiateSlideIn<UISlideInFacebook>();
    _zurEraTimerSlideIn = InstantiateSlideIn<UISlideInZurEraTimer>();
    _characterEventSlideIn = InstantiateSlideIn<UISlideInCharacterEventHelper>();
    _characterEventRewardSlideIn = InstantiateSlideIn<UISlideInCharacterEventRewardHelper>();
    _adsRemovedSlideIn = InstantiateSlideIn<UISlideInAdsRemoved>();
    _giftSlideIn = InstantiateSlideIn<UISlideInGift>();
    _firstPurchaseBonusSlideIn = InstantiateSlideIn<UiSlideInFirstPurchaseBonus>();
    _cloudSaveSlideIn = InstantiateSlideIn<UISlideInCloudSave>();
    _cloudSaveMessageSlideIn = InstantiateSlideIn<UISlideInCloudSaveMessage>();
    for (const engine::Ref<UISlideIn>& banner : _allSlideIns) {
        if (UISlideIn* b = banner.get()) {
            // The banner's children take its own layer, so the same cameras draw all its parts.
            Utility::SetLayerRecursively(b->transform(), b->gameObject()->layer());
            // Every banner preloads in a routine of its own, so none of them waits for another to
            // finish.
            StartCoroutine(b->PreloadSlideIn());
        }
    }
}

void UIScreenController::ClearSlideIns() {
    // Waiting requests go together with the banners, so nothing queued before a refresh is shown
    // after it.
    _slideInQueue.clear();
    _slideInActive = false;
    for (const engine::Ref<UISlideIn>& banner : _allSlideIns) {
        if (UISlideIn* b = banner.get()) {
            // Switched off first, so the banner is out of view at once, whenever Destroy takes
            // effect.
            b->gameObject()->SetActive(false);
            engine::Destroy(b->gameObject());
        }
    }
    // Lets PreloadAllSlideIn build a new set, and until it does makes ShowSlideIn leave new
    // requests in the queue.
    _slideHasPreloaded = false;
    _allSlideIns.clear();
}

void UIScreenController::SetCoinRewardAmount(int32_t coins) {
    // With no mission set banner, as between a clear and the next preload, the amount is dropped.
    if (UISlideInMissionSetHelper* banner = _missionSetSlideIn.get()) banner->NewCoinAmount(coins);
}

// ---- messages

void UIScreenController::QueueMessage(std::string_view message) {
    // Messages have a queue of their own and do not use the banner slot, so a message and a banner
    // can be on show together.
    _messageQueue.emplace_back(message);
    // A message already on show is not interrupted; the new one is fetched when
    // ReadyForNextMessage is called.
    if (!_messageShowing) _ShowNextMessage();
    if (!_slideInActive) ShowSlideIn();
}

void UIScreenController::_ShowNextMessage() {
    if (_messageQueue.empty()) return;
    engine::GameObject* helper = messageHelper.get();
    IMessageLabel* label = helper ? helper->GetComponent<IMessageLabel>() : nullptr;
    // Without a label the messages wait for one.
    if (!label) return;
    const std::string message = std::move(_messageQueue.front());
    // Popped before the label is called, so the queue is already in its final state if showing the
    // message leads back into this class.
    _messageQueue.pop_front();
    _messageShowing = true;
    label->ShowMessage(message, false);
}

void UIScreenController::ReadyForNextMessage() {
    // Cleared first, because _ShowNextMessage sets it again just when it really shows something.
    _messageShowing = false;
    _ShowNextMessage();
}

// ---- the floating collect text

void UIScreenController::SpawnCollectText(engine::Vector3 startPosition, std::string text) {
    engine::GameObject* layer = _overlayLayer.get();
    // Without the overlay layer there is nowhere to put the text, and nothing is created.
    if (!layer) return;
    engine::GameObject* object = engine::GameObject::Create("CollectText");
    object->transform()->SetParent(layer->transform(), false);
    auto* label = object->AddComponent<engine::ui::Label>();
    label->SetDepth(kCollectTextDepth);
    // Done after the label is added and given its parent, so the whole object ends up on the
    // overlay's layer.
    Utility::SetLayerRecursively(object->transform(), layer->layer());
    label->SetText(std::move(text));
    const engine::Vector3 world = object->transform()->position();
    // Takes x and y from the start position but keeps the z the object has under the overlay. A
    // start of (3, 4, 9) with the layer at z = 0 gives (3, 4, 0).
    object->transform()->SetPosition({startPosition.x, startPosition.y, world.z});
    label->SetFont(FloatingTextFont ? FloatingTextFont : engine::ui::Font::Default());
    label->SetFontSize(kCollectTextFontSize);
    label->SetSupportEncoding(false);
    label->SetMaxLineCount(1);
    label->SetOverflowMethod(engine::ui::Overflow::ResizeFreely);
    label->MakePixelPerfect();
    // Colour parts are given as shares of 255, so 250 becomes about 0.98. Alpha is 0: the text is
    // invisible until AnimateCollectText fades it in.
    label->SetColor({250.0f / 255.0f, 198.0f / 255.0f, 60.0f / 255.0f, 0.0f});
    // A panel of its own gives the text a depth among panels, apart from its depth among widgets.
    object->AddComponent<engine::ui::Panel>()->SetDepth(kCollectTextPanelDepth);
    StartCoroutine(AnimateCollectText(label));
}

// Runs the text's whole life: 0.1 seconds to fade in, 0.8 of rising, then 0.25 during which it
// fades out. It is destroyed about 1.15 seconds after the start, by which time the 1 second rise
// that began at 0.1 is over.
engine::Routine UIScreenController::AnimateCollectText(engine::Ref<engine::ui::Label> collectText) {
    engine::ui::Label* label = collectText.get();
    if (!label) co_return;
    const engine::Vector3 start = label->transform()->localPosition();
    // The rise is 50 units in the parent's local space, whatever the world position was.
    const engine::Vector3 target = start + engine::Vector3{0.0f, 50.0f, 0.0f};
    {
        engine::Routine fadeIn = AnimateAlpha(collectText, 0.1f, 1.0f);
        // Waits for the fade to finish before the text starts to rise. The later steps are started
        // as routines of their own so that they overlap.
        co_await std::move(fadeIn);
    }
    // The label may be destroyed during any wait, so it is fetched from the reference again after
    // each one before it is used.
    if (!(label = collectText.get())) co_return;
    StartCoroutine(MoveTransform(engine::Ref<engine::Transform>(label->transform()), 1.0f, target));
    co_yield engine::WaitForSeconds{0.8f};
    StartCoroutine(AnimateAlpha(collectText, 0.2f, 0.0f));
    co_yield engine::WaitForSeconds{0.25f};
    if ((label = collectText.get())) engine::Destroy(label->gameObject());
}

// Fades from the alpha the widget has at the start, so the same routine serves to fade in and out.
// The duration must be above zero, as the frame time is divided by it.
engine::Routine UIScreenController::AnimateAlpha(engine::Ref<engine::ui::Widget> label, float duration, float toAlpha) {
    engine::ui::Widget* widget = label.get();
    if (!widget) co_return;
    const float start = widget->alpha();
    float factor = 0.0f;
    while (true) {
        // Adds the frame's share of the duration and stops at 1. With 0.025 second frames and a
        // duration of 0.1 the factor runs 0.25, 0.5, 0.75, 1; a long frame can't overshoot.
        factor = std::clamp(factor + engine::Time::deltaTime() / duration, 0.0f, 1.0f);
        if (!(widget = label.get())) co_return;
        // At factor 0.5 a fade from 1 to 0 gives 1 + (0 - 1) * 0.5 = 0.5. At factor 1 it lands on
        // toAlpha.
        widget->SetAlpha(start + (toAlpha - start) * factor);
        co_yield {};
        // Checked after the yield, so the final value stands for a frame before a caller that
        // awaits this routine goes on.
        if (factor >= 1.0f) co_return;
    }
}

// The same stepping as AnimateAlpha, for a position. toPos is in the parent's local space,
// matching the localPosition it starts from.
engine::Routine UIScreenController::MoveTransform(engine::Ref<engine::Transform> trans, float duration,
                                                  engine::Vector3 toPos) {
    engine::Transform* t = trans.get();
    if (!t) co_return;
    const engine::Vector3 start = t->localPosition();
    float factor = 0.0f;
    while (true) {
        factor = std::clamp(factor + engine::Time::deltaTime() / duration, 0.0f, 1.0f);
        // The object can go while the move is still running; the routine then ends without
        // touching it.
        if (!(t = trans.get())) co_return;
        // Counted from the fixed start and not from the last position, so rounding does not add
        // up. Halfway through a rise of 50 the text is 25 above its start.
        t->SetLocalPosition(start + (toPos - start) * factor);
        co_yield {};
        if (factor >= 1.0f) co_return;
    }
}

// ---- the controller's own banners

bool UIScreenController::MissionBannersAllowed() const {
    // Asked at the moment the mission completes. Leaving the pause screen afterwards does not
    // bring the skipped banner back.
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
    // Comes before the early return, so progress does not depend on which screen is open.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::ReachMissionSet, 1, -1);
    if (!MissionBannersAllowed()) return;
    SlideIn slideIn;
    slideIn.type = SlideInType::MissionSet;
    QueueSlideIn(std::move(slideIn));
}

void UIScreenController::OnCloudSaveStateChanged(CloudSaveStatus::State state) {
    using State = CloudSaveStatus::State;
    if (state == State::OptedOut || state == State::Active || state == State::Conflict) return;
    SlideIn slideIn;
    slideIn.type = SlideInType::CloudSave;
    // The state travels with the request, so the banner shows the state that raised it even if it
    // waits behind others.
    slideIn.cloudSaveState = state;
    QueueSlideIn(std::move(slideIn));
}

void UIScreenController::OnPurchaseSuccess(const std::string& productId, bool restored) {
    (void)restored;
    const auto offer = std::find_if(coinAndKeyOffers.begin(), coinAndKeyOffers.end(),
                                    [&](const InAppItemModel& model) { return model.itemId == productId; });
    if (offer == coinAndKeyOffers.end()) return;
    // The banner's text is the bare payout, so an offer paying 1200 gives "1200".
    const std::string amount = std::to_string(offer->payoutAmount);
    if (productId.find("coins") != std::string::npos) {
        SlideIn slideIn;
        slideIn.type = SlideInType::OfferWall;
        slideIn.stringValue = amount;
        slideIn.purchase = true;
        QueueSlideIn(std::move(slideIn));
    }
    // Not an else: an id holding both words makes two requests. Both are of the OfferWall kind, so
    // if that kind is listed as unique the second is dropped while the first still waits.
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
    // Replaces the whole list, so OnPurchaseSuccess matches against the offers active at the last
    // download of the online settings.
    coinAndKeyOffers = StoreOffers::GetActiveInAppOffers();
}

// Connects the sources of banners and the refresh events to this controller. It should run once
// per set of subscriptions, as a second run would add a second handler to each event.
void UIScreenController::SubscribeProducers() {
    _producers.push_back(MissionsManager::onMissionComplete.Subscribe(
        [this](const std::string& text, int32_t) { OnMissionComplete(text); }));
    _producers.push_back(MissionsManager::onMissionSetComplete.Subscribe([this] { OnMissionSetComplete(); }));
    // A picked-up letter sends no data along; the request carries just its kind.
    _producers.push_back(WordHuntLetters::OnPickedUpLetter.Subscribe([this] {
        SlideIn slideIn;
        slideIn.type = SlideInType::Letters;
        QueueSlideIn(std::move(slideIn));
    }));
    _producers.push_back(CharacterManager::characterUnlocked.Subscribe(
        [this](Characters::CharacterId id, bool celebrate) { OnCharacterUnlocked(id, celebrate); }));
    _producers.push_back(CharacterManager::outfitUnlocked.Subscribe(
        [this](Characters::CharacterId id, int32_t outfit) { OnOutfitUnlocked(id, outfit); }));
    // Before a refresh the queue and banners are cleared; after it they are built again and
    // PrepareSlideIns reopens the slot a frame later.
    _producers.push_back(AppRefresh::willRefresh.Subscribe([this](RefreshType type) { OnWillRefresh(type); }));
    _producers.push_back(AppRefresh::hasRefreshed.Subscribe([this](RefreshType type) { OnHasRefreshed(type); }));
    _producers.push_back(Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [this] { RefreshCoinAndKeyOffers(); }));
}
