#pragma once
#include <boost/describe/enum.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/random/containers/OrderedMap.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "store/records/InAppItemModel.h"

// The catalogue of every product sold for real money through the platform store:
// 63 static products in a fixed order, then one product per limited character and
// per limited board. Built on first use and kept for the process; the purchase flow
// writes prices into the shared records and may add products the store reported,
// nothing is ever removed. Also the product groups, the online-settings ids of the
// tiers, the discount and bundle-tier look-ups, the id prefixes, and the conversion
// between product ids and characters or boards (with the records' custom ids where
// the running store uses them). Product ids compare exactly. Main thread only.
class InAppData {
public:
    enum class BundleTier : int32_t {
        None = 0,
        BundleTier1 = 1,
        BundleTier2 = 2,
        BundleTier3 = 3,
        BundleTier4 = 4,
        BundleTier5 = 5,
    };
    BOOST_DESCRIBE_NESTED_ENUM(BundleTier, None, BundleTier1, BundleTier2, BundleTier3, BundleTier4, BundleTier5)

    // The store whose custom product ids apply to characters and boards.
    enum class IapPlatform : int32_t { Other = 0, Android = 1, Kindle = 2, IOS = 3 };

    using Product = std::shared_ptr<InAppItemModel>;
    using ProductMap = OrderedMap<std::string, Product>;

    static constexpr std::string_view IN_APP_PREFIX_DEFAULT = "com.tessal.orvaneskarrows.";
    static constexpr std::string_view IN_APP_PREFIX_IOS = "com.tessal.orvaneskarrows.";
    static constexpr std::string_view IN_APP_PREFIX_ANDROID = "com.tessal.orvanes.";
    static constexpr std::string_view IN_APP_PREFIX = IN_APP_PREFIX_ANDROID;
    static constexpr std::string_view IN_APP_CHARACTER_PREFIX = "com.tessal.orvanecharacter.";
    static constexpr std::string_view IN_APP_BOARD_PREFIX = "com.tessal.orvaneboard.";
    static constexpr bool IS_PURE_ANDROID = true;
    static constexpr bool IS_IOS = false;

    static constexpr std::string_view IN_APP_TIER1 = "com.tessal.orvanes.coinstier1";
    static constexpr std::string_view IN_APP_TIER2 = "com.tessal.orvanes.coinstier2";
    static constexpr std::string_view IN_APP_TIER2_5 = "com.tessal.orvanes.coinstier2.5";
    static constexpr std::string_view IN_APP_TIER3 = "com.tessal.orvanes.coinstier3";
    static constexpr std::string_view IN_APP_TIER4 = "com.tessal.orvanes.coinstier4";
    static constexpr std::string_view IN_APP_TIER5 = "com.tessal.orvanes.coinstier5";
    static constexpr std::string_view IN_APP_TIER6 = "com.tessal.orvanes.keystier1";
    static constexpr std::string_view IN_APP_TIER6_5 = "com.tessal.orvanes.keystier1.5";
    static constexpr std::string_view IN_APP_TIER7 = "com.tessal.orvanes.keystier2";
    static constexpr std::string_view IN_APP_TIER8 = "com.tessal.orvanes.keystier3";
    static constexpr std::string_view IN_APP_TIER9 = "com.tessal.orvanes.keystier4";

    static constexpr std::string_view IN_APP_TIER1_DISCOUNT = "com.tessal.orvanes.coinstier1discount";
    static constexpr std::string_view IN_APP_TIER2_DISCOUNT = "com.tessal.orvanes.coinstier2_discount";
    static constexpr std::string_view IN_APP_TIER2_5_DISCOUNT = "com.tessal.orvanes.coinstier2.5discount";
    static constexpr std::string_view IN_APP_TIER3_DISCOUNT = "com.tessal.orvanes.coinstier3discount";
    static constexpr std::string_view IN_APP_TIER4_DISCOUNT = "com.tessal.orvanes.coinstier4discount";
    static constexpr std::string_view IN_APP_TIER5_DISCOUNT = "com.tessal.orvanes.coinstier5discount";
    static constexpr std::string_view IN_APP_TIER6_DISCOUNT = "com.tessal.orvanes.keystier1discount";
    static constexpr std::string_view IN_APP_TIER6_5_DISCOUNT = "com.tessal.orvanes.keystier1.5discount";
    static constexpr std::string_view IN_APP_TIER7_DISCOUNT = "com.tessal.orvanes.keystier2discount";
    static constexpr std::string_view IN_APP_TIER8_DISCOUNT = "com.tessal.orvanes.keystier3discount";
    static constexpr std::string_view IN_APP_TIER9_DISCOUNT = "com.tessal.orvanes.keystier4discount";

