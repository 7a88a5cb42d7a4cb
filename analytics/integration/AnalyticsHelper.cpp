/*
 * Turns game data into the values that analytics events carry: prices, item types, balances,
 * payout counts, reward descriptions and a uniform Android version text. Nothing is kept between
 * calls; balances and mission numbers are read from the saves at the moment of the call. For
 * rewards, one check says whether a payout is to be tracked, and a separate conversion settles
 * source, item and balance without asking that check. Input without an answer comes back as a
 * marker such as -1, 0 or Undefined, often beside a logged error, so callers have to look at the
 * result.
 */
#include "analytics/integration/AnalyticsHelper.h"

#include "engine/loop/Time.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/SDebug.h"
#include "progression/collection/CharacterManager.h"
#include "progression/iteminfo/ItemInfo.h"
#include "progression/records/Outfits.h"
#include "progression/records/PurchaseData.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/InAppManager.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace VARNOK::Components::Analytics::Integration {

namespace {

// Keys are compared as text, and a level without an entry, such as 20, yields "0.0.0" in the
// lookup.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kAndroidOsVersionByApiVersion = {{
    {"14", "4.0.x"},
    {"15", "4.0.x"},
    {"16", "4.1.x"},
    {"17", "4.2.x"},
    {"18", "4.3.x"},
    {"19", "4.4.x"},
    {"21", "5.0.x"},
    {"22", "5.1.x"},
    {"23", "6.0.x"},
    {"24", "7.0.x"},
    {"25", "7.1.x"},
    {"26", "8.0.x"},
    {"27", "8.1.x"},
    {"28", "9.0.x"},
}};

// Walked in order: the first prefix of the OS version with the same level vouches for it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kAndroidApiVersionByOsVersion = {{
    {"4.0.1", "14"}, {"4.0.2", "14"}, {"4.0.3", "15"}, {"4.0.4", "15"}, {"4.1", "16"},   {"4.2", "17"}, {"4.3", "18"},
    {"4.4.0", "19"}, {"4.4.1", "19"}, {"4.4.2", "19"}, {"4.4.3", "19"}, {"4.4.4", "19"}, {"5.0", "21"}, {"5.1", "22"},
    {"6.0", "23"},   {"7.0", "24"},   {"7.1", "25"},   {"8.0", "26"},   {"8.1", "27"},   {"9.0", "28"},
}};

float SecondsSinceStartup() {
    return engine::Time::realtimeSinceStartup();
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// White space as the store's texts use it: ASCII's, the no-break and the other Unicode spaces.
bool IsWhiteSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Code points of a UTF-8 text; a malformed byte stands for itself (it is never a digit or space).
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a
        // stray continuation byte. The size check that follows keeps the inner loop within the
        // text when a sequence is cut off at the end.
        size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Strips the length bits from the lead byte. For the euro sign, E2 82 AC, the mask is 0x0F
        // and leaves 2; the next two bytes add six bits each, giving 0x82 and then 0x20AC.
        char32_t c = length == 1 ? b : (b & (0xFF >> (length + 1)));
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Only the lead byte is given up, so a digit or separator right after a broken sequence is
        // still read as itself.
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

// The length is tested first, so any offset up to the end of the text may be passed.
bool IsTwoDigits(std::string_view text, size_t at) {
    return at + 2 <= text.size() && IsDigit(static_cast<unsigned char>(text[at])) &&
           IsDigit(static_cast<unsigned char>(text[at + 1]));
}

size_t CountDigits(std::string_view text, size_t at, size_t most) {
    size_t n = 0;
    while (n < most && at + n < text.size() && IsDigit(static_cast<unsigned char>(text[at + n])))
        ++n;
    return n;
}

bool IsVersionFiller(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '_' || c == '[' || c == ']';
}

// The version after "Android OS" and its filler: one or two digits, '.', a digit and
// optionally '.' and one more digit. Gives the end of the version, or npos.
size_t MatchVersion(std::string_view text, size_t at) {
    // Counts up to three digits although two are the limit: a third one shows that the number is
    // too long, and the match is refused instead of taking its first two digits.
    size_t major = CountDigits(text, at, 3);
    if (major == 0 || major > 2) return std::string_view::npos;
    size_t end = at + major;
    if (end + 2 > text.size() || text[end] != '.' || !IsDigit(static_cast<unsigned char>(text[end + 1])))
        return std::string_view::npos;
    end += 2;
    // The third part is optional and one digit long: "4.4.2" matches whole, while "5.1" followed
    // by a space ends after the 1.
    if (end + 2 <= text.size() && text[end] == '.' && IsDigit(static_cast<unsigned char>(text[end + 1]))) end += 2;
    return end;
}

// The two digits after the last "/ API-" from `from` to the end of its line.
std::optional<std::string_view> LastApiLevel(std::string_view text, size_t from) {
    static constexpr std::string_view kApi = "/ API-";
    size_t lineEnd = text.find('\n', from);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    // Cut at the line end but not at `from`, so positions in `line` are also positions in `text`
    // and the search can start at `from`.
    const std::string_view line = text.substr(0, lineEnd);
    std::optional<std::string_view> found;
    for (size_t at = line.find(kApi, from); at != std::string_view::npos; at = line.find(kApi, at + 1)) {
        // Later matches overwrite earlier ones, and a "/ API-" without two digits after it leaves
        // the last good one in place.
        if (IsTwoDigits(line, at + kApi.size())) found = line.substr(at + kApi.size(), 2);
    }
    return found;
}

} // namespace

