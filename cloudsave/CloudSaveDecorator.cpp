/*
 * Turns the compared progress values into the texts and icon names a popup can show. Names and
 * icons come from one fixed table searched by element, while number texts come from a switch per
 * element, so a new element needs a row in the table and a case in both value formatters. Nothing
 * is kept between calls; localized texts are fetched on each one.
 */
#include "cloudsave/CloudSaveDecorator.h"

#include "foundation/extensions/MiscExtensions.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Cloud::Internal {

namespace {

using E = CloudSaveComparisonElement;
using Tessal::Common::Extensions::StringExtensions;

using Localization::Localized;

// Each compared value's name (a localization key) and icon; the device has no icon.
struct ElementLook {
    E element;
    const char* nameKey;
    // A table row that leaves this out, as the device row does, gets an empty icon name and not a
    // null pointer, so GetIconName can build a string from it.
    const char* icon = "";
};

constexpr ElementLook kLooks[] = {
    {E::Multiplier, "CLOUDSAVE_ADVANCED_MULTIPLIER", "ic_multiplier"},
    {E::Highscore, "CLOUDSAVE_ADVANCED_HIGHSCORE", "ic_highscore"},
    {E::Keys, "CLOUDSAVE_ADVANCED_KEYS", "ic_keys"},
    {E::Upgrades, "CLOUDSAVE_ADVANCED_UPGRADES", "ic_upgrades"},
    {E::Awards, "CLOUDSAVE_ADVANCED_AWARDS", "ic_awards"},
    {E::Characters, "CLOUDSAVE_ADVANCED_CHARACTERS", "ic_character"},
    {E::Boards, "CLOUDSAVE_ADVANCED_BOARDS", "ic_boards"},
    {E::Outfits, "CLOUDSAVE_ADVANCED_OUTFITS", "ic_character_skins"},
    {E::BoardThemes, "CLOUDSAVE_ADVANCED_BOARD_VARIATIONS", "ic_boards_flavour"},
    {E::LastModifiedTime, "CLOUDSAVE_ADVANCED_SAVED_LAST", "ic_saved"},
    {E::DeviceSource, "CLOUDSAVE_ADVANCED_SAVED_DEVICE"},
};

// Null for an element without a row; both callers turn that into an empty string.
const ElementLook* LookOf(E element) {
    const auto found = std::find_if(std::begin(kLooks), std::end(kLooks),
                                    [element](const ElementLook& look) { return look.element == element; });
    return found == std::end(kLooks) ? nullptr : found;
}

} // namespace

std::string CloudSaveDecorator::GetName(CloudSaveComparisonElement element) {
    const ElementLook* look = LookOf(element);
    return look ? Localized(look->nameKey) : std::string();
}

std::string CloudSaveDecorator::GetIconName(CloudSaveComparisonElement element) {
    const ElementLook* look = LookOf(element);
    return look ? std::string(look->icon) : std::string();
}

std::string CloudSaveDecorator::FormatDateTime(DateTime dateTime) {
    if (dateTime.Ticks() == DateTime::MinValue().Ticks()) return "-";
    // The age is measured against the UTC clock, so the argument has to be in UTC too, or the text
    // is off by the zone's offset.
    const std::string ago =
        Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(Tessal::CDateTime::UtcNow() - dateTime);
    return StringExtensions::Format(Localized("CLOUDSAVE_STATS_SAVED_DAYS_AGO"), ago);
}

std::string CloudSaveDecorator::FormatValue(CloudSaveComparisonElement element, float value) {
    // The values are floats, so zero is tested with a margin: keys of 0 give "-" and keys of 1
    // give "1", while an awards share of 0.05 gives "-".
    const bool nothing = std::fabs(value) < 0.1f;
    switch (element) {
    case E::Multiplier:
        return StringExtensions::Format("x{0:N0}", value);
    case E::Highscore:
    case E::Characters:
        return StringExtensions::Format("{0:N0}", value);
    case E::Keys:
    case E::Upgrades:
    case E::Boards:
    case E::Outfits:
    case E::BoardThemes:
        return nothing ? "-" : StringExtensions::Format("{0:N0}", value);
    case E::Awards:
        return nothing ? "-" : StringExtensions::Format("{0:N0} %", value);
    case E::LastModifiedTime:
    case E::DeviceSource:
        break;
    }
    // Time and device are not numbers and end here with an empty text; the time has FormatDateTime
    // instead.
    return {};
}

// Unlike FormatValue, a zero stays a number here: 0 keys read "0" and the name. The highscore is
// given without its name.
std::string CloudSaveDecorator::FormatValueWithTitle(CloudSaveComparisonElement element, float value) {
    switch (element) {
    case E::Highscore:
        return StringExtensions::Format("{0:N0}", value);
    case E::Multiplier:
        return StringExtensions::Format("x{0:N0} {1}", value, GetName(element));
    case E::Awards:
        return StringExtensions::Format("{0:N0} % {1}", value, GetName(element));
    case E::Keys:
    case E::Upgrades:
    case E::Characters:
    case E::Boards:
    case E::Outfits:
    case E::BoardThemes:
        return StringExtensions::Format("{0:N0} {1}", value, GetName(element));
    case E::LastModifiedTime:
    case E::DeviceSource:
        break;
    }
    return {};
}

} // namespace Cloud::Internal
