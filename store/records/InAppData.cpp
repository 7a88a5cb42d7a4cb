/*
 * Builds and serves the catalogue of in-app products, a map from product id to InAppItemModel.
 * Fixed products come from the constant tables here; limited characters and boards are added from
 * their records, under ids that depend on the store's platform. The first call that needs the map
 * builds it through Products() and pins the platform, so UseIapPlatform has to come before that.
 * The tier lists and settings ids live apart in T() and can be read without building the
 * catalogue. The conversion methods go between product ids and characters or boards by the same
 * naming rule that Build uses.
 */
#include "store/records/InAppData.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <cctype>

#include "engine/loop/Application.h"
#include "foundation/logging/SDebug.h"

namespace {

using ItemType = InAppItemModel::ItemType;
using OfferType = InAppItemModel::OfferType;
using BundleItem = InAppItemModel::BundleItem;
using Board = Info::Boards::BoardId;
using Theme = HoverboardThemes::ThemeIdentifier;
using CharacterId = Characters::CharacterId;
using Platform = InAppData::IapPlatform;

// Each byte goes through unsigned char because std::tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal takes no end for the second
    // text and would read past it if it were shorter.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// An enumerator's name as Boost.Describe knows it, or its number as text if the value has no
// described name. DynamicId builds product ids from this name, so renaming a character or board
// enumerator changes the id it is sold under.
template <class E>
std::string NameOf(E value) {
    const char* name = boost::describe::enum_to_string(value, static_cast<const char*>(nullptr));
    return name ? std::string(name) : std::to_string(static_cast<int64_t>(value));
}

// The member whose name equals the text in any case.
template <class E>
std::optional<E> ParseIgnoringCase(std::string_view text) {
    std::optional<E> found;
    // mp_for_each can't be left early, so the test on found is what makes the first match win.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (!found && EqualsIgnoringCase(member.name, text)) found = member.value;
    });
    return found;
}