    static constexpr std::string_view IN_APP_TIER1_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.coinstier1specialdiscount";
    static constexpr std::string_view IN_APP_TIER2_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.coinstier2specialdiscount";
    static constexpr std::string_view IN_APP_TIER2_5_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.coinstier2.5specialdiscount";
    static constexpr std::string_view IN_APP_TIER3_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.coinstier3specialdiscount";
    static constexpr std::string_view IN_APP_TIER4_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.coinstier4specialdiscount";
    static constexpr std::string_view IN_APP_TIER5_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.coinstier5specialdiscount";
    static constexpr std::string_view IN_APP_TIER6_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.keystier1specialdiscount";
    static constexpr std::string_view IN_APP_TIER6_5_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.keystier1.5specialdiscount";
    static constexpr std::string_view IN_APP_TIER7_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.keystier2specialdiscount";
    static constexpr std::string_view IN_APP_TIER8_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.keystier3specialdiscount";
    static constexpr std::string_view IN_APP_TIER9_SPECIAL_DISCOUNT =
        "com.tessal.orvaneskarrows.keystier4specialdiscount";

    static constexpr std::string_view IN_APP_DOUBLE_COINS = "com.tessal.orvanes.doublecoins";
    static constexpr std::string_view IN_APP_DOUBLE_COINS_DISCOUNT = "com.tessal.orvanes.doublecoinsdiscount";

    static constexpr std::string_view IN_APP_BUNDLE_TIER1 = "com.tessal.orvanes.bundletier1";
    static constexpr std::string_view IN_APP_BUNDLE_TIER2 = "com.tessal.orvanes.bundletier2";
    static constexpr std::string_view IN_APP_BUNDLE_TIER3 = "com.tessal.orvanes.bundletier3";
    static constexpr std::string_view IN_APP_BUNDLE_TIER4 = "com.tessal.orvanes.bundletier4";
    static constexpr std::string_view IN_APP_BUNDLE_TIER5 = "com.tessal.orvanes.bundletier5";

    static constexpr std::string_view IN_APP_AD_REMOVAL_TIER1 = "com.tessal.orvanes.adremovaltier1";
    static constexpr std::string_view IN_APP_AD_REMOVAL_TIER2 = "com.tessal.orvanes.adremovaltier2";
    static constexpr std::string_view IN_APP_AD_REMOVAL_TIER3 = "com.tessal.orvanes.adremovaltier3";
    static constexpr std::string_view IN_APP_AD_REMOVAL_TIER4 = "com.tessal.orvanes.adremovaltier4";

