/*
 * Builds the catalogue of purchasable hoverboard themes and answers lookups in it by board,
 * ability, identifier or display position. The catalogue is put together once, on first use, and
 * is constant from then on, so the lookups can hand out pointers into it. Nearly all queries go
 * through TryGetCustomThemesForBoard, which returns null for a board without themes, and each
 * caller turns that null into its own fallback value. Two kinds of index are in use, the position
 * in a board's list and the theme's uiOrder, and they must not be mixed up.
 */
#include "progression/records/HoverboardThemes.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>

#include <initializer_list>
#include <set>
#include <string_view>
#include <unordered_map>

#include "foundation/logging/SDebug.h"
#include "progression/records/hooks/CatalogueText.h"

namespace {

using BoardId = Info::Boards::BoardId;
using HoverboardTheme = HoverboardThemes::HoverboardTheme;
using ThemeIdentifier = HoverboardThemes::ThemeIdentifier;
using UIOrder = HoverboardThemes::UIOrder;

// The table below fills this by position, so the order of the fields matters: the first four
// numbers of an entry are the fill and the next four the icon.
struct ButtonColors {
    engine::Color32 fill;
    engine::Color32 icon;
};

// The theme buttons' colour pairs, by the name the colour table gives them
// (HOVERBOARD_THEME_<name>_FILL and _ICON) and with its values: the catalogue
// sits below the interface and cannot read the table. Several themes share a pair.
const ButtonColors& ColorsNamed(std::string_view name) {
    // The keys are views of string literals, which live as long as the program, so the map needs
    // no copies of the names. The map is built once and never changed, which keeps the returned
    // references valid.
    static const std::unordered_map<std::string_view, ButtonColors> colors{
        {"HERO_TELEPORT", {{0, 93, 114, 255}, {38, 237, 255, 255}}},
        {"HERO_SUPER_JUMP", {{209, 91, 0, 255}, {211, 249, 59, 255}}},
        {"STARBOARD_TRAIL", {{81, 103, 9, 255}, {255, 248, 46, 255}}},
        {"STARBOARD_DOUBLE_JUMP", {{133, 24, 151, 255}, {255, 233, 52, 255}}},
        {"GREAT_WHITE_SPEEDUP", {{177, 27, 27, 255}, {255, 239, 57, 255}}},
        {"GREAT_WHITE_GLIDER", {{25, 123, 73, 255}, {0, 255, 138, 255}}},
        {"SURF_BOARD_LOWRIDER", {{50, 102, 179, 255}, {191, 255, 81, 255}}},
        {"SURF_BOARD_GLIDER", {{25, 123, 73, 255}, {0, 255, 138, 255}}},
        {"MONSTER_SPEEDUP", {{177, 27, 27, 255}, {255, 239, 57, 255}}},
        {"MONSTER_JUMPER", {{209, 91, 0, 255}, {211, 249, 59, 255}}},
        {"FREESTYLER_DOUBLE_JUMP", {{133, 24, 151, 255}, {255, 233, 52, 255}}},
        {"FREESTYLER_SUPER_JUMP", {{209, 91, 0, 255}, {211, 249, 59, 255}}},
        {"MIAMI_PINK_TRAIL", {{232, 74, 149, 255}, {255, 185, 217, 255}}},
        {"MIAMI_SMOOTHDRIFT", {{25, 123, 73, 255}, {0, 255, 138, 255}}},
        {"SKULLFIRE_DOUBLE_JUMP", {{133, 24, 151, 255}, {255, 233, 52, 255}}},
        {"SKULLFIRE_SPEEDUP", {{177, 27, 27, 255}, {255, 239, 57, 255}}},
        {"ROME_ZAPSIDEWAYS", {{0, 93, 114, 255}, {38, 237, 255, 255}}},
        {"ROME_SPEEDUP", {{177, 27, 27, 255}, {255, 239, 57, 255}}},
        {"LUMBERJACK_DOUBLE_JUMP", {{133, 24, 151, 255}, {255, 233, 52, 255}}},
        {"LUMBERJACK_LOWRIDER", {{50, 102, 179, 255}, {191, 255, 81, 255}}},
        {"LONDONBOARD01_TRAIL", {{31, 57, 144, 255}, {163, 220, 246, 255}}},
        {"LONDONBOARD01_SUPER_JUMP", {{209, 91, 0, 255}, {211, 249, 59, 255}}},
        {"CHICK_TRAIL", {{251, 226, 13, 255}, {201, 77, 0, 255}}},
        {"CHICK_SPEEDUP", {{177, 27, 27, 255}, {255, 239, 57, 255}}},
        {"VENICEBOARD02_GLIDER", {{25, 123, 73, 255}, {0, 255, 138, 255}}},
        {"SANFRANCISCOBOARD01_TRAIL", {{237, 97, 163, 255}, {248, 182, 212, 255}}},
        {"ARABIABOARD01_TRAIL", {{156, 131, 97, 255}, {212, 197, 174, 255}}},
        {"BANGKOKBOARD01_TRAIL", {{237, 97, 163, 255}, {248, 182, 212, 255}}},
        {"CAIROBOARD02_GLIDER", {{25, 123, 73, 255}, {0, 255, 138, 255}}},
        {"CAIROBOARD02_SPEEDUP", {{177, 27, 27, 255}, {255, 239, 57, 255}}},
        {"MUMBAIBOARD02_SPEEDUP", {{177, 27, 27, 255}, {255, 239, 57, 255}}},
        {"MUMBAIBOARD02_ZAPSIDEWAYS", {{93, 0, 180, 255}, {254, 147, 255, 255}}},
        {"STARTER_PACK_BOARD_01_MUSIC_TRAIL", {{14, 167, 50, 255}, {168, 255, 0, 255}}},
        {"HONGKONG_GLIDE", {{25, 123, 73, 255}, {0, 255, 138, 255}}},
        {"MARRAKESHBOARD02_GLIDER", {{25, 123, 73, 255}, {0, 255, 138, 255}}},
        {"MARRAKESHBOARD02_SUPER_JUMP", {{209, 91, 0, 255}, {211, 249, 59, 255}}},
        {"RIOBOARD03_SPARK_TRAIL", {{255, 127, 0, 255}, {255, 255, 0, 255}}},
        {"RIOBOARD03_SUPER_SPEED_UP", {{177, 27, 27, 255}, {255, 239, 57, 255}}},
        {"BARCELONABOARD03_TRAIL", {{107, 71, 179, 255}, {255, 179, 25, 255}}},
        {"BARCELONABOARD03_SUPER_JUMP", {{209, 91, 0, 255}, {211, 249, 59, 255}}},
        {"CHICAGOBOARD02_SPEEDUP", {{177, 27, 27, 255}, {255, 239, 57, 255}}},
        {"CHICAGOBOARD02_JUMPER", {{209, 91, 0, 255}, {211, 249, 59, 255}}},
        {"BEIJINGBOARD02_SPEEDUP", {{177, 27, 27, 255}, {255, 239, 57, 255}}},
        {"BEIJINGBOARD02_GLIDER", {{25, 123, 73, 255}, {0, 255, 138, 255}}},
    };
    // A name that is not in the table makes at() throw std::out_of_range. As the names are looked
    // up while the catalogue is being built, a mistyped colour name shows up on the first use of
    // any theme, not only when its own board is asked for.
    return colors.at(name);
}

// Fills in one catalogue entry. The title is a text key, not display text; GetBoardPowerName
// resolves it when asked. The price is given for each theme and not derived from its ability:
// HighSpeed costs 50 on monster but 100 on julyBoard.
HoverboardTheme Theme(ThemeIdentifier identifier, UIOrder uiOrder, BoardAbility power, int32_t price, const char* title,
                      const char* iconName, std::string_view colors) {
    HoverboardTheme theme;
    theme.price = price;
    // Every theme is sold for keys, including one with a price of 0.
    theme.unlockType = PurchaseData::UnlockType::Keys;
    theme.buttonBgColor = ColorsNamed(colors).fill;
    theme.buttonIconColor = ColorsNamed(colors).icon;
    theme.title = title;
    theme.uiOrder = uiOrder;
    theme.power = power;
    theme.identifier = identifier;
    theme.iconName = iconName;
    return theme;
}

using ThemeMap = OrderedMap<BoardId, std::vector<HoverboardTheme>>;

// The order of the list is kept and matters: GetThemeIndexForPower returns a position in it, and
// GetThemeAbility returns the first match.
void AddBoard(ThemeMap& themes, BoardId board, std::initializer_list<HoverboardTheme> list) {
    // Assigning through operator[] replaces what was there, so adding the same board a second time
    // would drop its first list instead of extending it.
    themes[board] = std::vector<HoverboardTheme>(list);
}

// starboard's second theme really is heroboardTheme02 (its saved data is keyed so);
// starboardTheme02 is used by no theme.
ThemeMap BuildThemes() {
    ThemeMap themes;
    // heroboardTheme02 appears here and again under starboard with another ability and price, so a
    // theme identifier is unique only within its board. Lookups by identifier therefore need the
    // board as well.
    AddBoard(themes, BoardId::theoriginal,
             {
                 Theme(ThemeIdentifier::heroboardTheme01, UIOrder::First, BoardAbility::Teleport, 40,
                       "HOVERBOARD_ABILITY_ZAP_SIDEWAYS_DESCRIPTION", "icon_upgrade_zap_sideways", "HERO_TELEPORT"),
                 Theme(ThemeIdentifier::heroboardTheme02, UIOrder::Second, BoardAbility::Jumper, 55,
                       "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", "icon_upgrade_super_jump", "HERO_SUPER_JUMP"),
             });
    // The star trail is the only theme priced at 0; the Vanity themes of the other boards cost 30
    // or 80.
    AddBoard(
        themes, BoardId::starboard,
        {
            Theme(ThemeIdentifier::starboardTheme01, UIOrder::First, BoardAbility::Vanity, 0,
                  "HOVERBOARD_ABILITY_STAR_TRAIL_DESCRIPTION", "icon_upgrade_star_trail", "STARBOARD_TRAIL"),
            Theme(ThemeIdentifier::heroboardTheme02, UIOrder::Second, BoardAbility::DoubleJump, 45,
                  "HOVERBOARD_ABILITY_DOUBLE_JUMP_DESCRIPTION", "icon_upgrade_double_jump", "STARBOARD_DOUBLE_JUMP"),
        });
    AddBoard(
        themes, BoardId::greatWhiteWakeboard,
        {
            Theme(ThemeIdentifier::greatWhiteTheme01, UIOrder::First, BoardAbility::HighSpeed, 50,
                  "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "GREAT_WHITE_SPEEDUP"),
            Theme(ThemeIdentifier::greatWhiteTheme02, UIOrder::Second, BoardAbility::Glider, 60,
                  "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", "icon_upgrade_smooth_drift", "GREAT_WHITE_GLIDER"),
        });
    AddBoard(themes, BoardId::surfboard,
             {
                 Theme(ThemeIdentifier::surfboardTheme01, UIOrder::First, BoardAbility::Lowrider, 55,
                       "HOVERBOARD_ABILITY_STAY_LOW_DESCRIPTION", "icon_upgrade_stay_low", "SURF_BOARD_LOWRIDER"),
                 Theme(ThemeIdentifier::surfboardTheme02, UIOrder::Second, BoardAbility::Glider, 60,
                       "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", "icon_upgrade_smooth_drift", "SURF_BOARD_GLIDER"),
             });
    AddBoard(themes, BoardId::monster,
             {
                 Theme(ThemeIdentifier::monsterTheme1, UIOrder::First, BoardAbility::HighSpeed, 50,
                       "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "MONSTER_SPEEDUP"),
                 Theme(ThemeIdentifier::monsterTheme2, UIOrder::Second, BoardAbility::Jumper, 55,
                       "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", "icon_upgrade_super_jump", "MONSTER_JUMPER"),
             });
    AddBoard(
        themes, BoardId::snowboard,
        {
            Theme(ThemeIdentifier::snowboardTheme1, UIOrder::First, BoardAbility::DoubleJump, 45,
                  "HOVERBOARD_ABILITY_DOUBLE_JUMP_DESCRIPTION", "icon_upgrade_double_jump", "FREESTYLER_DOUBLE_JUMP"),
            Theme(ThemeIdentifier::snowboardTheme2, UIOrder::Second, BoardAbility::Jumper, 55,
                  "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", "icon_upgrade_super_jump", "FREESTYLER_SUPER_JUMP"),
        });
    AddBoard(themes, BoardId::miami,
             {
                 Theme(ThemeIdentifier::miamiTheme1, UIOrder::First, BoardAbility::Vanity, 30,
                       "HOVERBOARD_ABILITY_PINK_TRAIL_DESCRIPTION", "icon_upgrade_pink_trail", "MIAMI_PINK_TRAIL"),
                 Theme(ThemeIdentifier::miamiTheme2, UIOrder::Second, BoardAbility::Glider, 60,
                       "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", "icon_upgrade_smooth_drift", "MIAMI_SMOOTHDRIFT"),
             });
    AddBoard(
        themes, BoardId::skullfire,
        {
            Theme(ThemeIdentifier::skullfireTheme1, UIOrder::First, BoardAbility::DoubleJump, 45,
                  "HOVERBOARD_ABILITY_DOUBLE_JUMP_DESCRIPTION", "icon_upgrade_double_jump", "SKULLFIRE_DOUBLE_JUMP"),
            Theme(ThemeIdentifier::skullfireTheme02, UIOrder::Second, BoardAbility::HighSpeed, 50,
                  "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "SKULLFIRE_SPEEDUP"),
        });
    AddBoard(themes, BoardId::rome,
             {
                 Theme(ThemeIdentifier::romeTheme01, UIOrder::First, BoardAbility::Teleport, 40,
                       "HOVERBOARD_ABILITY_ZAP_SIDEWAYS_DESCRIPTION", "icon_upgrade_zap_sideways", "ROME_ZAPSIDEWAYS"),
                 Theme(ThemeIdentifier::romeTheme02, UIOrder::Second, BoardAbility::HighSpeed, 50,
                       "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "ROME_SPEEDUP"),
             });
    AddBoard(
        themes, BoardId::treehugger,
        {
            Theme(ThemeIdentifier::lumberjackTheme01, UIOrder::First, BoardAbility::DoubleJump, 45,
                  "HOVERBOARD_ABILITY_DOUBLE_JUMP_DESCRIPTION", "icon_upgrade_double_jump", "LUMBERJACK_DOUBLE_JUMP"),
            Theme(ThemeIdentifier::lumberjackTheme02, UIOrder::Second, BoardAbility::Lowrider, 55,
                  "HOVERBOARD_ABILITY_STAY_LOW_DESCRIPTION", "icon_upgrade_stay_low", "LUMBERJACK_LOWRIDER"),
        });
    AddBoard(
        themes, BoardId::londonBoard01,
        {
            Theme(ThemeIdentifier::londonBoard01Theme01, UIOrder::First, BoardAbility::Vanity, 30,
                  "HOVERBOARD_ABILITY_SNOW_TRAIL_DESCRIPTION", "icon_upgrade_snow_trail", "LONDONBOARD01_TRAIL"),
            Theme(ThemeIdentifier::londonBoard01Theme02, UIOrder::Second, BoardAbility::Jumper, 55,
                  "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", "icon_upgrade_super_jump", "LONDONBOARD01_SUPER_JUMP"),
        });
    AddBoard(themes, BoardId::chick,
             {
                 Theme(ThemeIdentifier::chicky01Theme01, UIOrder::First, BoardAbility::Vanity, 30,
                       "HOVERBOARD_ABILITY_EGG_TRAIL_DESCRIPTION", "icon_feather", "CHICK_TRAIL"),
                 Theme(ThemeIdentifier::chicky01Theme02, UIOrder::Second, BoardAbility::HighSpeed, 50,
                       "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "CHICK_SPEEDUP"),
             });
    // A board may have a single theme. It then takes UIOrder::First, and ValidateUIOrder accepts
    // that Second is left unused.
    AddBoard(
        themes, BoardId::veniceBoard02,
        {
            Theme(ThemeIdentifier::veniceBoard02Theme01, UIOrder::First, BoardAbility::Glider, 60,
                  "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", "icon_upgrade_smooth_drift", "VENICEBOARD02_GLIDER"),
        });
    // Borrows the colour pair named after the rome board, so changing that pair recolours the
    // buttons of both boards.
    AddBoard(themes, BoardId::transylvaniaBoard01,
             {
                 Theme(ThemeIdentifier::transylvaniaBoard01Theme01, UIOrder::First, BoardAbility::Teleport, 40,
                       "HOVERBOARD_ABILITY_ZAP_SIDEWAYS_DESCRIPTION", "icon_upgrade_zap_sideways", "ROME_ZAPSIDEWAYS"),
             });
    AddBoard(
        themes, BoardId::sanfranciscoBoard01,
        {
            Theme(ThemeIdentifier::sanfranciscoBoard01Theme01, UIOrder::First, BoardAbility::Vanity, 30,
                  "HOVERBOARD_ABILITY_FLOWER_TRAIL_DESCRIPTION", "icon_upgrade_flower", "SANFRANCISCOBOARD01_TRAIL"),
        });
    AddBoard(themes, BoardId::arabiaBoard01,
             {
                 Theme(ThemeIdentifier::arabiaBoard01Theme01, UIOrder::First, BoardAbility::Vanity, 30,
                       "HOVERBOARD_ABILITY_SMOKE_TRAIL_DESCRIPTION", "icon_smoke", "ARABIABOARD01_TRAIL"),
             });
    // The icon is the one miami uses for its pink trail, while the title key is this board's own.
    AddBoard(
        themes, BoardId::bangkokBoard01,
        {
            Theme(ThemeIdentifier::bangkokBoard01Theme01, UIOrder::First, BoardAbility::Vanity, 30,
                  "HOVERBOARD_ABILITY_BUBBLE_TRAIL_DESCRIPTION", "icon_upgrade_pink_trail", "BANGKOKBOARD01_TRAIL"),
        });
    // The numbers in the identifiers do not give the order here: cairoBoard02Theme02 comes first
    // and cairoBoard02Theme01 second. Code that needs the position has to read uiOrder or the list
    // and not infer it from the identifier's name.
    AddBoard(
        themes, BoardId::cairoBoard02,
        {
            Theme(ThemeIdentifier::cairoBoard02Theme02, UIOrder::First, BoardAbility::Glider, 60,
                  "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", "icon_upgrade_smooth_drift", "CAIROBOARD02_GLIDER"),
            Theme(ThemeIdentifier::cairoBoard02Theme01, UIOrder::Second, BoardAbility::HighSpeed, 50,
                  "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "CAIROBOARD02_SPEEDUP"),
        });
    // This is the one board that uses BoardAbility::Speed; the other speed themes use HighSpeed.
    // Lookups compare abilities exactly, so GetThemeAbility finds nothing for mumbaiBoard02 with
    // HighSpeed, although both abilities have the same analytics name. The second theme is a
    // Teleport with its own title and icon, so analytics still reports it as "Zap sideways".
    AddBoard(themes, BoardId::mumbaiBoard02,
             {
                 Theme(ThemeIdentifier::mumbaiBoard02Theme01, UIOrder::First, BoardAbility::Speed, 50,
                       "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "MUMBAIBOARD02_SPEEDUP"),
                 Theme(ThemeIdentifier::mumbaiBoard02Theme02, UIOrder::Second, BoardAbility::Teleport, 40,
                       "HOVERBOARD_ABILITY_COLOR_SPLASH_DESCRIPTION", "icon_upgrade_color_splash",
                       "MUMBAIBOARD02_ZAPSIDEWAYS"),
             });
    // The second theme shares its colour pair with the super jump of theoriginal.
    AddBoard(themes, BoardId::starterPackBoard01,
             {
                 Theme(ThemeIdentifier::starterPackBoard01Theme01, UIOrder::First, BoardAbility::Vanity, 30,
                       "HOVERBOARD_ABILITY_MUSIC_TRAIL_DESCRIPTION", "icon_upgrade_sound_trail",
                       "STARTER_PACK_BOARD_01_MUSIC_TRAIL"),
                 Theme(ThemeIdentifier::starterPackBoard01Theme02, UIOrder::Second, BoardAbility::Jumper, 55,
                       "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", "icon_upgrade_super_jump", "HERO_SUPER_JUMP"),
             });
    AddBoard(themes, BoardId::hongKongBoard01,
             {
                 Theme(ThemeIdentifier::hongKongBoard01Theme01, UIOrder::First, BoardAbility::Glider, 60,
                       "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", "icon_upgrade_smooth_drift", "HONGKONG_GLIDE"),
             });
    AddBoard(themes, BoardId::marrakeshBoard02,
             {
                 Theme(ThemeIdentifier::marrakeshBoard02Theme01, UIOrder::First, BoardAbility::Glider, 60,
                       "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", "icon_upgrade_smooth_drift",
                       "MARRAKESHBOARD02_GLIDER"),
                 Theme(ThemeIdentifier::marrakeshBoard02Theme02, UIOrder::Second, BoardAbility::Jumper, 55,
                       "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", "icon_upgrade_super_jump",
                       "MARRAKESHBOARD02_SUPER_JUMP"),
             });
    AddBoard(
        themes, BoardId::rioBoard03,
        {
            Theme(ThemeIdentifier::rioBoard03Theme01, UIOrder::First, BoardAbility::Vanity, 30,
                  "HOVERBOARD_ABILITY_SPARK_TRAIL_DESCRIPTION", "icon_upgrade_spark_trail", "RIOBOARD03_SPARK_TRAIL"),
            Theme(ThemeIdentifier::rioBoard03Theme02, UIOrder::Second, BoardAbility::HighSpeed, 50,
                  "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "RIOBOARD03_SUPER_SPEED_UP"),
        });
    // Both themes reuse the texts, icons and colour pairs of rioBoard03 and differ from them in
    // identifier and price: 80 and 100 here against 30 and 50 there.
    AddBoard(
        themes, BoardId::julyBoard,
        {
            Theme(ThemeIdentifier::julyBoardTheme01, UIOrder::First, BoardAbility::Vanity, 80,
                  "HOVERBOARD_ABILITY_SPARK_TRAIL_DESCRIPTION", "icon_upgrade_spark_trail", "RIOBOARD03_SPARK_TRAIL"),
            Theme(ThemeIdentifier::julyBoardTheme02, UIOrder::Second, BoardAbility::HighSpeed, 100,
                  "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "RIOBOARD03_SUPER_SPEED_UP"),
        });
    // The colour names say BARCELONABOARD03 while the board is barcelonaBoard02. They are plain
    // lookup keys and must match the colour table, not the board's id.
    AddBoard(themes, BoardId::barcelonaBoard02,
             {
                 Theme(ThemeIdentifier::barcelonaBoard02Theme01, UIOrder::First, BoardAbility::Vanity, 80,
                       "HOVERBOARD_ABILITY_HORSE_TRAIL_DESCRIPTION", "icon_upgrade_horseshoe_trail",
                       "BARCELONABOARD03_TRAIL"),
                 Theme(ThemeIdentifier::barcelonaBoard02Theme02, UIOrder::Second, BoardAbility::Jumper, 100,
                       "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", "icon_upgrade_super_jump",
                       "BARCELONABOARD03_SUPER_JUMP"),
             });
    AddBoard(themes, BoardId::chicagoBoard02,
             {
                 Theme(ThemeIdentifier::chicagoBoard02Theme01, UIOrder::First, BoardAbility::HighSpeed, 50,
                       "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "CHICAGOBOARD02_SPEEDUP"),
                 Theme(ThemeIdentifier::chicagoBoard02Theme02, UIOrder::Second, BoardAbility::Jumper, 55,
                       "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", "icon_upgrade_super_jump", "CHICAGOBOARD02_JUMPER"),
             });
    AddBoard(
        themes, BoardId::beijingBoard02,
        {
            Theme(ThemeIdentifier::beijingBoard02Theme01, UIOrder::First, BoardAbility::HighSpeed, 50,
                  "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", "icon_upgrade_speed_up", "BEIJINGBOARD02_SPEEDUP"),
            Theme(ThemeIdentifier::beijingBoard02Theme02, UIOrder::Second, BoardAbility::Glider, 60,
                  "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", "icon_upgrade_smooth_drift", "BEIJINGBOARD02_GLIDER"),
        });
    return themes;
}

template <class E>
std::string MemberName(E value) {
    return boost::describe::enum_to_string(value, static_cast<const char*>(nullptr));
}

} // namespace

// Gives fixed English names that do not depend on the player's language, unlike GetBoardPowerName,
// which goes through the catalogue texts. Changing one of these strings changes the value that is
// reported.
std::string HoverboardThemes::HoverboardTheme::GetAnalyticsReadablePowerName() const {
    switch (power) {
    case BoardAbility::Jumper:
        return "Super jump";
    case BoardAbility::Lowrider:
        return "Stay low";
    // Both speed abilities are reported under one name, so the result cannot tell them apart.
    case BoardAbility::HighSpeed:
    case BoardAbility::Speed:
        return "Speed up";
    case BoardAbility::Glider:
        return "Smooth Drift";
    case BoardAbility::Teleport:
        return "Zap sideways";
    // All trail themes are reported alike, whether the trail is stars, snow or bubbles; telling
    // them apart takes the theme's identifier or title.
    case BoardAbility::Vanity:
        return "Trail";
    // DoubleJump has no case of its own and ends up here, so it is reported by its enumerator
    // name, "DoubleJump". An ability added to the enumeration later is handled in the same way
    // until it gets a case.
    default:
        return MemberName(power);
    }
}

const OrderedMap<BoardId, std::vector<HoverboardTheme>>& HoverboardThemes::hoverboardCustomThemes() {
    // Initialisation of a local static runs once, even when several threads make the first call
    // together. The map is const and lives until the program ends, so pointers to its lists and
    // themes stay valid after the lookup that returned them.
    static const ThemeMap themes = BuildThemes();
    return themes;
}

// Returns null, without logging, for a board that has no entry. The pointer refers to the
// catalogue's own list and must not be deleted by the caller.
const std::vector<HoverboardTheme>* HoverboardThemes::TryGetCustomThemesForBoard(BoardId boardId) {
    const ThemeMap& themes = hoverboardCustomThemes();
    auto found = themes.find(boardId);
    return found == themes.end() ? nullptr : &found->second;
}

// Returns the first theme of the board with exactly this ability, or null both when the board has
// no themes and when none of them matches. A caller that must tell the two cases apart has to
// check the board first, as GetBoardPowerName does. For cairoBoard02 and Glider the result is the
// cairoBoard02Theme02 entry.
const HoverboardTheme* HoverboardThemes::GetThemeAbility(BoardId board, BoardAbility ability) {
    if (const auto* themes = TryGetCustomThemesForBoard(board))
        for (const HoverboardTheme& theme : *themes)
            if (theme.power == ability) return &theme;
    return nullptr;
}

// Finds the theme's title key and returns the text for it. Both failures are logged and give an
// empty string, so callers must be ready for an empty name.
std::string HoverboardThemes::GetBoardPowerName(BoardId board, BoardAbility power) {
    // Checked separately because GetThemeAbility returns null for a missing board too; without
    // this step both failures would produce the same log line.
    if (!TryGetCustomThemesForBoard(board)) {
        SDebug::LogError("No board themes exist for board type: " + MemberName(board) + ". Returning empty string.");
        return {};
    }
    const HoverboardTheme* theme = GetThemeAbility(board, power);
    if (!theme) {
        SDebug::LogError("No board theme of type " + MemberName(board) + " not found. Returning empty string.");
        return {};
    }
    return CatalogueText::Get(theme->title);
}

// Returns the theme's uiOrder plus one, which leaves 0 free to mean that the board or the theme
// was not found. Nothing is logged in that case. Subtract one before passing a non-zero result to
// GetThemeIdentifier, which compares with the plain uiOrder.
int32_t HoverboardThemes::GetIndexForTheme(BoardId boardId, ThemeIdentifier themeIdentifier) {
    if (const auto* themes = TryGetCustomThemesForBoard(boardId))
        for (const HoverboardTheme& theme : *themes)
            if (theme.identifier == themeIdentifier) return static_cast<int32_t>(theme.uiOrder) + 1;
    return 0;
}

// Returns the zero-based position in the board's list, not the uiOrder. For cairoBoard02, Glider
// gives 0 and HighSpeed gives 1. When several themes share an ability, the first one counts.
int32_t HoverboardThemes::GetThemeIndexForPower(BoardId boardId, BoardAbility power) {
    if (const auto* themes = TryGetCustomThemesForBoard(boardId))
        for (size_t i = 0; i < themes->size(); ++i)
            if ((*themes)[i].power == power) return static_cast<int32_t>(i);
    // Reached both when the board has no themes and when none has this ability. The result is then
    // -1, which must be checked before it is used as a subscript.
    SDebug::LogError("Unable to find valid theme index for the board " + MemberName(boardId) + " with power " +
                     MemberName(power));
    return -1;
}

// Goes from a display position back to the theme's identifier by comparing uiOrder values, so the
// result does not depend on the order of the list. An index that no theme of the board has gives
// none, as does a board without themes.
HoverboardThemes::ThemeIdentifier HoverboardThemes::GetThemeIdentifier(BoardId bId, int32_t tIndex) {
    // Negative values, such as the -1 that GetThemeIndexForPower returns on failure, are turned
    // away before the catalogue is touched.
    if (tIndex < 0) return ThemeIdentifier::none;
    if (const auto* themes = TryGetCustomThemesForBoard(bId))
        for (const HoverboardTheme& theme : *themes)
            if (static_cast<int32_t>(theme.uiOrder) == tIndex) return theme.identifier;
    return ThemeIdentifier::none;
}

// Checks every board in the catalogue, building it first if nothing has used it yet. Problems are
// only logged; no theme is changed or removed, and the caller gets no result.
void HoverboardThemes::VerifyData() {
    for (const auto& [board, themes] : hoverboardCustomThemes())
        ValidateUIOrder(board, themes);
}

// Reports display positions used twice on one board. A repeat would make GetThemeIdentifier return
// only the first of the two themes and leave the other out of reach by position.
void HoverboardThemes::ValidateUIOrder(BoardId board, const std::vector<HoverboardTheme>& themes) {
    // Starts with every member of UIOrder, taken from the enumeration's description, so a newly
    // described member is covered without a change here.
    std::set<UIOrder> unused;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<UIOrder>>(
        [&](auto member) { unused.insert(member.value); });
    for (const HoverboardTheme& theme : themes)
        if (unused.erase(theme.uiOrder) == 0)
            SDebug::LogError("UIOrder is repeated in themes for board: " + MemberName(board) +
                             ". Please make sure no UIOrder enum member is repeated within the same theme set for a "
                             "specific board.");
}