std::string RemoveAll(std::string text, std::string_view part) {
    // Without this an empty part would be found at the same position forever, and erasing nothing
    // would never end the loop.
    if (part.empty()) return text;
    // Removes the part wherever it occurs, not just at the front. The search goes on from the cut
    // and does not look back, so taking "ab" out of "aabb" leaves "ab".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// The catalogue's tables, built once.
struct Tables {
    std::vector<std::string> prefixes;
    // This list and the two after it run in parallel: the same index means the same row of
    // kCurrencyTiers.
    std::vector<std::string> currencyTiers;
    std::vector<std::string> currencyDiscountTiers;
    std::vector<std::string> currencySpecialDiscountTiers;
    std::vector<std::string> adRemovalTiers;
    std::vector<std::string> limitedBundleTiers;
    std::vector<std::string> bundleTiers;
    std::vector<std::string> boardBundleTiers;
    std::vector<std::string> specialBundles;
    // Keyed by the normal product id. The discount ids get no entries of their own, here or in the
    // table below.
    OrderedMap<std::string, std::string> onlineSettingsIds;
    OrderedMap<std::string, std::string> ignoredOnlineSettingsIds;
};

// One row describes a currency tier under its three product ids. The normal, discount and special
// discount products share the type and payout, so an amount changed here changes for all three.
struct CurrencyTier {
    std::string_view normal, discount, specialDiscount;
    ItemType type;
    int32_t payout;
    std::string_view settingsId, ignoreId;
};

// The order of the rows is the order of GetCurrencyTiers and its two discount lists, with the coin
// tiers first and the key tiers after them.
constexpr CurrencyTier kCurrencyTiers[] = {
    {InAppData::IN_APP_TIER1, InAppData::IN_APP_TIER1_DISCOUNT, InAppData::IN_APP_TIER1_SPECIAL_DISCOUNT,
     ItemType::Coins, 7500, "in_app_tier_1", "ignore_in_app_tier_1"},
    {InAppData::IN_APP_TIER2, InAppData::IN_APP_TIER2_DISCOUNT, InAppData::IN_APP_TIER2_SPECIAL_DISCOUNT,
     ItemType::Coins, 45000, "in_app_tier_2", "ignore_in_app_tier_2"},
    {InAppData::IN_APP_TIER2_5, InAppData::IN_APP_TIER2_5_DISCOUNT, InAppData::IN_APP_TIER2_5_SPECIAL_DISCOUNT,
     ItemType::Coins, 90000, "in_app_tier_2_5", "ignore_in_app_tier_2_5"},
    {InAppData::IN_APP_TIER3, InAppData::IN_APP_TIER3_DISCOUNT, InAppData::IN_APP_TIER3_SPECIAL_DISCOUNT,
     ItemType::Coins, 180000, "in_app_tier_3", "ignore_in_app_tier_3"},
    {InAppData::IN_APP_TIER4, InAppData::IN_APP_TIER4_DISCOUNT, InAppData::IN_APP_TIER4_SPECIAL_DISCOUNT,
     ItemType::Coins, 500000, "in_app_tier_4", "ignore_in_app_tier_4"},
    {InAppData::IN_APP_TIER5, InAppData::IN_APP_TIER5_DISCOUNT, InAppData::IN_APP_TIER5_SPECIAL_DISCOUNT,
     ItemType::Coins, 1200000, "in_app_tier_5", "ignore_in_app_tier_5"},
    {InAppData::IN_APP_TIER6, InAppData::IN_APP_TIER6_DISCOUNT, InAppData::IN_APP_TIER6_SPECIAL_DISCOUNT,
     ItemType::Keys, 25, "in_app_tier_6", "ignore_in_app_tier_6"},
    {InAppData::IN_APP_TIER6_5, InAppData::IN_APP_TIER6_5_DISCOUNT, InAppData::IN_APP_TIER6_5_SPECIAL_DISCOUNT,
     ItemType::Keys, 50, "in_app_tier_6_5", "ignore_in_app_tier_6_5"},
    {InAppData::IN_APP_TIER7, InAppData::IN_APP_TIER7_DISCOUNT, InAppData::IN_APP_TIER7_SPECIAL_DISCOUNT,
     ItemType::Keys, 110, "in_app_tier_7", "ignore_in_app_tier_7"},
    {InAppData::IN_APP_TIER8, InAppData::IN_APP_TIER8_DISCOUNT, InAppData::IN_APP_TIER8_SPECIAL_DISCOUNT,
     ItemType::Keys, 300, "in_app_tier_8", "ignore_in_app_tier_8"},
    {InAppData::IN_APP_TIER9, InAppData::IN_APP_TIER9_DISCOUNT, InAppData::IN_APP_TIER9_SPECIAL_DISCOUNT,
     ItemType::Keys, 650, "in_app_tier_9", "ignore_in_app_tier_9"},
};

// The position carries meaning: GetBundleId and GetBundleTier take the entry at index n - 1 as the
// tier with value n. Add new tiers at the end, or the existing ones change their number.
constexpr std::string_view kBundleTierIds[] = {InAppData::IN_APP_BUNDLE_TIER1, InAppData::IN_APP_BUNDLE_TIER2,
                                               InAppData::IN_APP_BUNDLE_TIER3, InAppData::IN_APP_BUNDLE_TIER4,
                                               InAppData::IN_APP_BUNDLE_TIER5};

// Matched by index with the payout amounts in InsertStaticProducts.
constexpr std::string_view kAdRemovalTierIds[] = {
    InAppData::IN_APP_AD_REMOVAL_TIER1, InAppData::IN_APP_AD_REMOVAL_TIER2, InAppData::IN_APP_AD_REMOVAL_TIER3,
    InAppData::IN_APP_AD_REMOVAL_TIER4};

Tables BuildTables() {
    Tables t;
    // StripProductPrefixes removes these in this order, each from what the one before has left.
    t.prefixes = {std::string(InAppData::IN_APP_PREFIX_DEFAULT), std::string(InAppData::IN_APP_PREFIX_ANDROID),
                  std::string(InAppData::IN_APP_CHARACTER_PREFIX), std::string(InAppData::IN_APP_BOARD_PREFIX)};
    for (const CurrencyTier& tier : kCurrencyTiers) {
        t.currencyTiers.emplace_back(tier.normal);
        t.currencyDiscountTiers.emplace_back(tier.discount);
        t.currencySpecialDiscountTiers.emplace_back(tier.specialDiscount);
    }
    for (std::string_view id : kAdRemovalTierIds)
        t.adRemovalTiers.emplace_back(id);
    // This list and the bundle lists below hold ids only. The products behind them are added in
    // InsertStaticProducts, so a new bundle needs an entry in both places.
    t.limitedBundleTiers = {std::string(InAppData::IN_APP_DUBAI_TURBO_TEAM_BUNDLE),
                            std::string(InAppData::IN_APP_SINGAPORE_RUN_SPECIAL_BUNDLE),
                            std::string(InAppData::IN_APP_HOUSTON_TEAM_BUNDLE)};
    for (std::string_view id : kBundleTierIds)
        t.bundleTiers.emplace_back(id);
    t.boardBundleTiers = {std::string(InAppData::IN_APP_CAIRO_BOARD_BUNDLE_TIER1),
                          std::string(InAppData::IN_APP_CAIRO_BOARD_BUNDLE_TIER2),
                          std::string(InAppData::IN_APP_CHICK_BOARD_BUNDLE_TIER1),
                          std::string(InAppData::IN_APP_CHICK_BOARD_BUNDLE_TIER2),
                          std::string(InAppData::IN_APP_MUMBAI_BOARD_BUNDLE_TIER1),
                          std::string(InAppData::IN_APP_MUMBAI_BOARD_BUNDLE_TIER2),
                          std::string(InAppData::IN_APP_NEW_YEAR_BOARD_BUNDLE_TIER1),
                          std::string(InAppData::IN_APP_NEW_YEAR_BOARD_BUNDLE_TIER2),
                          std::string(InAppData::IN_APP_FOURTH_OF_JULY_BOARD_BUNDLE_TIER1),
                          std::string(InAppData::IN_APP_FOURTH_OF_JULY_BOARD_BUNDLE_TIER2),
                          std::string(InAppData::IN_APP_CHICAGO_BOARD_BUNDLE_TIER1),
                          std::string(InAppData::IN_APP_CHICAGO_BOARD_BUNDLE_TIER2),
                          std::string(InAppData::IN_APP_BARCELONA_BOARD_BUNDLE_TIER1),
                          std::string(InAppData::IN_APP_BARCELONA_BOARD_BUNDLE_TIER2)};
    t.specialBundles = {std::string(InAppData::IN_APP_WELCOME_PACK_TIER1),
                        std::string(InAppData::IN_APP_WELCOME_PACK_TIER2)};
    for (const CurrencyTier& tier : kCurrencyTiers)
        t.onlineSettingsIds.insert_or_assign(std::string(tier.normal), std::string(tier.settingsId));
    // Double coins is no currency tier and so has no row to come from. It is added by hand to this
    // table alone; the ignore table below holds just the currency tiers.
    t.onlineSettingsIds.insert_or_assign(std::string(InAppData::IN_APP_DOUBLE_COINS),
                                         std::string("in_app_double_coins"));
    for (const CurrencyTier& tier : kCurrencyTiers)
        t.ignoredOnlineSettingsIds.insert_or_assign(std::string(tier.normal), std::string(tier.ignoreId));
    return t;
}

// Built on the first call and kept until the program ends, which avoids depending on the
// initialization order of other statics. ResetForTests does not touch it.
const Tables& T() {
    static const Tables tables = BuildTables();
    return tables;
}

// Makes a fixed product. One on sale passes the id of the normal product it stands in for as
// normalOfferId, which is what DiscountFor later searches by; for a normal product it stays empty.
InAppData::Product Make(std::string_view id, ItemType type, int32_t payout, bool consumable,
                        OfferType offer = OfferType::Normal, std::string_view normalOfferId = {}) {
    auto product = std::make_shared<InAppItemModel>();
    product->itemId = std::string(id);
    product->itemType = type;
    product->payoutAmount = payout;
    product->isConsumable = consumable;
    product->itemOfferType = offer;
    product->normalOfferId = std::string(normalOfferId);
    return product;
}

InAppData::Product MakeBundle(std::string_view id, bool consumable, std::vector<BundleItem> contents,
                              std::string_view displayName = {}) {
    // The payout of 1 stands for the bundle as a whole; the real amounts are in bundleContents.
    InAppData::Product product = Make(id, ItemType::Bundle, 1, consumable);
    product->bundleContents = std::make_shared<std::vector<BundleItem>>(std::move(contents));
    product->displayName = std::string(displayName);
    return product;
}

// A board bundle lists the board first and then one BoardAbility per theme, each naming both board
// and theme. IN_APP_CAIRO_BOARD_BUNDLE_TIER2 passes two themes and so gets three items. These
// bundles are not consumable.
InAppData::Product MakeBoardBundle(std::string_view id, Board board, std::initializer_list<Theme> themes) {
    std::vector<BundleItem> contents{BundleItem(ItemType::Board, board)};
    for (Theme theme : themes)
        contents.emplace_back(ItemType::BoardAbility, board, theme);
    return MakeBundle(id, false, std::move(contents));
}

void Insert(InAppData::ProductMap& map, InAppData::Product product) {
    // The id is copied out before the product is moved, as the call below would otherwise read and
    // move it in no fixed order. The product must have an itemId: dereferencing an unset one is
    // undefined.
    std::string id = *product->itemId;
    // Replaces a product already stored under the id. Callers that must keep the existing one
    // check contains first, as Build and AddProduct do.
    map.insert_or_assign(std::move(id), std::move(product));
}

// Adds the products that don't depend on records or platform. The ids must all differ, since
// Insert lets a later product silently take the place of an earlier one.
void InsertStaticProducts(InAppData::ProductMap& map) {
    for (const CurrencyTier& tier : kCurrencyTiers)
        Insert(map, Make(tier.normal, tier.type, tier.payout, true));
    // The sale products pay out the same as the normal one: the first tier gives 7500 coins under
    // each of its three ids. What sets them apart is the offer type and the link back to the
    // normal id.
    for (const CurrencyTier& tier : kCurrencyTiers)
        Insert(map, Make(tier.discount, tier.type, tier.payout, true, OfferType::Sale, tier.normal));
    for (const CurrencyTier& tier : kCurrencyTiers)
        Insert(map, Make(tier.specialDiscount, tier.type, tier.payout, true, OfferType::Sale, tier.normal));
    // Not consumable, unlike the currency tiers, and the payout of 1 is no amount of coins.
    Insert(map, Make(InAppData::IN_APP_DOUBLE_COINS, ItemType::DoubleCoins, 1, false));
    Insert(map, Make(InAppData::IN_APP_DOUBLE_COINS_DISCOUNT, ItemType::DoubleCoins, 1, false, OfferType::Sale,
                     InAppData::IN_APP_DOUBLE_COINS));

    using I = BundleItem;
    Insert(map, MakeBundle(InAppData::IN_APP_BUNDLE_TIER1, true,
                           {I(ItemType::Hoverboards, 20), I(ItemType::Coins, 4000), I(ItemType::Keys, 5)},
                           "INAPP_DATA_BUNDLE_TIER_ONE"));
    Insert(map, MakeBundle(InAppData::IN_APP_BUNDLE_TIER2, true,
                           {I(ItemType::Hoverboards, 50), I(ItemType::Keys, 10), I(ItemType::Coins, 30000),
                            I(ItemType::Headstarts, 10)},
                           "INAPP_DATA_BUNDLE_TIER_TWO"));
    Insert(map, MakeBundle(InAppData::IN_APP_BUNDLE_TIER3, true,
                           {I(ItemType::Hoverboards, 100), I(ItemType::Keys, 50), I(ItemType::Coins, 100000),
                            I(ItemType::Headstarts, 20)},
                           "INAPP_DATA_BUNDLE_TIER_THREE"));
    Insert(map, MakeBundle(InAppData::IN_APP_BUNDLE_TIER4, true,
                           {I(ItemType::Coins, 300000), I(ItemType::Hoverboards, 200), I(ItemType::Headstarts, 30),
                            I(ItemType::Scoreboosters, 30), I(ItemType::Keys, 150)},
                           "INAPP_DATA_BUNDLE_TIER_FOUR"));
    Insert(map, MakeBundle(InAppData::IN_APP_BUNDLE_TIER5, true,
                           {I(ItemType::Coins, 600000), I(ItemType::Hoverboards, 300), I(ItemType::Headstarts, 50),
                            I(ItemType::Scoreboosters, 50), I(ItemType::Keys, 300)},
                           "INAPP_DATA_BUNDLE_TIER_FIVE"));

    // Payout amounts by index, so IN_APP_AD_REMOVAL_TIER3 gets 25. The loop runs over the ids, so
    // this array needs an entry for each of them; with fewer, it would be read past its end.
    constexpr int32_t kAdRemovalKeys[] = {15, 20, 25, 50};
    for (size_t i = 0; i < std::size(kAdRemovalTierIds); ++i)
        Insert(map, Make(kAdRemovalTierIds[i], ItemType::AdRemoval, kAdRemovalKeys[i], false));

    // The first Cairo tier carries Theme02, where the other board bundles start with their
    // Theme01. In each pair the second tier holds everything in the first plus one more theme.
    Insert(map, MakeBoardBundle(InAppData::IN_APP_CAIRO_BOARD_BUNDLE_TIER1, Board::cairoBoard02,
                                {Theme::cairoBoard02Theme02}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_CAIRO_BOARD_BUNDLE_TIER2, Board::cairoBoard02,
                                {Theme::cairoBoard02Theme02, Theme::cairoBoard02Theme01}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_CHICK_BOARD_BUNDLE_TIER1, Board::chick, {Theme::chicky01Theme01}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_CHICK_BOARD_BUNDLE_TIER2, Board::chick,
                                {Theme::chicky01Theme01, Theme::chicky01Theme02}));

    // Both welcome packs hold the same board and differ just in amounts. The three parameters have
    // the same type, so a swapped pair would still compile: the first pack is 5000 coins, 2 keys
    // and 10 hoverboards.
    const auto welcomePack = [](int32_t coins, int32_t keys, int32_t hoverboards) {
        return std::vector<BundleItem>{BundleItem(ItemType::Board, Board::starterPackBoard01),
                                       BundleItem(ItemType::Coins, coins), BundleItem(ItemType::Keys, keys),
                                       BundleItem(ItemType::Hoverboards, hoverboards)};
    };
    Insert(map, MakeBundle(InAppData::IN_APP_WELCOME_PACK_TIER1, false, welcomePack(5000, 2, 10)));
    Insert(map, MakeBundle(InAppData::IN_APP_WELCOME_PACK_TIER2, false, welcomePack(95000, 25, 50)));

    Insert(map, MakeBoardBundle(InAppData::IN_APP_MUMBAI_BOARD_BUNDLE_TIER1, Board::mumbaiBoard02,
                                {Theme::mumbaiBoard02Theme01}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_MUMBAI_BOARD_BUNDLE_TIER2, Board::mumbaiBoard02,
                                {Theme::mumbaiBoard02Theme01, Theme::mumbaiBoard02Theme02}));
    // The New Year constants sell rioBoard03 and its themes; go by the board argument, not by the
    // name of the constant.
    Insert(map, MakeBoardBundle(InAppData::IN_APP_NEW_YEAR_BOARD_BUNDLE_TIER1, Board::rioBoard03,
                                {Theme::rioBoard03Theme01}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_NEW_YEAR_BOARD_BUNDLE_TIER2, Board::rioBoard03,
                                {Theme::rioBoard03Theme01, Theme::rioBoard03Theme02}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_FOURTH_OF_JULY_BOARD_BUNDLE_TIER1, Board::julyBoard,
                                {Theme::julyBoardTheme01}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_FOURTH_OF_JULY_BOARD_BUNDLE_TIER2, Board::julyBoard,
                                {Theme::julyBoardTheme01, Theme::julyBoardTheme02}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_CHICAGO_BOARD_BUNDLE_TIER1, Board::chicagoBoard02,
                                {Theme::chicagoBoard02Theme01}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_CHICAGO_BOARD_BUNDLE_TIER2, Board::chicagoBoard02,
                                {Theme::chicagoBoard02Theme01, Theme::chicagoBoard02Theme02}));
    // Holds two pairs of character and board, Dubai's and Macau's, though the constant names just
    // one. The Houston bundle below is built the same way, with Chengdu as its second pair.
    Insert(map, MakeBundle(InAppData::IN_APP_DUBAI_TURBO_TEAM_BUNDLE, false,
                           {BundleItem(ItemType::Character, CharacterId::dubaiCharacter01),
                            BundleItem(ItemType::Board, Board::dubaiBoard01),
                            BundleItem(ItemType::Character, CharacterId::macauCharacter01),
                            BundleItem(ItemType::Board, Board::macauBoard01)}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_BARCELONA_BOARD_BUNDLE_TIER1, Board::barcelonaBoard02,
                                {Theme::barcelonaBoard02Theme01}));
    Insert(map, MakeBoardBundle(InAppData::IN_APP_BARCELONA_BOARD_BUNDLE_TIER2, Board::barcelonaBoard02,
                                {Theme::barcelonaBoard02Theme01, Theme::barcelonaBoard02Theme02}));
    // The constant says Singapore, but the goods are the sanya character and board.
    Insert(map, MakeBundle(InAppData::IN_APP_SINGAPORE_RUN_SPECIAL_BUNDLE, false,
                           {BundleItem(ItemType::Character, CharacterId::sanyaCharacter01),
                            BundleItem(ItemType::Board, Board::sanyaBoard01)}));
    Insert(map, MakeBundle(InAppData::IN_APP_HOUSTON_TEAM_BUNDLE, false,
                           {BundleItem(ItemType::Character, CharacterId::houstonCharacter01),
                            BundleItem(ItemType::Board, Board::houstonBoard01),
                            BundleItem(ItemType::Character, CharacterId::chengduCharacter01),
                            BundleItem(ItemType::Board, Board::chengduBoard01)}));
}

// Whether a record's custom id applies to the given store.
template <class Record>
bool UsesCustomId(const Record& record, Platform platform) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a platform is added. Other has no flag in the records and falls through to false.
    switch (platform) {
    case Platform::Android:
        return record.overrideDynamicIapIdAndroid;
    case Platform::Kindle:
        return record.overrideDynamicIapIdKindle;
    case Platform::IOS:
        return record.overrideDynamicIapIdiOS;
    case Platform::Other:
        break;
    }
    return false;
}