// Reads a store price without knowing its locale, judging each separator by its distance from the
// end: "$1,234.56" gives 1234.56, "12,50 €" gives 12.5 and "1.234" gives 1234. Two results mean
// failure: -1, unlogged, when the separators stand too close together or too near the end, and 0,
// logged, when no number can be read.
float AnalyticsHelper::GetLocalCurrencyPriceAsFloat(std::string_view localPriceWithCurrency, ItemType itemType,
                                                    std::string_view itemTitleId) {
    // The number run: digits, spaces and separators, from the first of them to the first other character.
    std::vector<char32_t> run;
    for (char32_t c : CodePoints(localPriceWithCurrency)) {
        if (IsDigit(c) || IsWhiteSpace(c) || c == U'.' || c == U',') {
            run.push_back(c);
        } else if (!run.empty()) {
            // Only the first run counts; digits after a later letter or currency sign are ignored.
            break;
        }
    }
    // Plain spaces go entirely, the other white space only at the two ends. A no-break space
    // between digits stays: the loop below skips it, but it still takes up a position when
    // distances are measured.
    std::vector<char32_t> s;
    for (char32_t c : run)
        if (c != U' ') s.push_back(c);
    size_t first = 0;
    while (first < s.size() && IsWhiteSpace(s[first]))
        ++first;
    size_t last = s.size();
    while (last > first && IsWhiteSpace(s[last - 1]))
        --last;
    s = std::vector<char32_t>(s.begin() + static_cast<std::ptrdiff_t>(first),
                              s.begin() + static_cast<std::ptrdiff_t>(last));

    // Signed, because n - 3 goes below zero for short texts and lastSeparator starts at -1.
    const auto n = static_cast<int64_t>(s.size());
    int64_t dots = 0;
    int64_t commas = 0;
    for (char32_t c : s) {
        dots += c == U'.';
        commas += c == U',';
    }
    std::string number;
    int64_t lastSeparator = -1;
    for (int64_t i = 0; i < n; ++i) {
        const char32_t c = s[static_cast<size_t>(i)];
        if (IsDigit(c)) {
            number.push_back(static_cast<char>(c));
            continue;
        }
        if (c != U'.' && c != U',') continue;
        // Separators need at least two characters between them. One at position 0 is exempt, as in
        // "Rs. 1,200", where the run becomes ".1,200": its leading dot is dropped and the result
        // is 1200.
        if (lastSeparator >= 1 && i - lastSeparator < 3) return -1;
        // Fewer than two characters after a separator fit neither a group nor a two-digit
        // fraction, so "1,5" gives -1.
        if (n - i < 3) return -1;
        // A separator that occurs again later must be a grouping mark. The counts run down, so the
        // last of its kind is judged by position instead: in "1.234.567,89" the first dot is
        // dropped here, the second because it is not third from the end, and the comma becomes the
        // decimal point.
        if (c == U'.' && dots >= 2) {
            --dots;
        } else if (c == U',' && commas >= 2) {
            --commas;
        } else if (i == n - 3) {
            // The decimal point is written as '.' whichever separator the text used, since
            // from_chars ignores the locale. It is written only if a digit follows.
            bool digitAfter = false;
            for (int64_t k = i + 1; k < n; ++k)
                digitAfter = digitAfter || IsDigit(s[static_cast<size_t>(k)]);
            if (digitAfter) number.push_back('.');
        }
        lastSeparator = i;
    }
    float value = 0;
    const char* begin = number.data();
    const char* end = number.data() + number.size();
    // from_chars wants a digit first: ".99" reads as "0.99".
    std::string padded;
    if (!number.empty() && number.front() == '.') {
        padded = "0" + number;
        begin = padded.data();
        end = padded.data() + padded.size();
    }
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Text without digits, such as "Free", ends here with an empty number; the ptr test also
    // refuses a number that was read only in part.
    if (number.empty() || ec != std::errc() || ptr != end) {
        Log::Analytics().LogErrorFormat("[VARNOK Analytics] - {0:0.00}s : Could not parse the price and currency for "
                                        "the item type of {1} with item id {2} with price string {3}",
                                        SecondsSinceStartup(), itemType, std::string(itemTitleId), number);
        return 0;
    }
    return value;
}

