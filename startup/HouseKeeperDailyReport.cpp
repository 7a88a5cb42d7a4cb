// The once-a-day analytics reports of the housekeeping component: the player's
// state in brackets, and whether all asset bundles are downloaded.
#include "startup/HouseKeeper.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "foundation/utilities/text/Utils.h"
#include "foundation/utilities/time/CDateTime.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/notifications/Notifications.h"
#include "progression/awards/AwardsManager.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/DefinedEnum.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/Outfits.h"
#include "progression/records/UpgradeType.h"
#include "startup/hooks/StorageUsageReport.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/Settings.h"
#include "storage/save/facades/UserSave.h"

#include <array>
#include <cmath>

using Data::Managers::BoardManager;
using Info::Settings;
using Tessal::CDateTime;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
namespace PluginNotifications = Tessal::Common::Plugins::Notifications;

namespace {

// Both results are string literals, which live as long as the program, so the string_view that Log
// takes of them stays valid.
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void Log(std::string_view event, std::string_view parameter, std::string_view value) {
    Flurry::LogEventWithAParameter(event, parameter, value);
}

// Several parameters at once: the keys given as one ';'-separated list.
void LogSeveral(std::string_view event, std::string_view keys, const std::vector<std::string>& values) {
    // Keys and values are paired by position: "total;regular;limited" with the values 7, 5, 2
    // gives total=7, regular=5, limited=2. The loop ends at whichever runs out first, so values
    // beyond the last key are dropped and keys without a value are not sent. A key given twice
    // keeps the later value.
    OrderedMap<std::string, std::string> parameters;
    size_t index = 0;
    while (index < values.size()) {
        const size_t end = keys.find(';');
        parameters[std::string(keys.substr(0, end))] = values[index++];
        // With no ';' left, substr has just taken the whole rest as the last key. Stopping here
        // also keeps end + 1 from wrapping round to 0, which would leave the same key in place for
        // the next value.
        if (end == std::string_view::npos) break;
        keys.remove_prefix(end + 1);
    }
    Flurry::LogEventWithSeveralParameters(event, parameters);
}

// Keeps the order of the numbers, because LogSeveral matches them to its keys by position alone.
std::vector<std::string> Texts(std::initializer_list<int32_t> values) {
    std::vector<std::string> texts;
    for (int32_t v : values)
        texts.push_back(std::to_string(v));
    return texts;
}

std::string Bracket(int32_t value, std::span<const int32_t> limits, bool detailedFirst) {
    return Utils::GetBracketForValue(static_cast<float>(value), limits, detailedFirst);
}

void RegisterLocalNotificationStatus() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    const bool phone =
        platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    // The event is sent for Android and iPhone players only. The editor and Kindle devices are
    // left out even when the platform value matches, and they send nothing at all rather than
    // "False".
    if (!phone || engine::Application::isEditor() || DeviceUtility::isKindleDevice()) return;
    PluginNotifications::INotifications* bridge = PluginNotifications::Notifications::instance();
    if (!bridge) return;
    Log("State of notifications", "Enabled", TrueFalse(bridge->areNotificationsEnabled()));
}

// The id is the board's text followed by "_" and the text of each theme active on it: board X with
// themes A and B active reports "X_A_B", and a board without custom themes reports just "X".
void RegisterDailyActiveBoard() {
    using Info::Boards;
    const Boards::BoardId board = PlayerSave::currentBoardId();
    std::string id = EnumMemberText(board);
    if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board)) {
        for (const HoverboardThemes::HoverboardTheme& theme : *themes)
            if (BoardManager::IsThemeActive(board, theme.identifier)) id += "_" + EnumMemberText(theme.identifier);
    }
    Log("Currently active board", "Id", id);
}