// Works out the product id of a character or board: the record's custom id where this platform
// uses it, else the prefix followed by the enumerator's name. Either way the result is lower case,
// so cairoBoard02 becomes the board prefix plus "cairoboard02". Build and the Convert methods
// share this function, which keeps the ids they give the same for the same platform.
template <class Id, class Record>
std::string DynamicId(Id id, const Record& record, std::string_view prefix, Platform platform) {
    if (UsesCustomId(record, platform)) {
        // An unset and an empty custom id are treated alike; both go on to the logged fallback.
        if (record.dynamicIapId && !record.dynamicIapId->empty()) return Lower(*record.dynamicIapId);
        // A record that switches its custom id on without one would sell under an
        // empty id; it keeps the id every other store uses.
        SDebug::LogError("InAppData: " + NameOf(id) + " uses a custom product id but has none");
    }
    return Lower(std::string(prefix) + NameOf(id));
}

// The id after the prefix as a member name, else the first record whose custom id
// (any case) is the whole product id on this store.
template <class Id, class Table>
std::optional<Id> DynamicItem(std::string_view productId, std::string_view prefix, const Table& table,
                              Platform platform, bool logParseFailure) {
    // The prefix isn't required: a bare member name such as "chick" gives the board too.
    const std::string rest = RemoveAll(std::string(productId), prefix);
    // Ignoring case undoes the lower-casing in DynamicId. A match on the name wins over custom ids
    // and says nothing about whether the item is in the catalogue.
    if (std::optional<Id> id = ParseIgnoringCase<Id>(rest)) return id;
    // Logged before the custom ids are tried, so a product id that is found below still leaves
    // this message when logging is asked for.
    if (logParseFailure)
        SDebug::LogError("InAppData: ConvertDynamicBoardIdToBoardType conversion failed. Must be a custom dynamic ID: "
                         "Requested value '" +
                         rest + "' was not found.");
    // DynamicId lower-cases custom ids, so both sides are compared in lower case.
    const std::string wanted = Lower(productId);
    // A record whose custom id is not switched on for this platform is passed over, because there
    // DynamicId gives it the prefixed id instead. If two records share a custom id, the first in
    // the table's order is returned.
    for (const auto& [id, record] : table)
        if (record.dynamicIapId && !record.dynamicIapId->empty() && Lower(*record.dynamicIapId) == wanted &&
            UsesCustomId(record, platform))
            return id;
    return std::nullopt;
}

