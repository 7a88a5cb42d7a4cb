/*
 * Shows slide-in banners one at a time from a first-in, first-out queue. A request waits until the
 * banners are preloaded, showing is allowed and the slot, m_active, is free; ShowSlideIn then sets
 * up the banner for its kind, plays the sound and raises the event. ReadyForNextSlide frees the
 * slot and starts the next request. Text buffers circulate between a small pool and the requests,
 * so that common messages need no new memory.
 */
#include "ui/framework/controller/queues/SlideInQueue.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "startup/config/AgeRestriction.h"
#include "startup/sound/So.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/slideins/SlideInBanners.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace {

// Requests that may wait at once, and the text a banner shows, before the heap is asked.
constexpr size_t kSlideInRoom = 8;
constexpr size_t kSlideInTextRoom = 256;

// A value without an enumerator has no name to give, so its number is logged instead.
std::string KindName(SlideInType type) {
    const char* name = boost::describe::enum_to_string(type, nullptr);
    return name ? std::string(name) : std::to_string(static_cast<int32_t>(type));
}

} // namespace

SlideInQueue::SlideInQueue(engine::Behaviour& owner, const engine::Ref<engine::GameObject>& overlayLayer,
                           Event<const SlideIn&>& slideInShown)
    : m_owner(owner), m_overlayLayer(overlayLayer), m_slideInShown(slideInShown) {
    m_queue.reserve(kSlideInRoom);
    // Each text is reserved on its own after the resize, because copying a string does not carry
    // its spare capacity along.
    m_spareTexts.resize(kSlideInRoom);
    for (std::string& text : m_spareTexts)
        text.reserve(kSlideInTextRoom);
}

// A request made while the age restriction is pending is dropped, not kept for later.
void SlideInQueue::QueueSlideIn(SlideIn slideIn) {
    if (Info::AgeRestriction::waitForAgeRestriction()) return;
    if (UniqueAlreadyInQueue(slideIn.type)) return;
    m_queue.push_back(std::move(slideIn));
    if (!m_active && m_allowShowing) ShowSlideIn();
}

// The text taken from the pool is empty but keeps its capacity. With the pool used up, the request
// simply starts with an ordinary empty string.
SlideIn SlideInQueue::NewSlideIn(SlideInType type) {
    SlideIn slideIn;
    slideIn.type = type;
    if (!m_spareTexts.empty()) {
        slideIn.stringValue = std::move(m_spareTexts.back());
        m_spareTexts.pop_back();
    }
    return slideIn;
}

void SlideInQueue::QueueErrorMessageSlidein(std::string_view message) {
    SlideIn slideIn = NewSlideIn(SlideInType::ErrorMessage);
    // Copies into the pooled buffer, so a message of up to 256 characters fits without allocating.
    slideIn.stringValue.assign(message);
    QueueSlideIn(std::move(slideIn));
}

// Only waiting requests count. The one on screen has already left the queue, so a second of its
// kind can be queued behind it, but not a third while that one waits. Kinds outside the unique
// list may wait any number of times.
bool SlideInQueue::UniqueAlreadyInQueue(SlideInType type) const {
    if (std::find(kUniqueSlideInTypes.begin(), kUniqueSlideInTypes.end(), type) == kUniqueSlideInTypes.end())
        return false;
    return std::any_of(m_queue.begin(), m_queue.end(), [type](const SlideIn& waiting) { return waiting.type == type; });
}

// Tests neither m_active nor m_allowShowing; callers must have settled that the slot is free.
void SlideInQueue::ShowSlideIn() {
    // Requests wait for the banners to exist.
    if (!m_preloaded) return;
    // Goes round again only for a kind without a banner. With such a request ahead of a Mission
    // one, the first is logged and dropped and the Mission banner is shown in the same call.
    while (!m_queue.empty()) {
        SlideIn request = std::move(m_queue.front());
        m_queue.erase(m_queue.begin());
        UISlideIn* banner = GetCachedSlideIn(request.type);
        if (!banner) {
            // Nothing would ever hand the slot back: the next request goes on.
            SDebug::LogError("[UIScreenController] no banner shows the slide-in kind " + KindName(request.type));
            continue;
        }
        banner->SetupSlideIn(request);
        if (So* sounds = So::Instance) {
            AudioClipInfo clip;
            clip.Clip = SlideInData::instance().GetSlideInSound(request);
            sounds->playSound(clip, 1.0f, 1.0f, false);
        }
        // Taken before the event is raised, so a handler that queues another slide-in only appends
        // it and does not start a second banner.
        m_active = true;
        m_slideInShown.Invoke(request);
        // The text goes back only after the banner and the handlers have read the request.
        // Clearing keeps its capacity, and the size check stops the pool from growing when
        // requests bring texts of their own.
        if (m_spareTexts.size() < m_spareTexts.capacity()) {
            request.stringValue.clear();
            m_spareTexts.push_back(std::move(request.stringValue));
        }
        return;
    }
}

void SlideInQueue::ReadyForNextSlide() {
    m_active = false;
    ShowSlideIn();
}

void SlideInQueue::PrepareSlideIns() {
    // Set even when the check below returns early, so requests queued later may show once the slot
    // is free.
    m_allowShowing = true;
    // Each kind of a refresh prepares on its own: a banner that an earlier
    // preparation put up keeps the slot, or two would show at once.
    const bool bannerUp = std::any_of(m_all.begin(), m_all.end(), [](const engine::Ref<UISlideIn>& b) {
        const UISlideIn* banner = b.get();
        return banner && banner->isShowing();
    });
    if (bannerUp) return;
    m_active = false;
    ShowSlideIn();
}

