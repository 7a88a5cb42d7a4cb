/*
 * Turns a reward into one line of text and back. ToString writes 21 comma-separated fields and
 * then the bundled themes, joined by semicolons; PopulateFromString reads the same positions, so
 * the two must change together. Reading begins with a reset, accepts texts that stop early at
 * certain lengths, and answers a failed field with another reset and a log entry instead of an
 * exception.
 */
#include "progression/records/CelebrationReward.h"

#include <boost/describe/enum_from_string.hpp>

#include <charconv>
#include <iterator>
#include <stdexcept>
#include <type_traits>

#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "progression/records/DefinedEnum.h"

namespace UI::Screens::RewardManagement {

using Tessal::Common::Extensions::StringExtensions;

namespace {

// The index of the theme list after splitting, and equally the number of fields before it: parts 0
// to 20 are single values and part 21 holds the themes.
constexpr size_t kThemesPart = 21;

// A decimal integer of N's width with an optional sign and surrounding blanks.
template <class N>
bool TryParseNumber(std::string_view part, N& out) {
    std::string_view digits = StringExtensions::Trim(part);
    // One sign at most: a '+' taken off must not leave a '-' for from_chars to read.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return false;
    }
    // "+7" has lost its sign by now, so a '+' still in front means "++7" and is refused. A lone
    // "+" ends up empty and fails too.
    if (digits.empty() || digits.front() == '+') return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // The whole text must be used up, so "12a" fails, and so does a value too large for N, such as
    // 2147483648 for int32_t.
    return error == std::errc() && end == digits.data() + digits.size();
}

// Turns a refused number into an exception, so that one bad field ends the reading of the whole
// reward in PopulateFromString.
template <class N>
N ParseNumber(std::string_view part) {
    N value{};
    if (!TryParseNumber(part, value))
        throw std::invalid_argument("'" + std::string(part) + "' is not a number that fits its field.");
    return value;
}

// A member name (case-sensitive) or a decimal number; either must name a member,
// so that no undefined id reaches the catalogues.
template <class E>
E ParseEnum(std::string_view part) {
    // The copy supplies the null-terminated text that enum_from_string needs; a view into the
    // longer reward text does not end in a null.
    const std::string name(StringExtensions::Trim(part));
    E value{};
    if (!name.empty() && boost::describe::enum_from_string(name.c_str(), value)) return value;
    std::underlying_type_t<E> number{};
    // The number is read at the enum's own width before the cast, so a value that does not fit is
    // refused and cannot wrap round to a valid member.
    if (TryParseNumber(part, number) && IsDefinedEnumValue(static_cast<E>(number))) return static_cast<E>(number);
    throw std::invalid_argument("Requested value '" + std::string(part) + "' was not found.");
}

} // namespace

void CelebrationReward::ResetToDefaultValues() {
    CelebrationRewardOrigin = RewardManagement::CelebrationRewardOrigin::Notset;
    rewardType = CelebrationRewardType::_notset;
    unlockItemSource = UnlockItemSource::NotSet;
    amount = 0;
    characterId = Characters::CharacterId::slick;
    characterOutfitIndex = 0;
    boardId = Info::Boards::BoardId::normal;
    trophyType = Info::Trophies::Trophy::diamond;
    upgradeType = UpgradeType::_notset;
    Uid = 0;
    awardTierType = AwardTierType::None;
    // The title becomes empty and not absent; ToString writes both the same way.
    awardTitle = std::string();
    rank = 1;
    score = 0;
    weekNumber = 1;
    boardPower = BoardAbility::None;
}