    static constexpr std::string_view IN_APP_CAIRO_BOARD_BUNDLE_TIER1 =
        "com.tessal.orvaneboard.cairoboard02.bundletier1";
    static constexpr std::string_view IN_APP_CAIRO_BOARD_BUNDLE_TIER2 =
        "com.tessal.orvaneboard.cairoboard02.bundletier2";
    static constexpr std::string_view IN_APP_CHICK_BOARD_BUNDLE_TIER1 = "com.tessal.orvaneboard.chick.bundletier1";
    static constexpr std::string_view IN_APP_CHICK_BOARD_BUNDLE_TIER2 = "com.tessal.orvaneboard.chick.bundletier2";
    static constexpr std::string_view IN_APP_MUMBAI_BOARD_BUNDLE_TIER1 = "com.tessal.orvaneboard.mumbai.bundletier1";
    static constexpr std::string_view IN_APP_MUMBAI_BOARD_BUNDLE_TIER2 = "com.tessal.orvaneboard.mumbai.bundletier2";
    static constexpr std::string_view IN_APP_NEW_YEAR_BOARD_BUNDLE_TIER1 =
        "com.tessal.orvaneboard.rioboard03.bundletier1";
    static constexpr std::string_view IN_APP_NEW_YEAR_BOARD_BUNDLE_TIER2 =
        "com.tessal.orvaneboard.rioboard03.bundletier2";
    static constexpr std::string_view IN_APP_FOURTH_OF_JULY_BOARD_BUNDLE_TIER1 =
        "com.tessal.orvaneboard.julyboard.bundletier1";
    static constexpr std::string_view IN_APP_FOURTH_OF_JULY_BOARD_BUNDLE_TIER2 =
        "com.tessal.orvaneboard.julyboard.bundletier2";
    static constexpr std::string_view IN_APP_CHICAGO_BOARD_BUNDLE_TIER1 =
        "com.tessal.orvaneboard.chicagoboard02.bundletier1";
    static constexpr std::string_view IN_APP_CHICAGO_BOARD_BUNDLE_TIER2 =
        "com.tessal.orvaneboard.chicagoboard02.bundletier2";
    static constexpr std::string_view IN_APP_BARCELONA_BOARD_BUNDLE_TIER1 =
        "com.tessal.orvaneboard.barcelonaboard02.bundletier1";
    static constexpr std::string_view IN_APP_BARCELONA_BOARD_BUNDLE_TIER2 =
        "com.tessal.orvaneboard.barcelonaboard02.bundletier2";

    static constexpr std::string_view IN_APP_WELCOME_PACK_TIER1 = "com.tessal.orvaneskarrows.welcomepacktier01";
    static constexpr std::string_view IN_APP_WELCOME_PACK_TIER2 = "com.tessal.orvaneskarrows.welcomepacktier02";

    static constexpr std::string_view IN_APP_DUBAI_TURBO_TEAM_BUNDLE = "com.tessal.orvanes.dubaiturboteam.bundle";
    static constexpr std::string_view IN_APP_SINGAPORE_RUN_SPECIAL_BUNDLE =
        "com.tessal.orvanes.singaporerunspecial.bundle";
    static constexpr std::string_view IN_APP_HOUSTON_TEAM_BUNDLE = "com.tessal.orvanes.houstonteam.bundle";

    static constexpr int32_t STATIC_PRODUCT_COUNT = 63;
    static constexpr std::string_view TIER_NOT_FOUND = "TierNotFound";

    // Every product, in catalogue order: static, dynamic, then those the store added.
    static const ProductMap& inAppData();
    // The record of a product id; none for an id the catalogue does not hold.
    static Product Find(std::string_view productId);
    // Adds a product the catalogue lacks (the purchase flow, for what the store
    // reports); false, changing nothing, when the id is already there.
    static bool AddProduct(Product product);

    static std::vector<std::string> GetAllProductIds();
    static int32_t inAppPurchaseCount();
    static std::string commaSeparatedProductIds();
    static std::string OutputAllInapps();
    // The products of one item and offer type in catalogue order; each enumeration
    // reads the catalogue as it is then.
    class ProductsOfKind {
    public:
        class iterator {
        public:
            using value_type = Product;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            iterator(ProductMap::const_iterator at, ProductMap::const_iterator end, const ProductsOfKind* kind)
                : m_at(at), m_end(end), m_kind(kind) {
                Skip();
            }
            const Product& operator*() const { return m_at->second; }
            iterator& operator++() {
                ++m_at;
                Skip();
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(const iterator& a, const iterator& b) { return a.m_at == b.m_at; }

        private:
            void Skip() {
                while (m_at != m_end && !m_kind->Matches(*m_at->second))
                    ++m_at;
            }
            ProductMap::const_iterator m_at{}, m_end{};
            const ProductsOfKind* m_kind = nullptr;
        };

        ProductsOfKind(InAppItemModel::ItemType itemType, InAppItemModel::OfferType offerType)
            : m_itemType(itemType), m_offerType(offerType) {}
        iterator begin() const { return iterator(inAppData().begin(), inAppData().end(), this); }
        iterator end() const { return iterator(inAppData().end(), inAppData().end(), this); }
        bool Matches(const InAppItemModel& product) const {
            return product.itemType == m_itemType && product.itemOfferType == m_offerType;
        }