// Dynamic products carry just id, type and the isDynamic mark; payout, consumable flag and offer
// type keep the model's defaults. The product does not say which character or board it is, so that
// has to be worked out from the id with the TryConvert methods.
InAppData::Product MakeDynamic(std::string id, ItemType type) {
    auto product = std::make_shared<InAppItemModel>();
    product->itemId = std::move(id);
    product->itemType = type;
    product->isDynamic = true;
    return product;
}

// Never answers Kindle: a build for that store has to name it through UseIapPlatform before the
// catalogue is built.
Platform PlatformOfEngine() {
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android:
        return Platform::Android;
    case engine::RuntimePlatform::IPhonePlayer:
        return Platform::IOS;
    default:
        return Platform::Other;
    }
}

// The state that changes at run time, as opposed to the fixed tables in T(). An empty platform
// means none has been chosen or pinned yet; null products mean the catalogue is not built.
struct State {
    std::optional<Platform> platform;
    std::unique_ptr<InAppData::ProductMap> products;
};

State& S() {
    static State state;
    return state;
}

InAppData::ProductMap& Products() {
    State& s = S();
    if (!s.products) {
        // The store at start stays the catalogue's store.
        if (!s.platform) s.platform = PlatformOfEngine();
        // The products pointer stays null until Build returns, so nothing called from Build may
        // come back to Products(): that would start another build. This is why Build works from
        // its sources alone.
        s.products = std::make_unique<InAppData::ProductMap>(
            InAppData::Build({Characters::characterData(), Characters::characterOrder(), Info::Boards::boardData(),
                              Info::Boards::boardOrder(), *s.platform}));
    }
    return *s.products;
}

