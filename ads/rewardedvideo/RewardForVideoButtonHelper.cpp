/*
 * Builds the four free-video offers (coins, score booster, hoverboard, headstart) and hands them
 * out by reference. Preset ties each offer to a cooldown id: availability asks CooldownManager for
 * a charge, and a watched video consumes one. The offers are built together on the first request
 * and then shared for the rest of the run, so a button controller can keep a reference to its
 * payload.
 */
#include "ads/rewardedvideo/RewardForVideoButtonHelper.h"

#include "ads/rewardedvideo/CoinsForVideoManager.h"
#include "ads/rewardedvideo/hooks/RewardedVideoScreens.h"
#include "ads/setup/AdLocations.h"
#include "progression/rewards/CooldownManager.h"
#include "ui/framework/colors/ColorData.h"

#include <string>

namespace {

using UI::ColorData;
using Type = VideoButtonPayload::CelebrationRewardType;
using Source = VideoButtonPayload::UnlockItemSource;

// Takes a pointer to member, so that callers name a palette entry and get its present value as a
// copy.
engine::Color32 Palette(engine::Color ColorData::*member) {
    return ColorData::instance().*member;
}

// Changes the alpha of a copy; the shared palette keeps its own.
engine::Color32 WithAlpha(engine::Color ColorData::*member, uint8_t alpha) {
    engine::Color32 colour = Palette(member);
    colour.a = alpha;
    return colour;
}

// The strings, colours and location are fixed when the preset is built, while availability and
// reward amount are functions asked anew at each call. A palette change after that does not reach
// the preset.
VideoButtonPayload Preset(const char* icon, const char* title, const char* description, const char* cooldownId,
                          const Tessal::Common::Ads::AdLocationInfo* location, Type type, UpgradeType upgrade,
                          Source source, const char* flurryName) {
    VideoButtonPayload p;
    p.iconName = icon;
    p.title = title;
    p.description = description;
    // Held as a string and copied into both closures, so they own the id for as long as the
    // payload or any copy of it lives.
    const std::string id = cooldownId;
    p.isAvailable = [id] { return CooldownManager::HasCharge(id); };
    p.onVideoWatched = [id] {
        // Asked again because the charge seen when the button was offered may have gone by the
        // time the video ends; then nothing is consumed.
        if (CooldownManager::HasCharge(id)) CooldownManager::Consume(id);
    };
    // Coins have their own source for the amount. Other types ask by upgrade, so for them the
    // upgrade must name the power-up being paid.
    if (type == Type::coins)
        p.getRewardAmount = [] { return CoinsForVideoManager::instance().GetRewardAmount(); };
    else
        p.getRewardAmount = [upgrade] { return RewardedVideoScreens::ConsumableVideoRewardAmount(upgrade); };
    p.adLocation = location;
    p.rewardType = type;
    p.upgradeType = upgrade;
    p.unlockItemSource = source;
    p.firstColor = Palette(&ColorData::peacock);
    p.firstColorDark = Palette(&ColorData::royale);
    p.firstHighlightColor = RewardForVideoButtonHelper::SkyHighlight();
    p.secondColor = Palette(&ColorData::dutch);
    p.secondColorDark = Palette(&ColorData::safran);
    p.secondHighlightColor = RewardForVideoButtonHelper::SunHighlight();
    p.titleColor = Palette(&ColorData::sun);
    p.descriptionColor = Palette(&ColorData::white);
    p.flurryName = flurryName;
    return p;
}

struct Presets {
    VideoButtonPayload coins =
        Preset("coin_pack_4", "COINS_FOR_AD_BUTTON_POPUP_TITLE", "COINS_FOR_AD_BUTTON_DESCRIPTION", "coins",
               AdLocations::FREE_COINS_FREE_VIDEOS(), Type::coins, UpgradeType::_notset, Source::FreeCoins, "Coins");
    VideoButtonPayload scoreBooster = Preset(
        "icon_upgrades_scorebooster", "FREE_STUFF_VIDEO_REWARD_SCORE_BOOSTER_TITLE",
        "FREE_STUFF_VIDEO_REWARD_SCORE_BOOSTER_DESCRIPTION", "score_booster", AdLocations::SCOREBOOSTER_FREE_VIDEOS(),
        Type::powerup, UpgradeType::scorebooster, Source::FreeScoreBooster, "Score Booster");
    VideoButtonPayload hoverboard =
        Preset("icon_upgrades_hoverboard", "FREE_STUFF_VIDEO_REWARD_HOVERBOARD_TITLE",
               "FREE_STUFF_VIDEO_REWARD_HOVERBOARD_FORMAT", "hoverboard", AdLocations::HOVERBOARD_FREE_VIDEOS(),
               Type::powerup, UpgradeType::hoverboard, Source::FreeHoverboards, "Hoverboards");
    VideoButtonPayload headstart =
        Preset("icon_upgrades_headstart2000", "FREE_STUFF_VIDEO_REWARD_HEADSTART_TITLE",
               "FREE_STUFF_VIDEO_REWARD_HEADSTART_DESCRIPTION", "headstart", AdLocations::HEADSTART_FREE_VIDEOS(),
               Type::powerup, UpgradeType::headstart2000, Source::FreeHeadstart, "Headstart");
};

// A static inside the function is built at the first call and not at program start, so the palette
// and ad locations are not read before someone needs an offer. The language lets it be built only
// once.
const Presets& All() {
    static const Presets presets;
    return presets;
}

} // namespace

const VideoButtonPayload& RewardForVideoButtonHelper::coinsForVideo() {
    return All().coins;
}
const VideoButtonPayload& RewardForVideoButtonHelper::scoreBoosterForVideo() {
    return All().scoreBooster;
}
const VideoButtonPayload& RewardForVideoButtonHelper::hoverboardForVideo() {
    return All().hoverboard;
}
const VideoButtonPayload& RewardForVideoButtonHelper::headstartForVideo() {
    return All().headstart;
}

engine::Color32 RewardForVideoButtonHelper::SkyHighlight() {
    // 0x99 is 153 of 255, or 60% opaque.
    return WithAlpha(&ColorData::sky, 0x99);
}
engine::Color32 RewardForVideoButtonHelper::SunHighlight() {
    // 0x66 is 102 of 255, or 40% opaque, fainter than the sky highlight.
    return WithAlpha(&ColorData::sun, 0x66);
}
