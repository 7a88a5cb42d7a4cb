#include "cloudsave/CloudSaveDecorator.h"

#include "foundation/extensions/MiscExtensions.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"

#include <cmath>

namespace Cloud::Internal {

namespace {

using E = CloudSaveComparisonElement;
using Tessal::Common::Extensions::StringExtensions;

using Localization::Localized;

} // namespace

std::string CloudSaveDecorator::GetName(CloudSaveComparisonElement element) {
    switch (element) {
    case E::Multiplier:
        return Localized("CLOUDSAVE_ADVANCED_MULTIPLIER");
    case E::Highscore:
        return Localized("CLOUDSAVE_ADVANCED_HIGHSCORE");
    case E::Keys:
        return Localized("CLOUDSAVE_ADVANCED_KEYS");
    case E::Upgrades:
        return Localized("CLOUDSAVE_ADVANCED_UPGRADES");
    case E::Awards:
        return Localized("CLOUDSAVE_ADVANCED_AWARDS");
    case E::Characters:
        return Localized("CLOUDSAVE_ADVANCED_CHARACTERS");
    case E::Boards:
        return Localized("CLOUDSAVE_ADVANCED_BOARDS");
    case E::Outfits:
        return Localized("CLOUDSAVE_ADVANCED_OUTFITS");
    case E::BoardThemes:
        return Localized("CLOUDSAVE_ADVANCED_BOARD_VARIATIONS");
    case E::LastModifiedTime:
        return Localized("CLOUDSAVE_ADVANCED_SAVED_LAST");
    case E::DeviceSource:
        return Localized("CLOUDSAVE_ADVANCED_SAVED_DEVICE");
    }
    return {};
}

std::string CloudSaveDecorator::GetIconName(CloudSaveComparisonElement element) {
    switch (element) {
    case E::Multiplier:
        return "ic_multiplier";
    case E::Highscore:
        return "ic_highscore";
    case E::Keys:
        return "ic_keys";
    case E::Upgrades:
        return "ic_upgrades";
    case E::Awards:
        return "ic_awards";
    case E::Characters:
        return "ic_character";
    case E::Boards:
        return "ic_boards";
    case E::Outfits:
        return "ic_character_skins";
    case E::BoardThemes:
        return "ic_boards_flavour";
    case E::LastModifiedTime:
        return "ic_saved";
    case E::DeviceSource:
        break;
    }
    return {};
}

std::string CloudSaveDecorator::FormatDateTime(DateTime dateTime) {
    if (dateTime.Ticks() == DateTime::MinValue().Ticks()) return "-";
    const std::string ago =
        Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(Tessal::CDateTime::UtcNow() - dateTime);
    return StringExtensions::Format(Localized("CLOUDSAVE_STATS_SAVED_DAYS_AGO"), ago);
}

std::string CloudSaveDecorator::FormatValue(CloudSaveComparisonElement element, float value) {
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
    return {};
}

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