// Gives the first id in the list whose product points back to the normal offer, or an empty
// string. For IN_APP_TIER1 and the discount list that is IN_APP_TIER1_DISCOUNT. It looks products
// up with Find, so it builds the catalogue if need be.
std::string DiscountFor(const std::vector<std::string>& ids, std::string_view normalOfferId) {
    for (const std::string& id : ids) {
        InAppData::Product product = InAppData::Find(id);
        if (product && product->normalOfferId == normalOfferId) return id;
    }
    return {};
}

} // namespace

// Puts a catalogue together from the fixed products and the given records without reading the
// shared state, so it can be run for any platform or set of records. The fixed products go in
// first, then characters, then boards, and an id already taken is never overwritten by a later
// record.
InAppData::ProductMap InAppData::Build(const Sources& sources) {
    ProductMap map;
    InsertStaticProducts(map);

    for (CharacterId id : sources.characterOrder) {
        auto found = sources.characters.find(id);
        // A character in the order list without a record is logged and left out; the rest of the
        // catalogue is still built.
        if (found == sources.characters.end()) {
            SDebug::LogError("Character data doesn't contain entry for " + NameOf(id));
            continue;
        }
        // Characters without online settings are passed over without a message, as having no
        // product is normal for them.
        if (!found->second.hasOnlineSettings) continue;
        std::string productId = DynamicId(id, found->second, IN_APP_CHARACTER_PREFIX, sources.platform);
        // Insert would replace the existing product, so the clash is caught here. If two
        // characters share a custom id, the first in characterOrder keeps it and the second gets
        // no product.
        if (map.contains(productId)) {
            SDebug::LogError("InAppData already contains characterId " + productId);
            continue;
        }
        Insert(map, MakeDynamic(std::move(productId), ItemType::Character));
    }

    for (Board id : sources.boardOrder) {
        auto found = sources.boards.find(id);
        if (found == sources.boards.end()) {
            SDebug::LogError("Cannot find " + NameOf(id) + " in the board data dictionary");
            continue;
        }
        const Info::Boards::Board& record = found->second;
        // Either condition is enough: a board gets a product if it has an online time limit or is
        // hidden until unlocked.
        if (!record.hasOnlineTimeLimit && record.unlockType != PurchaseData::UnlockType::HiddenUntilUnlocked) continue;
        std::string productId = DynamicId(id, record, IN_APP_BOARD_PREFIX, sources.platform);
        // By now the map also holds the characters, so a board's id can clash with one of those as
        // well as with a fixed product or another board.
        if (map.contains(productId)) {
            SDebug::LogError("Duplicate key " + productId + " in inAppData dictonary");
            continue;
        }
        Insert(map, MakeDynamic(std::move(productId), ItemType::Board));
    }
    return map;
}