// Looks for ASCII digits byte by byte; the bytes of a multi-byte UTF-8 character are all above
// 0x7F and cannot match.
bool AnalyticsHelper::ContainsDigits(std::string_view text) {
    for (char c : text)
        if (IsDigit(static_cast<unsigned char>(c))) return true;
    return false;
}

AnalyticsHelper::ItemType
AnalyticsHelper::ItemTypeForIngameShopItemType(IngameShopItems::IngameShopItemType shopItemType) {
    switch (shopItemType) {
    case IngameShopItems::IngameShopItemType::fillercharactertokens:
        return ItemType::CharacterToken;
    case IngameShopItems::IngameShopItemType::fillersupermysterybox:
        return ItemType::Gachabox;
    }
    // Reached only with a value outside the cases above. With no default label, compilers that
    // warn about unhandled enumerators can point to this switch when one is added.
    SDebug::LogErrorFormat("Missing logic for deriving Item Title ID from shop item type '{0}'. Returning empty.",
                           static_cast<int32_t>(shopItemType));
    return ItemType::Undefined;
}

// A box has no stored balance and reports 0, as do tokens when no deal is on offer. An unknown
// type reports -1, which keeps it apart from a true zero.
int64_t AnalyticsHelper::GetItemBalanceForIngameShopItem(IngameShopItems::IngameShopItemType shopItemType) {
    switch (shopItemType) {
    case IngameShopItems::IngameShopItemType::fillersupermysterybox:
        return 0;
    case IngameShopItems::IngameShopItemType::fillercharactertokens: {
        // No deal on offer: no character whose tokens could be counted.
        const auto& deal = UserSave::currentStoreFillerDeal();
        return deal ? GetItemBalance(ItemType::CharacterToken, deal->fillerDealTokenType) : 0;
    }
    }
    SDebug::LogErrorFormat("Missing logic for deriving Item Balance from shop item type '{0}'. Returning -1.",
                           static_cast<int32_t>(shopItemType));
    return -1;
}

// `characterId` matters only for character tokens; other types ignore it. Things that are owned
// rather than counted give a fixed 1 without a look at the save, so that 1 is no proof of
// ownership.
int64_t AnalyticsHelper::GetItemBalance(ItemType itemType, Characters::CharacterId characterId) {
    switch (itemType) {
    case ItemType::Coins:
    case ItemType::DoubleCoins:
        return InventorySave::coins();
    case ItemType::Keys:
        return InventorySave::keys();
    case ItemType::Hoverboards:
        return InventorySave::GetAmount(UpgradeType::hoverboard);
    case ItemType::Headstarts:
        return InventorySave::GetAmount(UpgradeType::headstart2000);
    case ItemType::Scoreboosters:
        return InventorySave::GetAmount(UpgradeType::scorebooster);
    case ItemType::CharacterToken:
        return CharacterManager::GetCollectedTokens(characterId);
    case ItemType::Character:
    case ItemType::CharacterOutfit:
    case ItemType::Board:
    case ItemType::BoardAbility:
    case ItemType::Trophy:
    case ItemType::AdRemoval:
        return 1;
    default:
        break;
    }
    Log::Analytics().LogErrorFormat(
        "[VARNOK Analytics] - {0:0.00}s : Undefined item balance for item type '{1}'. Returning '{2}'.",
        SecondsSinceStartup(), itemType, -1);
    return -1;
}

