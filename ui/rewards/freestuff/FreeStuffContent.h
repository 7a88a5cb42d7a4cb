#pragma once
#include "engine/math/Color.h"

#include <cstdint>
#include <functional>
#include <string>

// What the cells of the free-stuff screen show and do: the payloads of the big and
// small cells and the seven records of the content table. The records are shared:
// setting up a video cell writes its tap into the record's clickAction.
namespace UI::Screens::FreeStuffScreenInternal {

enum class BigShopContainerType : int32_t { FacebookLogin = 0, FreeCoins = 1, FacebookGift = 2, CoinOffers = 3 };

// The rewarded video a cell offers: whether the offer stands, whether a video is
// ready, and playing one (its prize paid by whoever plays it).
struct VideoOffer {
    std::function<bool()> isAvailable;
    std::function<bool()> isReady;
    std::function<void()> play;
};

struct BigFreeStuffContainerPayload {
    BigShopContainerType containerType = BigShopContainerType::FreeCoins;
    engine::Color32 bgGradientTopColor, bgGradientBottomColor, outlineGradientTopColor, outlineGradientBottomColor,
        glowColor, titleTextColor, titleTextShadow, descriptionTextColor, descriptionTextShadow;
    std::string iconSpriteName, headerString, descriptionString, buttonString, buttonLoadingString;
    bool useBigIconSize = false;
    const VideoOffer* adPayload = nullptr;
    std::function<void()> clickAction;
};

struct SmallFreeStuffContainerPayload {
    engine::Color32 bgGradientTopColor, bgGradientBottomColor, outlineGradientTopColor, outlineGradientBottomColor,
        glowColor, titleTextColor, titleTextShadow, descriptionTextColor, descriptionTextShadow;
    std::string iconSpriteName, headerString, descriptionString, buttonString, buttonLoadingString;
    const VideoOffer* adPayload = nullptr;
    std::function<void()> clickAction;
};

// The video offers of the screen, through the ad system's slots: coins at the
// earn-coins location, one score booster, one headstart and three hoverboards at
// their free-video locations. Without the ad system none is available.
struct FreeStuffVideos {
    static const VideoOffer& coinsForVideo();
    static const VideoOffer& scoreBoosterForVideo();
    static const VideoOffer& headstartForVideo();
    static const VideoOffer& hoverboardForVideo();
};

struct FreeStuffContent {
    static BigFreeStuffContainerPayload& facebookLogin();
    static BigFreeStuffContainerPayload& facebookGift();
    static BigFreeStuffContainerPayload& coinoffer();
    static BigFreeStuffContainerPayload& coinsForVideo();
    static SmallFreeStuffContainerPayload& scoreBooster();
    static SmallFreeStuffContainerPayload& headstart();
    static SmallFreeStuffContainerPayload& hoverboard();
};

} // namespace UI::Screens::FreeStuffScreenInternal