// The live catalogue, not a copy: later calls to AddProduct show up in it, and ResetForTests
// destroys it, so a reference must not be kept across a reset.
const InAppData::ProductMap& InAppData::inAppData() {
    return Products();
}

// Null for an unknown id. The result shares the catalogue's own product, so a change made through
// it is seen by everyone who looks that product up.
InAppData::Product InAppData::Find(std::string_view productId) {
    const ProductMap& map = Products();
    auto found = map.find(productId);
    return found == map.end() ? nullptr : found->second;
}

// Adds a product at run time and returns false, leaving the catalogue unchanged, for a null
// product, one without an id or an id already present. The tier lists do not pick up products
// added here.
bool InAppData::AddProduct(Product product) {
    // Tested before Products() is called, so a refused product neither builds the catalogue nor
    // pins the platform.
    if (!product || !product->itemId) return false;
    ProductMap& map = Products();
    if (map.contains(*product->itemId)) return false;
    Insert(map, std::move(product));
    return true;
}

std::vector<std::string> InAppData::GetAllProductIds() {
    std::vector<std::string> ids;
    ids.reserve(Products().size());
    for (const auto& entry : Products())
        ids.push_back(entry.first);
    return ids;
}

// Counts every product in the catalogue, including dynamic ones and those from AddProduct, and
// builds it first if needed.
int32_t InAppData::inAppPurchaseCount() {
    return static_cast<int32_t>(Products().size());
}

