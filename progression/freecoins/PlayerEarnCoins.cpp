/*
 * Decides whether a free-coin offer is visible and carries out a tap on it. A tap goes through
 * Trigger, which repeats the visibility check, logs the click and then records the use, pays and
 * acts, in that order. The check combines per-offer rules, remote overrides and the use records in
 * UserSave, which RecordUse writes and PassesRepeatability reads back. The Facebook login offer
 * leaves this path early, and its payout waits for the login callback.
 */
#include "progression/freecoins/PlayerEarnCoins.h"

#include <memory>

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/time/CDateTime.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/hooks/EarnCoinsVideo.h"
#include "progression/hooks/ScreenRequests.h"
#include "progression/hooks/SocialLinkOverrides.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/records/DefinedEnum.h"
#include "progression/rewards/RewardManager.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "progression/social/FacebookWeeklyGiftManager.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"

namespace {

using Id = EarnCoinsData::Id;
using Type = EarnCoinsData::Type;
using Repeatability = EarnCoinsData::Repeatability;
using Tessal::Common::Extensions::StringExtensions;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::UnlockItemSource;

// Relies on the enum's order: an id placed between these two ends becomes subject to the remote
// overrides.
bool IsSocialId(Id id) {
    return static_cast<int32_t>(id) >= static_cast<int32_t>(Id::FacebookTessal) &&
           static_cast<int32_t>(id) <= static_cast<int32_t>(Id::YoutubeVarnok);
}

} // namespace

// Custom links share one id, so only their own identifier tells them apart in the click log and
// the payment event.
std::string PlayerEarnCoins::NameOf(const Profile& profile) {
    return profile.id == Id::CustomLink ? profile.customIdentifier : EnumMemberText(profile.id);
}

// Only an entry that exists and is disabled hides an offer. With no map, an empty map or no entry
// for the key, the offer stays visible.
bool PlayerEarnCoins::HiddenByOverride(const std::string& key) {
    const SocialLinkOverrides::Map* overrides = SocialLinkOverrides::socialLinkOverrides();
    if (!overrides || overrides->empty()) return false;
    const auto found = overrides->find(key);
    return found != overrides->end() && !found->second.enabled;
}

// The login and weekly gift offers are decided by their own state alone and return before the
// overrides and repeatability are looked at. The video offer must also pass the platform check at
// the end.
bool PlayerEarnCoins::ShouldShowInGUI(const Profile& profile) {
    switch (profile.id) {
    case Id::FacebookLogin:
        return !UserSave::hasPaidOutFacebookReward();
    case Id::FacebookWeeklyGift:
        return FacebookWeeklyGiftManager::IsGiftAvailable();
    case Id::CustomLink:
        if (HiddenByOverride(profile.customIdentifier)) return false;
        break;
    default:
        if (IsSocialId(profile.id) && HiddenByOverride(EnumMemberText(profile.id))) return false;
        break;
    }
    if (!PassesRepeatability(profile)) return false;
    return profile.id != Id::VideoAdCycle || isVideoAddsSupported();
}

// The use records hold the bundle version at the time of use. An offer used in version 1.2 stays
// hidden for good under Once, while under OncePerVersion it returns as soon as the running version
// is no longer 1.2.
bool PlayerEarnCoins::PassesRepeatability(const Profile& profile) {
    switch (profile.repeatability) {
    case Repeatability::Once:
    case Repeatability::OncePerVersion: {
        const std::string* used = nullptr;
        if (profile.id == Id::CustomLink) {
            auto& records = UserSave::earnCurrencyCustomSocialLinkData();
            const auto found = records.find(profile.customIdentifier);
            if (found != records.end()) used = &found->second;
        } else {
            auto& records = UserSave::earnCurrencyData();
            const auto found = records.find(profile.id);
            if (found != records.end()) used = &found->second;
        }
        if (!used) return true;
        return profile.repeatability == Repeatability::OncePerVersion && *used != DeviceUtility::GetBundleVersion();
    }
    case Repeatability::Cooldown: {
        auto& cooldowns = UserSave::socialMediaOnCooldown();
        const auto found = cooldowns.find(profile.customIdentifier);
        if (found == cooldowns.end()) return true;
        // With a cooldown of 3600, an offer used at 12:00:00 is hidden until 13:00:00 and shows
        // from that very second, because the comparison is strict.
        if (found->second.AddSeconds(profile.cooldown) > Tessal::CDateTime::UtcNow()) return false;
        // This makes the check more than a query: even a call that only counts offers can change
        // the cooldown map.
        cooldowns.erase(profile.customIdentifier);
        return true;
    }
    case Repeatability::Forever:
        return true;
    }
    return true;
}

bool PlayerEarnCoins::ShouldShowInGUI(int32_t profileIndex) {
    const auto& table = EarnCoinsData::profiles();
    // The test for a negative index must stay ahead of the cast to size_t below, which would turn
    // -1 into a huge index.
    if (profileIndex < 0 || profileIndex >= static_cast<int32_t>(table.size())) {
        SDebug::LogError("[EarnCoinsData] No coin earner at index " + std::to_string(profileIndex));
        return false;
    }
    return ShouldShowInGUI(table[static_cast<size_t>(profileIndex)]);
}

