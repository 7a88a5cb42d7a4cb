/*
 * Builds the records that the free-stuff cells show: colours, icon names, texts and, for the video
 * cells, a pointer to a video offer. Offers and records are function-local statics, made on the
 * first call and handed out by reference, so a change made through one reference is seen by the
 * next caller. A video offer asks the ad hooks whether it stands and whether a video is cached,
 * plays it, and pays the prize in the callback passed to the player. That callback then raises
 * FreeStuffScreen::updateScreen, on which the screen rebuilds its cells. The records start with an
 * empty clickAction, which has to be assigned before a tap can do anything.
 */
#include "ui/rewards/freestuff/FreeStuffContent.h"

#include "progression/hooks/EarnCoinsVideo.h"
#include "progression/records/CelebrationReward.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/rewards/UnlockCelebration.h"
#include "ui/rewards/freestuff/FreeStuffScreen.h"

#include <memory>

namespace UI::Screens::FreeStuffScreenInternal {

namespace {

using RewardManagement::CelebrationRewardType;
using RewardManagement::UnlockItemSource;

constexpr const char* kEarnCoinsLocation = "earn_coins_videos";

// The bytes run red, green, blue, alpha from the top: 0x2F6CECFF is red 47, green 108, blue 236
// and fully opaque.
engine::Color32 Hex(uint32_t rrggbbaa) {
    return ColorFromRgba(rrggbbaa);
}

// Reads the palette at the moment of the call. The records call it while they are first built and
// keep the result, so a later change to the palette does not reach them.
engine::Color32 Palette(engine::Color ColorData::*member) {
    return ColorData::instance().*member;
}

// A power-up video: shown at its location, paying the power-ups through the celebration.
VideoOffer PowerupVideo(const char* location, UpgradeType upgrade, int32_t amount, UnlockItemSource source) {
    // The lambdas hold the location as a bare pointer, so the text must outlive the offer; the
    // callers pass string literals, which do.
    return {[location] { return StoreVideos::IsLocationAvailable(location); },
            [location] { return StoreVideos::IsCached(location); },
            [location, upgrade, amount, source] {
                // The prize hangs on the callback given to Show, not on the tap itself.
                StoreVideos::Show(location, [upgrade, amount, source] {
                    UnlockCelebration::Celebrate(CelebrationRewardType::powerup, upgrade, amount, source);
                    FreeStuffScreen::updateScreen = true;
                });
            }};
}

// Shared by the login and the gift records, so the two look alike when one takes the other's
// place. It fills the nine colours and nothing else.
void SocialColors(BigFreeStuffContainerPayload& p) {
    p.bgGradientTopColor = Hex(0x2F6CECFF);
    p.bgGradientBottomColor = Hex(0x7CCCFFFF);
    p.outlineGradientTopColor = Hex(0x093C7BFF);
    p.outlineGradientBottomColor = Hex(0x397DB4FF);
    p.glowColor = Hex(0xCBF9FFFF);
    p.titleTextColor = Palette(&ColorData::midnight);
    p.titleTextShadow = Hex(0x9BBAF7FF);
    p.descriptionTextColor = Hex(0xFFFFFFFF);
    p.descriptionTextShadow = Palette(&ColorData::shadow);
}

// Keeps the address of the video offer, not a copy, so the argument must outlive the record. The
// callers pass the static offers of FreeStuffVideos; a temporary would leave adPayload dangling.
SmallFreeStuffContainerPayload Small(const char* icon, const char* header, const char* description,
                                     const VideoOffer& video) {
    SmallFreeStuffContainerPayload p;
    p.bgGradientTopColor = Hex(0x0284D1FF);
    p.bgGradientBottomColor = Hex(0x00E5FFFF);
    p.outlineGradientTopColor = Hex(0x155889FF);
    p.outlineGradientBottomColor = Hex(0x1B6AA5FF);
    p.glowColor = Hex(0xFFFFFFFF);
    p.titleTextColor = Palette(&ColorData::midnight);
    p.titleTextShadow = Palette(&ColorData::lightShadow);
    p.descriptionTextColor = Hex(0x004E7AFF);
    p.descriptionTextShadow = Palette(&ColorData::lightShadow);
    p.iconSpriteName = icon;
    p.headerString = header;
    p.descriptionString = description;
    p.buttonString = "FREE";
    p.buttonLoadingString = "EARN_COINS_LOADING";
    p.adPayload = &video;
    return p;
}

} // namespace

// Draws on two hooks: StoreVideos says whether the location is available, while EarnCoinsVideo
// knows whether a video is cached, plays it and pays the coins.
const VideoOffer& FreeStuffVideos::coinsForVideo() {
    static const VideoOffer offer{[] { return StoreVideos::IsLocationAvailable(kEarnCoinsLocation); },
                                  [] { return EarnCoinsVideo::IsCached(); },
                                  [] {
                                      IEarnCoinsVideo* videos = EarnCoinsVideo::instance();
                                      // Without an instance the tap ends here: nothing plays and
                                      // no rebuild is asked for.
                                      if (!videos) return;
                                      videos->Show([] {
                                          // Looks the instance up again, since the one that
                                          // started the video may be gone by the time the callback
                                          // runs. The rebuild is asked for even when no reward
                                          // could be given.
                                          if (IEarnCoinsVideo* v = EarnCoinsVideo::instance())
                                              v->GiveReward(UnlockItemSource::VideoAdPrizeEarn);
                                          FreeStuffScreen::updateScreen = true;
                                      });
                                  }};
    return offer;
}

const VideoOffer& FreeStuffVideos::scoreBoosterForVideo() {
    static const VideoOffer offer =
        PowerupVideo("scorebooster_free_videos", UpgradeType::scorebooster, 1, UnlockItemSource::VideoAdPrizeEarn);
    return offer;
}

const VideoOffer& FreeStuffVideos::headstartForVideo() {
    static const VideoOffer offer =
        PowerupVideo("headstart_free_videos", UpgradeType::headstart2000, 1, UnlockItemSource::VideoAdPrizeEarn);
    return offer;
}

// The amount 3 is what gets paid, while the "x3" in the hoverboard record is what the cell shows.
// The two are not linked in code and have to be changed together, as do the 1 and "x1" of the
// other power-ups.
const VideoOffer& FreeStuffVideos::hoverboardForVideo() {
    static const VideoOffer offer =
        PowerupVideo("hoverboard_free_videos", UpgradeType::hoverboard, 3, UnlockItemSource::VideoAdPrizeEarn);
    return offer;
}

// Has no icon name and no video offer. The screen assigns the clickAction each time before it
// makes the cell.
BigFreeStuffContainerPayload& FreeStuffContent::facebookLogin() {
    static BigFreeStuffContainerPayload p = [] {
        BigFreeStuffContainerPayload r;
        r.containerType = BigShopContainerType::FacebookLogin;
        SocialColors(r);
        r.headerString = "FACEBOOK_GIFT";
        r.descriptionString = "FREE_STUFF_FACEBOOK_GIFT_DESC";
        r.buttonString = "SOCIAL_BUTTON_LOGIN";
        r.buttonLoadingString = "SOCIAL_BUTTON_FEEDBACK_CONNECTING";
        return r;
    }();
    return p;
}

BigFreeStuffContainerPayload& FreeStuffContent::facebookGift() {
    static BigFreeStuffContainerPayload p = [] {
        BigFreeStuffContainerPayload r;
        r.containerType = BigShopContainerType::FacebookGift;
        SocialColors(r);
        r.iconSpriteName = "icon_bigSuperMysteryBox";
        r.headerString = "FACEBOOK_GIFT";
        r.descriptionString = "EARN_COINS_FACEBOOKGIFT_DESCRIPTION";
        r.buttonString = "FREE_STUFF_FACEBOOK_GIFT_BUTTON";
        r.buttonLoadingString = "SOCIAL_BUTTON_FEEDBACK_CONNECTING";
        return r;
    }();
    return p;
}

BigFreeStuffContainerPayload& FreeStuffContent::coinoffer() {
    static BigFreeStuffContainerPayload p = [] {
        BigFreeStuffContainerPayload r;
        r.containerType = BigShopContainerType::CoinOffers;
        r.bgGradientTopColor = Hex(0xFF8401FF);
        r.bgGradientBottomColor = Hex(0xFFCC00FF);
        r.outlineGradientTopColor = Hex(0xD66200FF);
        r.outlineGradientBottomColor = Hex(0xED9300FF);
        r.glowColor = Hex(0xFFF285FF);
        r.titleTextColor = Palette(&ColorData::mahogany);
        r.titleTextShadow = Hex(0xFFC680FF);
        r.descriptionTextColor = Hex(0xFFFFFFFF);
        r.descriptionTextShadow = Palette(&ColorData::shadow);
        r.iconSpriteName = "Icon_coin_pouch_larger";
        r.headerString = "TAPJOY_OFFER_TITLE";
        r.descriptionString = "TAPJOY_OFFER_DESCRIPTION";
        r.buttonString = "FREE_STUFF_COIN_OFFERS_BUTTON";
        r.buttonLoadingString = "SOCIAL_BUTTON_FEEDBACK_CONNECTING";
        return r;
    }();
    return p;
}

// Asking for the offer inside the initializer makes the offer first, so it is also destroyed after
// the record that points to it.
BigFreeStuffContainerPayload& FreeStuffContent::coinsForVideo() {
    static BigFreeStuffContainerPayload p = [] {
        BigFreeStuffContainerPayload r;
        r.containerType = BigShopContainerType::FreeCoins;
        r.bgGradientTopColor = Hex(0x00BB9DFF);
        r.bgGradientBottomColor = Hex(0x95F5CAFF);
        r.outlineGradientTopColor = Hex(0x05857DFF);
        r.outlineGradientBottomColor = Hex(0x11B9B3FF);
        r.glowColor = Hex(0xDDFFFDFF);
        r.titleTextColor = Hex(0x004C48FF);
        r.titleTextShadow = Hex(0x8CE2D2FF);
        r.descriptionTextColor = Hex(0xFFFFFFFF);
        r.descriptionTextShadow = Palette(&ColorData::shadow);
        r.iconSpriteName = "coin_pack_4";
        r.useBigIconSize = true;
        r.headerString = "COINS_FOR_AD_BUTTON_POPUP_TITLE";
        r.descriptionString = "FREE_STUFF_COINS_FOR_AD_DESC";
        r.buttonString = "FREE_STUFF_WATCH_VIDEO";
        r.buttonLoadingString = "EARN_COINS_LOADING";
        r.adPayload = &FreeStuffVideos::coinsForVideo();
        return r;
    }();
    return p;
}

SmallFreeStuffContainerPayload& FreeStuffContent::scoreBooster() {
    static SmallFreeStuffContainerPayload p =
        Small("icon_upgrade_score_booster", "FREE_STUFF_SCORE_BOOSTER", "x1", FreeStuffVideos::scoreBoosterForVideo());
    return p;
}

SmallFreeStuffContainerPayload& FreeStuffContent::headstart() {
    static SmallFreeStuffContainerPayload p = Small("icon_upgrade_headstart", "FREE_STUFF_VIDEO_REWARD_HEADSTART_TITLE",
                                                    "x1", FreeStuffVideos::headstartForVideo());
    return p;
}

SmallFreeStuffContainerPayload& FreeStuffContent::hoverboard() {
    static SmallFreeStuffContainerPayload p =
        Small("icon_upgrade_hoverboard", "FREE_STUFF_VIDEO_REWARD_HOVERBOARD_TITLE", "x3",
              FreeStuffVideos::hoverboardForVideo());
    return p;
}

} // namespace UI::Screens::FreeStuffScreenInternal