std::string InAppData::commaSeparatedProductIds() {
    std::string text;
    for (const auto& entry : Products()) {
        // The comma goes in front of each id but the first, so none is left at the end. An empty
        // catalogue gives an empty string.
        if (!text.empty()) text += ',';
        text += entry.first;
    }
    return text;
}

std::string InAppData::OutputAllInapps() {
    std::string text;
    // Unlike the comma list, each id is followed by its separator, so the text ends with a line
    // break.
    for (const auto& entry : Products())
        text += entry.first + "\n";
    return text;
}

// This and the getters after it return references into T(), which stay valid for the life of the
// program and do not build the catalogue.
const std::vector<std::string>& InAppData::GetCurrencyTiers() {
    return T().currencyTiers;
}
const std::vector<std::string>& InAppData::GetCurrencyDiscountTiers() {
    return T().currencyDiscountTiers;
}
const std::vector<std::string>& InAppData::GetCurrencySpecialDiscountTiers() {
    return T().currencySpecialDiscountTiers;
}
const std::vector<std::string>& InAppData::GetAdRemovalTiers() {
    return T().adRemovalTiers;
}
const std::vector<std::string>& InAppData::GetInAppLimitedBundleTiers() {
    return T().limitedBundleTiers;
}
const std::vector<std::string>& InAppData::GetInAppBundleTiers() {
    return T().bundleTiers;
}
const std::vector<std::string>& InAppData::GetInAppBoardBundleTiers() {
    return T().boardBundleTiers;
}
const std::vector<std::string>& InAppData::GetInAppSpecialBundles() {
    return T().specialBundles;
}
const std::vector<std::string>& InAppData::GetInAppPrefixes() {
    return T().prefixes;
}

const OrderedMap<std::string, std::string>& InAppData::IN_APP_TIERS_ONLINE_SETTINGS_IDS() {
    return T().onlineSettingsIds;
}
const OrderedMap<std::string, std::string>& InAppData::IGNORED_IN_APP_TIERS_ONLINE_SETTINGS_IDS() {
    return T().ignoredOnlineSettingsIds;
}

// Expects a normal product id: IN_APP_TIER1 gives "in_app_tier_1", while its discount ids have no
// entry and give nullopt. Translate a sale product through its normalOfferId first.
std::optional<std::string> InAppData::GetInAppOnlineSettingsId(std::string_view productId) {
    const auto& ids = IN_APP_TIERS_ONLINE_SETTINGS_IDS();
    auto found = ids.find(productId);
    if (found == ids.end()) return std::nullopt;
    return found->second;
}

// The same lookup in the ignore table: IN_APP_TIER1 gives "ignore_in_app_tier_1". Double coins has
// a settings id but no ignore id, so it gives nullopt here.
std::optional<std::string> InAppData::GetIgnoredInAppOnlineSettingsId(std::string_view productId) {
    const auto& ids = IGNORED_IN_APP_TIERS_ONLINE_SETTINGS_IDS();
    auto found = ids.find(productId);
    if (found == ids.end()) return std::nullopt;
    return found->second;
}

// Empty if there is no match. Just the currency discount list is searched, so IN_APP_DOUBLE_COINS
// gives an empty string although a discounted product for it exists.
std::string InAppData::GetDiscountIdForNormalOffer(std::string_view normalOfferId) {
    return DiscountFor(T().currencyDiscountTiers, normalOfferId);
}

std::string InAppData::GetSpecialDiscountIdForNormalOffer(std::string_view normalOfferId) {
    return DiscountFor(T().currencySpecialDiscountTiers, normalOfferId);
}

// The inverse of GetBundleTier. A value outside the table is logged and answered with
// TIER_NOT_FOUND, which is a marker and not a product id, so check for it before using the result.
std::string InAppData::GetBundleId(BundleTier tier) {
    const int32_t index = static_cast<int32_t>(tier);
    // Tiers count from 1 and the array from 0: the tier with value 3 reads index 2,
    // IN_APP_BUNDLE_TIER3.
    if (index >= 1 && index <= static_cast<int32_t>(std::size(kBundleTierIds)))
        return std::string(kBundleTierIds[index - 1]);
    SDebug::LogError("Bundle ID could not be found. BundleTier: " + NameOf(tier));
    return std::string(TIER_NOT_FOUND);
}

InAppData::BundleTier InAppData::GetBundleTier(std::string_view productId) {
    // Searches just the five numbered bundles. Welcome packs, board bundles and limited bundles
    // end in the error log and None, although they are bundles too.
    for (size_t i = 0; i < std::size(kBundleTierIds); ++i)
        if (kBundleTierIds[i] == productId) return static_cast<BundleTier>(i + 1);
    SDebug::LogError("Bundle Tier could not be found. BundleID: " + std::string(productId) + ". Returning None");
    return BundleTier::None;
}

// Takes out every occurrence of each prefix, including one in the middle of the id. An id without
// any of them comes back unchanged.
std::string InAppData::StripProductPrefixes(std::string_view productId) {
    std::string id(productId);
    for (const std::string& prefix : T().prefixes)
        id = RemoveAll(std::move(id), prefix);
    return id;
}