// Several kinds can share one banner, as the set and completed-letters kinds do. Null means the
// kind has no banner or its banner does not exist at the moment; ShowSlideIn then skips the
// request.
UISlideIn* SlideInQueue::GetCachedSlideIn(SlideInType slideType) const {
    switch (slideType) {
    case SlideInType::ZurEraTimer:
        return m_zurEraTimerSlideIn.get();
    case SlideInType::Mission:
        return m_missionSlideIn.get();
    case SlideInType::MissionSet:
    case SlideInType::LettersCompleteMysteryBox:
    case SlideInType::LettersCompleteCoins:
        return m_missionSetSlideIn.get();
    case SlideInType::Letters:
        return m_lettersSlideIn.get();
    case SlideInType::Unlock:
        return m_unlockSlideIn.get();
    case SlideInType::ErrorMessage:
        return m_errorSlideIn.get();
    case SlideInType::WeeklyHunt:
        return m_weeklyHuntSlideIn.get();
    case SlideInType::OfferWall:
        return m_offerWallSlideIn.get();
    case SlideInType::VideoPayout:
        return m_videoPayoutSlideIn.get();
    case SlideInType::Brag:
        return m_bragSlideIn.get();
    case SlideInType::Awards:
        return m_awardsSlideIn.get();
    case SlideInType::Facebook:
        return m_facebookSlideIn.get();
    case SlideInType::CharacterEventWord:
        return m_characterEventSlideIn.get();
    case SlideInType::CharacterEventWordReward:
        return m_characterEventRewardSlideIn.get();
    case SlideInType::RemoveAds:
        return m_adsRemovedSlideIn.get();
    case SlideInType::Gift:
        return m_giftSlideIn.get();
    case SlideInType::FirstPurchaseBonus:
        return m_firstPurchaseBonusSlideIn.get();
    case SlideInType::CloudSave:
        return m_cloudSaveSlideIn.get();
    case SlideInType::CloudSaveMessage:
        return m_cloudSaveMessageSlideIn.get();
    case SlideInType::Text:
        return m_slideInText.get();
    }
    return nullptr;
}

// Does not start the queue itself: requests that were waiting begin with the next PrepareSlideIns,
// ReadyForNextSlide or permitted QueueSlideIn.
void SlideInQueue::PreloadAllSlideIn() {
    if (m_preloaded) return;
    m_preloaded = true;
    m_missionSlideIn = InstantiateSlideIn<UISlideInMissionHelper>();
    m_missionSetSlideIn = InstantiateSlideIn<UISlideInMissionSetHelper>();
    m_lettersSlideIn = InstantiateSlideIn<UISlideInLettersHelper>();
    m_unlockSlideIn = InstantiateSlideIn<UISlideInUnlock>();
    m_errorSlideIn = InstantiateSlideIn<UISlideInErrorMessage>();
    m_weeklyHuntSlideIn = InstantiateSlideIn<UISlideInItemHunt>();
    m_bragSlideIn = InstantiateSlideIn<UISlideInBrag>();
    m_slideInText = InstantiateSlideIn<UISlideInText>();
    m_videoPayoutSlideIn = InstantiateSlideIn<UISlideInVideoPayoutHelper>();
    m_offerWallSlideIn = InstantiateSlideIn<UISlideInOfferPayoutHelper>();
    m_awardsSlideIn = InstantiateSlideIn<UISlideInAwards>();
    m_facebookSlideIn = InstantiateSlideIn<UISlideInFacebook>();
    m_zurEraTimerSlideIn = InstantiateSlideIn<UISlideInZurEraTimer>();
    m_characterEventSlideIn = InstantiateSlideIn<UISlideInCharacterEventHelper>();
    m_characterEventRewardSlideIn = InstantiateSlideIn<UISlideInCharacterEventRewardHelper>();
    m_adsRemovedSlideIn = InstantiateSlideIn<UISlideInAdsRemoved>();
    m_giftSlideIn = InstantiateSlideIn<UISlideInGift>();
    m_firstPurchaseBonusSlideIn = InstantiateSlideIn<UiSlideInFirstPurchaseBonus>();
    m_cloudSaveSlideIn = InstantiateSlideIn<UISlideInCloudSave>();
    m_cloudSaveMessageSlideIn = InstantiateSlideIn<UISlideInCloudSaveMessage>();
    for (const engine::Ref<UISlideIn>& banner : m_all) {
        if (UISlideIn* b = banner.get()) {
            // Gives the banner's children the layer of its own root object.
            Utility::SetLayerRecursively(b->transform(), b->gameObject()->layer());
            m_owner.StartCoroutine(b->PreloadSlideIn());
        }
    }
}

// Waiting requests are lost along with the banners. m_allowShowing keeps its value, but nothing
// shows until the banners are preloaded again.
void SlideInQueue::ClearSlideIns() {
    m_queue.clear();
    m_active = false;
    for (const engine::Ref<UISlideIn>& banner : m_all) {
        if (UISlideIn* b = banner.get()) {
            b->gameObject()->SetActive(false);
            engine::Destroy(b->gameObject());
        }
    }
    // Lets PreloadAllSlideIn build a new set, which overwrites the per-kind references.
    m_preloaded = false;
    m_all.clear();
}

void SlideInQueue::SetCoinRewardAmount(int32_t coins) {
    // Without the banner the amount is dropped, so the call has an effect only after preloading.
    if (UISlideInMissionSetHelper* banner = m_missionSetSlideIn.get()) banner->NewCoinAmount(coins);
}