    private:
        InAppItemModel::ItemType m_itemType;
        InAppItemModel::OfferType m_offerType;
    };
    static ProductsOfKind GetAllWithItemAndOfferType(InAppItemModel::ItemType itemType,
                                                     InAppItemModel::OfferType offerType) {
        return ProductsOfKind(itemType, offerType);
    }

    static const std::vector<std::string>& GetCurrencyTiers();
    static const std::vector<std::string>& GetCurrencyDiscountTiers();
    static const std::vector<std::string>& GetCurrencySpecialDiscountTiers();
    static const std::vector<std::string>& GetAdRemovalTiers();
    static const std::vector<std::string>& GetInAppLimitedBundleTiers();
    static const std::vector<std::string>& GetInAppBundleTiers();
    static const std::vector<std::string>& GetInAppBoardBundleTiers();
    static const std::vector<std::string>& GetInAppSpecialBundles();
    static const std::vector<std::string>& GetInAppPrefixes();

    // The 11 coin and key tiers and double coins; the 11 tiers.
    static const OrderedMap<std::string, std::string>& IN_APP_TIERS_ONLINE_SETTINGS_IDS();
    static const OrderedMap<std::string, std::string>& IGNORED_IN_APP_TIERS_ONLINE_SETTINGS_IDS();
    static std::optional<std::string> GetInAppOnlineSettingsId(std::string_view productId);
    static std::optional<std::string> GetIgnoredInAppOnlineSettingsId(std::string_view productId);

    // Empty text when no discount names the product as its normal offer.
    static std::string GetDiscountIdForNormalOffer(std::string_view normalOfferId);
    static std::string GetSpecialDiscountIdForNormalOffer(std::string_view normalOfferId);

    // "TierNotFound" (logged) for None; None (logged) for an id that is no bundle tier.
    static std::string GetBundleId(BundleTier tier);
    static BundleTier GetBundleTier(std::string_view productId);

    // Removes every occurrence of each prefix, in the order of GetInAppPrefixes.
    static std::string StripProductPrefixes(std::string_view productId);
    static bool InappidIsDynamicLimitedCharacterPurchase(std::string_view productId);
    // Also true for the board bundles, which share the board prefix.
    static bool InappidIsDynamicLimitedBoardPurchase(std::string_view productId);

    // Lower case: the custom id where the running store uses it, else prefix and
    // member name. The id must be one of the catalogue's.
    static std::string ConvertCharacterTypeToDynamicPurchaseId(Characters::CharacterId characterId);
    static std::string ConvertBoardTypeToDynamicPurchaseId(Info::Boards::BoardId boardId);
    // For testers: one log line per store with the id the item sells under there.
    static void PrintDynamicIdsForCharacterTypeForAllPlatforms(Characters::CharacterId characterId);
    static void PrintDynamicIdsForBoardTypeForAllPlatforms(Info::Boards::BoardId boardId);
    // The member name after the prefix (any case), else a record's custom id (any
    // case) where the running store uses it; false and 0 otherwise.
    static bool TryConvertDynamicPurchaseIdToCharacterType(std::string_view productId,
                                                           Characters::CharacterId& characterId);
    static bool TryConvertDynamicBoardIdToBoardType(std::string_view productId, Info::Boards::BoardId& boardId);
    static bool IsUsingCustomIapIdForCharacter(const Characters::Model& record);
    static bool IsUsingCustomIapIdForBoard(const Info::Boards::Board& record);

    // The running store, from the engine's platform until the store's start-up
    // names it (the Kindle store is a device fact). Chosen before the catalogue is
    // built: once built, a change is refused with an error, since the dynamic
    // products carry the ids of the store at start.
    static IapPlatform iapPlatform();
    static void UseIapPlatform(IapPlatform platform);

    // The catalogue over other character and board tables (tests).
    struct Sources {
        const OrderedMap<Characters::CharacterId, Characters::Model>& characters;
        const std::vector<Characters::CharacterId>& characterOrder;
        const OrderedMap<Info::Boards::BoardId, Info::Boards::Board>& boards;
        const std::vector<Info::Boards::BoardId>& boardOrder;
        IapPlatform platform;
    };
    static ProductMap Build(const Sources& sources);

    // Drops the catalogue and the store choice; the next use builds anew.
    static void ResetForTests();
};