void PlayerEarnCoins::Trigger(int32_t profileIndex) {
    const auto& table = EarnCoinsData::profiles();
    if (profileIndex < 0 || profileIndex >= static_cast<int32_t>(table.size())) {
        SDebug::LogError("[EarnCoinsData] No coin earner at index " + std::to_string(profileIndex));
        return;
    }
    Trigger(table[static_cast<size_t>(profileIndex)]);
}

void PlayerEarnCoins::Trigger(const Profile& profile) {
    // Guards against a button still on screen after its offer was used up: the second tap finds
    // the record left by the first and stops before any coins are paid.
    if (!ShouldShowInGUI(profile)) {
        SDebug::LogError("An already trigerred coin earner button has been pressed!");
        return;
    }
    Flurry::LogEventWithAParameter("Earn Coins item clicked", "Id", NameOf(profile));
    // The login offer pays through the login reward, once the login is confirmed:
    // a tap that starts a login that fails or is refused pays nothing.
    if (profile.id == Id::FacebookLogin) {
        StartSocialLogin();
        return;
    }
    // The use is recorded first so that the payment's save keeps it with the coins:
    // an app stopped while the page is open must not offer the same coins again.
    RecordUse(profile);
    Pay(profile);
    Act(profile);
}

void PlayerEarnCoins::StartSocialLogin() {
    // The callback captures nothing, so it does not depend on the tapped profile still existing
    // when the login answers.
    SocialNetwork::FacebookLogin([](bool loggedIn) {
        if (!loggedIn) return;
        ScreenRequests::FacebookLogIn(true);
        FacebookRewardsInfo::PayoutRewardIfPossible();
    });
}

// Only a link with a positive amount adds coins here. With 0 or less, nothing is saved and no
// event is raised.
void PlayerEarnCoins::Pay(const Profile& profile) {
    switch (profile.type) {
    case Type::OpenURL:
        if (profile.defaultAmountOfCoins > 0) {
            InventorySave::IncreaseCoins(profile.defaultAmountOfCoins, "OpenUrl");
            SaveManager::Save();
            OnRewardURLOpened.Invoke(NameOf(profile), profile.defaultAmountOfCoins);
        }
        return;
    // The video's prize is given from the callback in Act, once it was watched.
    case Type::VideoAd:
        return;
    case Type::ClaimReward:
        if (profile.id == Id::FacebookWeeklyGift) {
            RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperMysteryBox,
                                             Info::ObtainableItemSource::SocialMedia, std::string("FacebookGift"),
                                             StringExtensions::ToLowerInvariant(EnumMemberText(profile.id)));
            FacebookWeeklyGiftManager::GiftWasClaimed();
        }
        return;
    }
    SDebug::LogError("Unhandled earner type: " + EnumMemberText(profile.type));
}

// Must use the same maps and keys as PassesRepeatability, or a used offer would show again.
// Assigning through the index replaces an older version or time, so each offer keeps just its
// latest use.
void PlayerEarnCoins::RecordUse(const Profile& profile) {
    switch (profile.repeatability) {
    case Repeatability::Once:
    case Repeatability::OncePerVersion:
        if (profile.id == Id::CustomLink)
            UserSave::earnCurrencyCustomSocialLinkData()[profile.customIdentifier] = DeviceUtility::GetBundleVersion();
        else
            UserSave::earnCurrencyData()[profile.id] = DeviceUtility::GetBundleVersion();
        return;
    case Repeatability::Cooldown:
        UserSave::socialMediaOnCooldown()[profile.customIdentifier] = Tessal::CDateTime::UtcNow();
        return;
    case Repeatability::Forever:
        return;
    }
}

void PlayerEarnCoins::Act(const Profile& profile) {
    switch (profile.type) {
    case Type::OpenURL:
        // An offer without an address has nothing to open.
        if (!profile.url.empty()) engine::Application::OpenURL(profile.url);
        return;
    case Type::VideoAd:
        // Without a ready ad the tap ends here and no prize is given.
        if (EarnCoinsVideo::IsCached()) {
            EarnCoinsVideo::instance()->Show([] {
                // The instance is looked up again because the callback runs later, when the hook
                // may have been removed.
                if (EarnCoinsVideo::instance())
                    EarnCoinsVideo::instance()->GiveReward(UnlockItemSource::VideoAdPrizeEarn);
            });
        }
        return;
    case Type::ClaimReward:
        // Shows the reward that Pay has just queued, so Act has to run after Pay.
        if (profile.id == Id::FacebookWeeklyGift) ScreenRequests::PushCelebrationPopup();
        return;
    }
    SDebug::LogError("Unhandled earner type: " + EnumMemberText(profile.type));
}

// The editor counts as supported whatever platform it reports.
bool PlayerEarnCoins::isVideoAddsSupported() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer ||
           engine::Application::isEditor();
}

int32_t PlayerEarnCoins::GetNumberOfDisplayedNonOfferEarners() {
    int32_t shown = 0;
    for (const Profile& profile : EarnCoinsData::profiles())
        shown += ShouldShowInGUI(profile) ? 1 : 0;
    return shown;
}