// Each owned character falls into exactly one group, so the total is the plain sum of the groups.
// With 3 regular, 2 limited, 1 token and 1 facebook character while logged out, the values sent
// are 6, 3, 2, 1, 0, because the facebook character counts only during a session.
void RegisterOwnedCharactersAndOutfits() {
    const bool socialSession = SocialNetwork::facebookIsLoggedIn();
    int32_t regular = 0, limited = 0, token = 0, facebook = 0, outfits = 0;
    const auto& catalogue = Characters::characterData();
    for (Characters::CharacterId id : Characters::characterOrder()) {
        auto model = catalogue.find(id);
        if (model != catalogue.end() && CharacterManager::IsCharacterOwned(id)) {
            // The order of these tests decides the group: a character with online settings is
            // limited whatever its unlock type is.
            if (model->second.hasOnlineSettings)
                ++limited;
            else if (model->second.unlockType == PurchaseData::UnlockType::Tokens)
                ++token;
            else if (model->second.unlockType == PurchaseData::UnlockType::Facebook)
                facebook += socialSession ? 1 : 0;
            else
                ++regular;
        }
        // Outfits are counted for every character in the order list, outside the ownership test
        // above. Their indices start at 1, so the loop runs up to and including the set's size.
        if (std::optional<std::vector<Outfit>> set = Outfits::TryGetOutfitsForCharacter(id)) {
            for (int32_t index = 1; index <= static_cast<int32_t>(set->size()); ++index)
                if (CharacterManager::IsOutfitUnlocked(id, index)) ++outfits;
        }
    }
    LogSeveral("Characters owned", "total;regular;limited;token;facebook",
               Texts({regular + limited + token + facebook, regular, limited, token, facebook}));
    Log("Character outfits owned", "Amount", std::to_string(outfits));
}

void RegisterOwnedHoverboardsAndAbilities() {
    using Info::Boards;
    int32_t regular = 0, limited = 0, abilities = 0;
    const auto& catalogue = Boards::boardData();
    for (Boards::BoardId board : Boards::boardOrder()) {
        auto entry = catalogue.find(board);
        // A board in the order list but not in the catalogue is skipped before its entry is read.
        if (entry == catalogue.end() || !BoardManager::IsBoardOwned(board)) continue;
        if (entry->second.hasOnlineTimeLimit)
            ++limited;
        else
            ++regular;
    }
    // This walks the theme table rather than the owned boards, so an owned theme counts even if
    // its board is not owned.
    for (const auto& [board, themes] : HoverboardThemes::hoverboardCustomThemes())
        for (const HoverboardThemes::HoverboardTheme& theme : themes)
            if (BoardManager::IsThemeOwned(board, theme.identifier)) ++abilities;
    LogSeveral("Hoverboards owned", "total;regular;limited", Texts({regular + limited, regular, limited}));
    Log("Hoverboard abilities owned", "Amount", std::to_string(abilities));
}

void RegisterFinishedAwards(AwardTierType tier, std::string_view event, std::string_view parameter) {
    Log(event, parameter, std::to_string(AwardsManager::instance().GetNumberOfFinishedAwardsExactTier(tier)));
}

// DateTime::MinValue stands for a date that was never recorded and is reported as "na". Otherwise
// the ticks since the Unix epoch are cut to whole seconds before being scaled, so the milliseconds
// always end in 000: 1.5 seconds after the epoch gives "1000".
void RegisterFirstInstallDate() {
    const DateTime installed = UserSave::firstInstallDate();
    std::string value = "na";
    if (installed != DateTime::MinValue()) {
        const int64_t seconds = (installed.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
        value = std::to_string(seconds * 1000);
    }
    Log("First install date", "Unix time in millis", value);
}

} // namespace

// Finds the first of ten multiples of factor that is not below total, so the upper bound belongs
// to the bracket: 2500 with factor 1000 passes 1000 and 2000 and gives "2000 - 3000", while 2000
// gives "1000 - 2000". Zero or less lands in the first bracket. A total above ten times the factor
// gives an empty string.
std::string HouseKeeper::RoundUpToTargetValue(int32_t total, int32_t factor) {
    for (int32_t step = 1; step <= 10; ++step) {
        // The product is formed in 64 bits so that a large factor cannot overflow.
        const int64_t b = static_cast<int64_t>(factor) * step;
        if (b >= total) return std::to_string(b - factor) + " - " + std::to_string(b);
    }
    return {};
}

std::string HouseKeeper::CoinBracket(int32_t coins) {
    struct Range {
        int32_t upTo;
        int32_t step;
    };
    // The ranges must stay in ascending order, and each limit must be at most ten of its steps, or
    // RoundUpToTargetValue would run out and return an empty string. For example, 10000 uses step
    // 1000 and gives "9000 - 10000", while 10001 uses step 10000 and gives "10000 - 20000".
    static constexpr std::array<Range, 4> ranges = {
        {{10000, 1000}, {100000, 10000}, {1000000, 100000}, {3000000, 500000}}};
    for (const Range& range : ranges)
        if (coins <= range.upTo) return RoundUpToTargetValue(coins, range.step);
    return "3000000+";
}