std::string CelebrationReward::ToString() const {
    // The order of this array is the stored format, and each position matches an index in
    // PopulateFromString. The free texts must hold no comma, since nothing escapes it.
    const std::string values[] = {
        EnumMemberText(CelebrationRewardOrigin),
        EnumMemberText(rewardType),
        std::to_string(amount),
        EnumMemberText(characterId),
        std::to_string(characterOutfitIndex),
        EnumMemberText(boardId),
        EnumMemberText(trophyType),
        EnumMemberText(upgradeType),
        std::to_string(Uid),
        EnumMemberText(awardTierType),
        awardTitle.value_or(std::string()),
        std::to_string(rank),
        std::to_string(score),
        std::to_string(weekNumber),
        EnumMemberText(boardPower),
        std::to_string(characterEventCompleted),
        description,
        EnumMemberText(varnokAnalyticsSource),
        std::to_string(varnokAnalyticsSourceId),
        varnokAnalyticsSourceMetaOrNull.value_or(std::string()),
        tessalAnalyticsSourceId.value_or(std::string()),
    };
    // Stops the build when a field is added or removed without moving the theme index.
    static_assert(std::size(values) == kThemesPart);
    std::string text;
    for (const std::string& value : values) {
        text += value;
        text += ',';
    }
    for (size_t i = 0; i < bundledThemes.size(); ++i) {
        if (i > 0) text += ';';
        text += EnumMemberText(bundledThemes[i]);
    }
    return text;
}

void CelebrationReward::PopulateFromString(std::string_view rewardAsString) {
    ResetToDefaultValues();
    const std::vector<std::string_view> parts = StringExtensions::Split(rewardAsString, ',');
    const size_t n = parts.size();
    // A text with fewer than nine parts ends here after the reset, without a log entry.
    if (n < 9) return;
    try {
        CelebrationRewardOrigin = ParseEnum<RewardManagement::CelebrationRewardOrigin>(parts[0]);
        rewardType = ParseEnum<CelebrationRewardType>(parts[1]);
        amount = ParseNumber<int32_t>(parts[2]);
        characterId = ParseEnum<Characters::CharacterId>(parts[3]);
        characterOutfitIndex = ParseNumber<int32_t>(parts[4]);
        boardId = ParseEnum<Info::Boards::BoardId>(parts[5]);
        trophyType = ParseEnum<Info::Trophies::Trophy>(parts[6]);
        upgradeType = ParseEnum<UpgradeType>(parts[7]);
        Uid = ParseNumber<int64_t>(parts[8]);
        // Each group is read only when its last part is present: a text of 12 parts gives the tier
        // and title but leaves rank at 1.
        if (n >= 11) {
            awardTierType = ParseEnum<AwardTierType>(parts[9]);
            awardTitle = std::string(parts[10]);
        }
        if (n >= 14) {
            rank = ParseNumber<int32_t>(parts[11]);
            score = ParseNumber<int32_t>(parts[12]);
            weekNumber = ParseNumber<int32_t>(parts[13]);
        }
        if (n >= 15) boardPower = ParseEnum<BoardAbility>(parts[14]);
        if (n >= 17) {
            characterEventCompleted = ParseNumber<int32_t>(parts[15]);
            description = std::string(parts[16]);
        }
        if (n >= 20) {
            varnokAnalyticsSource = ParseEnum<Info::ObtainableItemSource>(parts[17]);
            varnokAnalyticsSourceId = ParseNumber<int64_t>(parts[18]);
            varnokAnalyticsSourceMetaOrNull = std::string(parts[19]);
        }
        if (n >= 21) tessalAnalyticsSourceId = std::string(parts[20]);
        if (n > kThemesPart) {
            // A new list, filled in place: a theme that fails leaves those before it.
            bundledThemes.clear();
            for (std::string_view piece : StringExtensions::Split(parts[kThemesPart], ';'))
                if (!piece.empty()) bundledThemes.push_back(ParseEnum<HoverboardThemes::ThemeIdentifier>(piece));
        }
    } catch (const std::exception& e) {
        // Earlier fields are already assigned when a later one fails. With a bad amount, for
        // example, this takes back the origin and the reward type.
        ResetToDefaultValues();
        SDebug::LogError(std::string("The string could not be converted to a reward!") + e.what());
    }
}

} // namespace UI::Screens::RewardManagement
