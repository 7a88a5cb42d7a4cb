#pragma once
#include "engine/Forward.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"
#include "ui/framework/slideins/SlideIn.h"
#include "ui/framework/slideins/SlideInData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The screen controller's banners (slide-ins): one banner of each kept class, made
// by the preload under the overlay layer, and the requests waiting for them, shown
// one at a time, first in first out: a banner tells the controller when it has left
// and the next may come. Requests wait until the banners exist; a request whose kind
// no banner shows is logged and skipped. Part of UIScreenController; main thread only.

class UISlideIn;
class UISlideInMissionHelper;
class UISlideInMissionSetHelper;
class UISlideInLettersHelper;
class UISlideInUnlock;
class UISlideInErrorMessage;
class UISlideInOfferPayoutHelper;
class UISlideInItemHunt;
class UISlideInBrag;
class UISlideInText;
class UISlideInVideoPayoutHelper;
class UISlideInAwards;
class UISlideInFacebook;
class UISlideInZurEraTimer;
class UISlideInCharacterEventHelper;
class UISlideInCharacterEventRewardHelper;
class UISlideInAdsRemoved;
class UISlideInGift;
class UiSlideInFirstPurchaseBonus;
class UISlideInCloudSave;
class UISlideInCloudSaveMessage;

class SlideInQueue {
public:
    // Kinds of which at most one request waits.
    static constexpr std::array<SlideInType, 1> kUniqueSlideInTypes{SlideInType::Facebook};

    // The owner runs the banners' preloads; the banners hang under the overlay layer.
    SlideInQueue(engine::Behaviour& owner, const engine::Ref<engine::GameObject>& overlayLayer,
                 Event<const SlideIn&>& slideInShown);
    SlideInQueue(const SlideInQueue&) = delete;
    SlideInQueue& operator=(const SlideInQueue&) = delete;

    void QueueSlideIn(SlideIn slideIn);
    SlideIn NewSlideIn(SlideInType type);
    void QueueErrorMessageSlidein(std::string_view message);
    void ShowSlideIn();
    void ReadyForNextSlide();
    void PrepareSlideIns();
    void PreloadAllSlideIn();
    void ClearSlideIns();
    UISlideIn* GetCachedSlideIn(SlideInType slideType) const;
    bool UniqueAlreadyInQueue(SlideInType type) const;
    void SetCoinRewardAmount(int32_t coins);
    template <class T>
    T* InstantiateSlideIn();
    // Banners forbidden until the next PrepareSlideIns.
    void ForbidShowing() { m_allowShowing = false; }

    const std::vector<SlideIn>& queue() const { return m_queue; }
    bool active() const { return m_active; }
    bool allowShowing() const { return m_allowShowing; }
    size_t count() const { return m_all.size(); }

private:
    engine::Behaviour& m_owner;
    const engine::Ref<engine::GameObject>& m_overlayLayer;
    Event<const SlideIn&>& m_slideInShown;
    engine::Ref<UISlideInMissionHelper> m_missionSlideIn;
    engine::Ref<UISlideInMissionSetHelper> m_missionSetSlideIn;
    engine::Ref<UISlideInLettersHelper> m_lettersSlideIn;
    engine::Ref<UISlideInUnlock> m_unlockSlideIn;
    engine::Ref<UISlideInErrorMessage> m_errorSlideIn;
    engine::Ref<UISlideInOfferPayoutHelper> m_offerWallSlideIn;
    engine::Ref<UISlideInItemHunt> m_weeklyHuntSlideIn;
    engine::Ref<UISlideInBrag> m_bragSlideIn;
    engine::Ref<UISlideInText> m_slideInText;
    engine::Ref<UISlideInVideoPayoutHelper> m_videoPayoutSlideIn;
    engine::Ref<UISlideInAwards> m_awardsSlideIn;
    engine::Ref<UISlideInFacebook> m_facebookSlideIn;
    engine::Ref<UISlideInZurEraTimer> m_zurEraTimerSlideIn;
    engine::Ref<UISlideInCharacterEventHelper> m_characterEventSlideIn;
    engine::Ref<UISlideInCharacterEventRewardHelper> m_characterEventRewardSlideIn;
    engine::Ref<UISlideInAdsRemoved> m_adsRemovedSlideIn;
    engine::Ref<UISlideInGift> m_giftSlideIn;
    engine::Ref<UiSlideInFirstPurchaseBonus> m_firstPurchaseBonusSlideIn;
    engine::Ref<UISlideInCloudSave> m_cloudSaveSlideIn;
    engine::Ref<UISlideInCloudSaveMessage> m_cloudSaveMessageSlideIn;
    std::vector<engine::Ref<UISlideIn>> m_all;
    std::vector<SlideIn> m_queue;
    // The texts of the banners shown, cleared, for the next requests: a banner in a
    // run takes nothing from the heap.
    std::vector<std::string> m_spareTexts;
    bool m_active = false;
    bool m_preloaded = false;
    bool m_allowShowing = true;
};

template <class T>
T* SlideInQueue::InstantiateSlideIn() {
    engine::GameObject* layer = m_overlayLayer.get();
    T* banner = SlideInData::instance().InstantiateSlideIn<T>(layer ? layer->transform() : nullptr);
    if (banner) m_all.emplace_back(banner);
    return banner;
}