int32_t HouseKeeper::GetNumberOfDaysSinceLastPlay() {
    const DateTime now = CDateTime::UtcNow();
    const DateTime last = UserSave::lastPlayDate();
    // The same calendar day, or a last play date ahead of the clock, counts as zero. After that
    // only full 24-hour spans count: from 23:00 to 01:00 the next day is two hours and still gives
    // 0, while 25 hours give 1.
    if (now.Date() <= last.Date()) return 0;
    return static_cast<int32_t>(std::trunc((now - last).TotalDays()));
}

void HouseKeeper::PostFlurryEventsOnceADay() {
    // The last play date is the once-a-day gate. It is written only at the very end, so a run that
    // is cut short reports again at the next call.
    if (IsDateToday(UserSave::lastPlayDate())) return;
    RegisterLocalNotificationStatus();
    Log("State of reminders", "Enabled", TrueFalse(Settings::optionReminder()));
    Log("Daily report of coins", "Amount", CoinBracket(InventorySave::coins()));
    Log("Daily keys report", "Amount", Bracket(InventorySave::keys(), CONSUMABLE_BRACKETS, true));
    const Characters::CharacterId character = PlayerSave::currentCharacterId();
    Log("Currently active character", "Id",
        EnumMemberText(character) + "_Theme" + std::to_string(CharacterManager::GetOutfitIndex(character)));
    RegisterDailyActiveBoard();
    Log("Facebook status", "Status", SocialNetwork::facebookIsLoggedIn() ? "online" : "offline");
    Log("Device performance", "Level",
        DeviceInfo::Instance().performanceLevel() == PerformanceLevel::High ? "High" : "Low");
    RegisterOwnedCharactersAndOutfits();
    RegisterOwnedHoverboardsAndAbilities();
    Log("Daily report of consumable hoverboards", "Amount",
        Bracket(InventorySave::GetAmount(UpgradeType::hoverboard), CONSUMABLE_BRACKETS, true));
    Log("Daily report of headstarts owned", "Amount",
        Bracket(InventorySave::GetAmount(UpgradeType::headstart2000), CONSUMABLE_BRACKETS, true));
    RegisterFinishedAwards(AwardTierType::Diamond, "Total amount of diamond awards finished",
                           "Completed Diamond Awards");
    RegisterFinishedAwards(AwardTierType::Gold, "Total amount of gold awards finished", "Completed Gold Awards");
    RegisterFinishedAwards(AwardTierType::Silver, "Total amount of silver awards finished", "Completed Silver Awards");
    Log("Daily report of score boosters owned", "Amount",
        Bracket(InventorySave::GetAmount(UpgradeType::scorebooster), CONSUMABLE_BRACKETS, true));
    RegisterFirstInstallDate();
    Log("The current bundle identifier", "Daily bundle identifier", DeviceUtility::GetBundleIdentifier());
    Log("Device locale", "Locale", DeviceUtility::GetLocale());
    // High scores have their own limits and pass false for detailedFirst, unlike the consumables
    // above.
    Log("Daily highscore report", "Value", Bracket(PlayerSave::highScore(), HIGHSCORE_BRACKETS, false));
    if (IStorageUsageReport* report = StorageUsageReport::instance()) report->RegisterStorageUsage();
    // This has to run before the date is overwritten below, since the count is taken from the
    // previous play date. A new day less than 24 hours after the last play sends the other reports
    // but not this one.
    if (int32_t days = GetNumberOfDaysSinceLastPlay(); days >= 1)
        Log("Days passed since last play", "Result", std::to_string(days));
    UserSave::SetLastPlayDate(CDateTime::UtcNow());
}

// Uses the last quit date as its gate, separate from the last play date that gates
// PostFlurryEventsOnceADay, so neither report holds back the other. In the editor it returns
// before touching the date.
void HouseKeeper::RegisterAllBundlesDownloaded() {
    if (engine::Application::isEditor()) return;
    if (!IsDateToday(UserSave::lastQuitDate())) {
        // The answer is also built into the second key, so countries are grouped by outcome: when
        // all bundles are there, the second parameter is "All Bundles Downloaded True in Country"
        // with the country code as its value.
        const std::string all = TrueFalse(UserSave::allAssetBundlesDownloaded());
        LogSeveral("All Asset Bundle Downloads completed",
                   "All Bundles Downloaded?;All Bundles Downloaded " + all + " in Country",
                   {all, Utils::GetContryCodeFromLocale(DeviceUtility::GetLocale())});
    }
    // The date moves forward on every call outside the editor, whether or not an event was sent.
    UserSave::SetLastQuitDate(CDateTime::UtcNow());
}