// Looks at the text alone, case included, and does not ask the catalogue. A custom id counts only
// if it happens to begin with the prefix; use TryConvertDynamicPurchaseIdToCharacterType to
// resolve those.
bool InAppData::InappidIsDynamicLimitedCharacterPurchase(std::string_view productId) {
    return productId.starts_with(IN_APP_CHARACTER_PREFIX);
}

bool InAppData::InappidIsDynamicLimitedBoardPurchase(std::string_view productId) {
    return productId.starts_with(IN_APP_BOARD_PREFIX);
}

// The character must have a record, as at() has nothing to return otherwise. Having an id does not
// mean it is for sale: Build leaves out characters without online settings, so confirm with Find.
std::string InAppData::ConvertCharacterTypeToDynamicPurchaseId(Characters::CharacterId characterId) {
    return DynamicId(characterId, Characters::characterData().at(characterId), IN_APP_CHARACTER_PREFIX, iapPlatform());
}

// Uses the current platform, which is the catalogue's own once that is built, so the id matches
// the one Build stored for the board.
std::string InAppData::ConvertBoardTypeToDynamicPurchaseId(Info::Boards::BoardId boardId) {
    return DynamicId(boardId, Info::Boards::boardData().at(boardId), IN_APP_BOARD_PREFIX, iapPlatform());
}

namespace {

template <class Id, class Record>
void PrintDynamicIds(Id id, const Record& record, std::string_view prefix) {
    // Lists the three platforms that can have custom ids. Going through DynamicId also logs an
    // error for each of them where the record switches its custom id on but has none.
    const std::pair<Platform, const char*> stores[] = {
        {Platform::Android, "Android"}, {Platform::Kindle, "Kindle"}, {Platform::IOS, "iOS"}};
    for (const auto& [platform, name] : stores)
        SDebug::Log(NameOf(id) + " on " + name + ": " + DynamicId(id, record, prefix, platform));
}

} // namespace

void InAppData::PrintDynamicIdsForCharacterTypeForAllPlatforms(Characters::CharacterId characterId) {
    PrintDynamicIds(characterId, Characters::characterData().at(characterId), IN_APP_CHARACTER_PREFIX);
}

void InAppData::PrintDynamicIdsForBoardTypeForAllPlatforms(Info::Boards::BoardId boardId) {
    PrintDynamicIds(boardId, Info::Boards::boardData().at(boardId), IN_APP_BOARD_PREFIX);
}

// Resolves a product id by member name first and then by custom id on the current platform. A text
// that matches neither returns false without a log, unlike the board version below.
bool InAppData::TryConvertDynamicPurchaseIdToCharacterType(std::string_view productId,
                                                           Characters::CharacterId& characterId) {
    std::optional<CharacterId> found =
        DynamicItem<CharacterId>(productId, IN_APP_CHARACTER_PREFIX, Characters::characterData(), iapPlatform(), false);
    // On failure the output is overwritten with the enum's zero value, which could be mistaken for
    // a real character, so test the return value before using it.
    characterId = found.value_or(CharacterId{});
    return found.has_value();
}

// Works like the character version, but logs when the id is not a plain member name, even if a
// custom id then matches. On failure boardId is reset to the zero value.
bool InAppData::TryConvertDynamicBoardIdToBoardType(std::string_view productId, Info::Boards::BoardId& boardId) {
    std::optional<Board> found =
        DynamicItem<Board>(productId, IN_APP_BOARD_PREFIX, Info::Boards::boardData(), iapPlatform(), true);
    boardId = found.value_or(Board{});
    return found.has_value();
}

// Tells whether the record's flag for the current platform is on, not whether a custom id is
// filled in; with the flag on and no id, DynamicId still gives the prefixed one. On
// Platform::Other the answer is false.
bool InAppData::IsUsingCustomIapIdForCharacter(const Characters::Model& record) {
    return UsesCustomId(record, iapPlatform());
}

bool InAppData::IsUsingCustomIapIdForBoard(const Info::Boards::Board& record) {
    return UsesCustomId(record, iapPlatform());
}

InAppData::IapPlatform InAppData::iapPlatform() {
    State& s = S();
    // Reading does not pin the platform: while none is set the engine is asked each time, and
    // UseIapPlatform can still choose another.
    return s.platform ? *s.platform : PlatformOfEngine();
}

// Names the store whose product ids the catalogue should use. Call it at start, before anything
// touches the catalogue.
void InAppData::UseIapPlatform(IapPlatform platform) {
    State& s = S();
    // Once the products are built, their ids belong to one platform, and changing it would make
    // the Convert methods give ids the map lacks. With a catalogue built for Android, asking for
    // Kindle is logged and ignored, while asking for Android again passes.
    if (s.products && platform != iapPlatform()) {
        SDebug::LogError("InAppData: the catalogue is built; it keeps the product ids of the store at start");
        return;
    }
    s.platform = platform;
}

void InAppData::ResetForTests() {
    // Drops the chosen platform along with the products, including those from AddProduct. The next
    // use asks the engine again and rebuilds; products still held through a shared pointer live
    // on, but are no longer the catalogue's.
    S() = State{};
}