int64_t AnalyticsHelper::GetItemPayoutAmount(const InAppItemModel& item) {
    switch (item.itemType) {
    case ItemType::Coins:
    case ItemType::Keys: {
        const InApp::InAppManager* inApp = InApp::InAppManager::existingInstance();
        // Coin and key packs get their size from the store manager by product id. If the manager
        // does not exist yet or the item has no id, control falls through to the logged -1.
        if (inApp && item.itemId) return inApp->GetItemPayoutAmount(*item.itemId);
        break;
    }
    case ItemType::Character:
    case ItemType::CharacterOutfit:
    case ItemType::Board:
    case ItemType::BoardAbility:
    case ItemType::DoubleCoins:
    case ItemType::AdRemoval:
        return 1;
    default:
        break;
    }
    Log::Analytics().LogErrorFormat(
        "[VARNOK Analytics] - {0:0.00}s : Undefined purchased item count for product ID '{1}'. Returning '{2}'.",
        SecondsSinceStartup(), item.itemId.value_or(""), -1);
    return -1;
}

namespace {

using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;
using UI::Screens::RewardManagement::UnlockItemSource;

// The one list of sources that count as a watched video. Both the public check and the reward
// conversion use it, so a new video placement added here reaches both.
bool IsVideoSource(UnlockItemSource source) {
    switch (source) {
    case UnlockItemSource::NotEnoughCurrencyPopup:
    case UnlockItemSource::VideoAdPrizeHome:
    case UnlockItemSource::VideoAdPrizeEarn:
    case UnlockItemSource::FreeHoverboards:
    case UnlockItemSource::FreeCoins:
    case UnlockItemSource::FreeHeadstart:
    case UnlockItemSource::FreeScoreBooster:
    case UnlockItemSource::GameOver:
    case UnlockItemSource::WelcomeBackVideoReward:
        return true;
    default:
        return false;
    }
}

// Changes only A to Z, whatever the locale, and leaves the bytes of other UTF-8 characters as they
// are.
std::string LowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

bool AnalyticsHelper::IsVideoReward(const Reward& reward) {
    return IsVideoSource(reward.unlockItemSource);
}

AnalyticsHelper::ItemType
AnalyticsHelper::ConvertFacebookRewardToItemType(FacebookRewardsInfo::FacebookRewardType rewardType) {
    if (rewardType == FacebookRewardsInfo::FacebookRewardType::Coins) return ItemType::Coins;
    Log::Analytics().LogErrorFormat("Unhandled reward type {0} received when converting to item type.",
                                    static_cast<int32_t>(rewardType));
    return ItemType::Undefined;
}

bool AnalyticsHelper::ShouldTrackRewardPayout(const Reward& reward) {
    const CelebrationRewardOrigin origin = reward.CelebrationRewardOrigin;
    if (origin == CelebrationRewardOrigin::NewHighScore || origin == CelebrationRewardOrigin::ZurEra) return false;
    // The filler sale is tested before the origin: during it only the three box origins listed
    // pass. A character unlock from the sale is thus refused here and does not get to the token
    // check below.
    if (reward.unlockItemSource == UnlockItemSource::FillerSale) {
        if (origin != CelebrationRewardOrigin::MysteryBox && origin != CelebrationRewardOrigin::SuperMysteryBox &&
            origin != CelebrationRewardOrigin::MysteryBoxMini)
            return false;
    } else if (origin == CelebrationRewardOrigin::CharacterUnlock) {
        const auto& characters = Characters::characterData();
        const auto found = characters.find(reward.characterId);
        // An unlocked character counts only if tokens were what unlocked it; an id missing from
        // the character data is refused as well.
        if (found == characters.end() || found->second.unlockType != PurchaseData::UnlockType::Tokens) return false;
    }
    return origin != CelebrationRewardOrigin::BoardUnlock && origin != CelebrationRewardOrigin::BoardBundleUnlock &&
           origin != CelebrationRewardOrigin::BundleUnlock;
}

// Decides in the reward conversion whether an item is attributed to its box or to the reward's own
// source id. A box origin left out of this list falls into the conversion's other switch, which
// logs it as undefined.
bool AnalyticsHelper::IsMysteryBoxOrigin(CelebrationRewardOrigin origin) {
    switch (origin) {
    case CelebrationRewardOrigin::MysteryBox:
    case CelebrationRewardOrigin::SuperMysteryBox:
    case CelebrationRewardOrigin::WeeklyChallengeMysteryBox:
    case CelebrationRewardOrigin::WeeklyChallengeSuperMysteryBox:
    case CelebrationRewardOrigin::MysteryBoxMini:
    case CelebrationRewardOrigin::CharacterEventSuperMysteryBox:
    case CelebrationRewardOrigin::TokenMysteryBox:
    case CelebrationRewardOrigin::WeeklyChallengeTokenMysteryBox:
        return true;
    default:
        return false;
    }
}

ItemAddedParameters AnalyticsHelper::ConvertRewardToItemAddedParameters(const Reward& reward) {
    using Source = Info::ObtainableItemSource;
    ItemAddedParameters p;
    p.sourceId = reward.varnokAnalyticsSourceId;
    // An empty meta text is treated like a missing one, so the field stays unset.
    if (reward.varnokAnalyticsSourceMetaOrNull && !reward.varnokAnalyticsSourceMetaOrNull->empty())
        p.sourceMeta = reward.varnokAnalyticsSourceMetaOrNull;
    if (IsMysteryBoxOrigin(reward.CelebrationRewardOrigin)) {
        // A box's contents point at the box they came out of.
        p.source = Source::Gachabox;
        // Overwrites the source id set above and clears the meta, so these lines have to come
        // after the general assignments.
        p.sourceId = reward.Uid;
        p.sourceMeta.reset();
    } else {
        switch (reward.CelebrationRewardOrigin) {
        case CelebrationRewardOrigin::WeeklyChallengeNormal:
        case CelebrationRewardOrigin::WeeklyChallengeHiddenPrize:
        case CelebrationRewardOrigin::WeeklyChallengeCharacterUnlock:
            p.source = Source::WeeklyHunt;
            break;
        case CelebrationRewardOrigin::CharacterUnlock:
            p.source = Source::CharacterTokens;
            break;
        case CelebrationRewardOrigin::Award:
            p.source = Source::Award;
            break;
        case CelebrationRewardOrigin::UnlockItem:
            // A video source wins, then the free welcome-back reward; any other unlock is reported
            // with the source None and without an error.
            p.source = IsVideoSource(reward.unlockItemSource)                               ? Source::RewardedVideo
                       : reward.unlockItemSource == UnlockItemSource::WelcomeBackFreeReward ? Source::FreeUnlock
                                                                                            : Source::None;
            break;
        case CelebrationRewardOrigin::PromoCode:
            p.source = Source::PromotionCode;
            break;
        default:
            // An unlisted origin is only logged: `source` keeps its initial value, and the item
            // part below is still filled in.
            Log::Analytics().LogErrorFormat("Undefined item source from origin {0}", reward.CelebrationRewardOrigin);
            break;
        }
    }
    switch (reward.rewardType) {
    case CelebrationRewardType::coins:
    case CelebrationRewardType::doubleCoinsVideo:
        p.itemType = ItemType::Coins;
        p.itemTitleId = ItemInfo::GetItemTitleId(ItemType::Coins);
        break;
    case CelebrationRewardType::powerup:
        p.itemType = InAppItemModel::GetItemTypeFromPowerup(reward.upgradeType);
        p.itemTitleId = ItemInfo::GetItemTitleId(p.itemType);
        break;
    case CelebrationRewardType::token:
        p.itemType = ItemType::CharacterToken;
        // The prefix keeps a character's tokens apart from the character itself, whose title id is
        // built from the same character id.
        p.itemTitleId = "token_" + ItemInfo::GetItemTitleId(reward.characterId, std::nullopt);
        break;
    case CelebrationRewardType::trophy:
        p.itemType = ItemType::Trophy;
        p.itemTitleId = Tessal::Common::Extensions::StringExtensions::Format("{0}", reward.trophyType);
        break;
    case CelebrationRewardType::keys:
        p.itemType = ItemType::Keys;
        p.itemTitleId = ItemInfo::GetItemTitleId(ItemType::Keys);
        break;
    case CelebrationRewardType::specialBoard:
    case CelebrationRewardType::welcomePackBoard:
        p.itemType = ItemType::Board;
        p.itemTitleId = ItemInfo::GetItemTitleId(reward.boardId);
        break;
    case CelebrationRewardType::character:
        p.itemType = ItemType::Character;
        p.itemTitleId = ItemInfo::GetItemTitleId(
            reward.characterId, Outfits::GetOutfitForCharacter(reward.characterId, reward.characterOutfitIndex));
        break;
    default:
        Log::Analytics().LogErrorFormat("Undefined item type & item source for reward type {0}", reward.rewardType);
        break;
    }
    // Done once after the switch so that every branch is covered, including trophy names, which
    // come from formatting the enum value.
    p.itemTitleId = LowerCase(std::move(p.itemTitleId));
    // Reads the balance as it stands now. For counted items the reward must already be in the
    // save, otherwise this is the balance before it.
    p.itemBalanceAfter = GetItemBalance(p.itemType, reward.characterId);
    p.itemDelta = reward.amount;
    return p;
}

// Joins the current set, shifted by one, with the number of completed sets: a stored set of 4 and
// 12 completions give "5_12".
std::string AnalyticsHelper::GetVarnokAnalyticsMissionSetString() {
    return std::to_string(PlayerSave::currentMissionSet() + 1) + "_" +
           std::to_string(PlayerSave::missionSetCompletedCount());
}

// Tries the full form first: "Android OS 4.4.2 / API-19" yields version 4.4.2 and level 19.
// Without a dotted version, as in "Android OS 9 / API-28", the second loop takes the level alone
// and looks the version up, giving "Android OS 9.0.x / API-28". With no two-digit level at all,
// the result is a fixed text of zeros.
std::string AnalyticsHelper::GetAndroidDeviceOsString(std::string_view deviceOs) {
    static constexpr std::string_view kAndroidOs = "Android OS";
    for (size_t at = deviceOs.find(kAndroidOs); at != std::string_view::npos; at = deviceOs.find(kAndroidOs, at + 1)) {
        size_t version = at + kAndroidOs.size();
        while (version < deviceOs.size() && IsVersionFiller(deviceOs[version]))
            ++version;
        // At least one filler character must separate the name from the version; otherwise the
        // search moves on to the next "Android OS".
        if (version == at + kAndroidOs.size()) continue;
        const size_t versionEnd = MatchVersion(deviceOs, version);
        if (versionEnd == std::string_view::npos) continue;
        // The level is searched for behind the version only. If none is found there, a later
        // "Android OS" may still match, and after that the level-only search below covers the
        // whole text.
        if (auto api = LastApiLevel(deviceOs, versionEnd))
            return GetAndroidDeviceOsString(deviceOs.substr(version, versionEnd - version), *api);
    }
    static constexpr std::string_view kApi = "/ API-";
    for (size_t at = deviceOs.find(kApi); at != std::string_view::npos; at = deviceOs.find(kApi, at + 1)) {
        if (IsTwoDigits(deviceOs, at + kApi.size())) {
            const std::string_view api = deviceOs.substr(at + kApi.size(), 2);
            return GetAndroidDeviceOsString(GetAndroidOsVersionFromApiVersion(api), api);
        }
    }
    return "Android OS 0.0.0 / API-0";
}

// The level is passed on unchanged and the version is adapted to it, so in a contradiction the
// level wins.
std::string AnalyticsHelper::GetAndroidDeviceOsString(std::string_view osVersion, std::string_view apiVersion) {
    return "Android OS " + ValidateAndroidOsVersionFromApiVersion(osVersion, apiVersion) + " / API-" +
           std::string(apiVersion);
}

std::string AnalyticsHelper::GetAndroidOsVersionFromApiVersion(std::string_view apiVersion) {
    for (const auto& [api, os] : kAndroidOsVersionByApiVersion)
        if (api == apiVersion) return std::string(os);
    return "0.0.0";
}

// Prefix and level must agree in the same entry. "5.0.1" with 21 is kept, since "5.0" stands for
// 21. "7.1.1" with 24 is not, since "7.1" stands for 25; the version is then derived from the
// level and marked, giving "7.0.x fx". A level in neither table gives "0.0.0 fx".
std::string AnalyticsHelper::ValidateAndroidOsVersionFromApiVersion(std::string_view osVersion,
                                                                    std::string_view apiVersion) {
    for (const auto& [prefix, api] : kAndroidApiVersionByOsVersion)
        if (osVersion.substr(0, prefix.size()) == prefix && api == apiVersion) return std::string(osVersion);
    return GetAndroidOsVersionFromApiVersion(apiVersion) + " fx";
}

} // namespace VARNOK::Components::Analytics::Integration
