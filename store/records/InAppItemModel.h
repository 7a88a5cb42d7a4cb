#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/UpgradeType.h"

// A product of the in-app store: its id, what it pays, whether it can be bought
// again, its kind and offer, the normal product a discount stands in for, a
// bundle's contents and the price text the store reported. The catalogue and its
// callers share one record per product (InAppData hands out shared pointers), so
// a price the purchase flow writes is seen everywhere. Main thread only.
class InAppItemModel {
public:
    enum class ItemType : int32_t {
        Undefined = 0,
        Character = 1,
        CharacterOutfit = 2,
        Board = 3,
        BoardAbility = 4,
        Coins = 5,
        Keys = 6,
        Bundle = 7,
        DoubleCoins = 8,
        Hoverboards = 9,
        Headstarts = 10,
        Scoreboosters = 11,
        Jetpack = 12,
        SuperSneakers = 13,
        CoinMagnet = 14,
        DoubleMultiplier = 15,
        Gachabox = 16,
        SkipMission = 17,
        CharacterToken = 18,
        Trophy = 19,
        AdRemoval = 20,
        CharacterSkip = 21,
        tokenMysteryBox = 22,
    };
    BOOST_DESCRIBE_NESTED_ENUM(ItemType, Undefined, Character, CharacterOutfit, Board, BoardAbility, Coins, Keys,
                               Bundle, DoubleCoins, Hoverboards, Headstarts, Scoreboosters, Jetpack, SuperSneakers,
                               CoinMagnet, DoubleMultiplier, Gachabox, SkipMission, CharacterToken, Trophy, AdRemoval,
                               CharacterSkip, tokenMysteryBox)

    // Normal: regular terms; Sale: a discount standing in for a normal product;
    // Promotion: a payout raised for a running offer.
    enum class OfferType : int32_t { Normal = 0, Sale = 1, Promotion = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(OfferType, Normal, Sale, Promotion)

    // One entry of a bundle. The board, character and theme are set only by the
    // constructors; reading one the entry does not carry logs an error and gives
    // the stored value (0 when never set).
    class BundleItem {
    public:
        ItemType type = ItemType::Undefined;
        int32_t amount = 0;
        bool isBoardTypeValid = false;
        bool isCharacterTypeValid = false;
        bool isThemeIdentifierValid = false;

        BundleItem() = default;
        explicit BundleItem(ItemType type, int32_t amount = 0) : type(type), amount(amount) {}
        BundleItem(ItemType type, Info::Boards::BoardId board)
            : type(type), amount(1), isBoardTypeValid(true), m_boardId(board) {}
        BundleItem(ItemType type, Info::Boards::BoardId board, HoverboardThemes::ThemeIdentifier theme)
            : type(type), amount(1), isBoardTypeValid(true), isThemeIdentifierValid(true), m_boardId(board),
              m_themeIdentifier(theme) {}
        BundleItem(ItemType type, Characters::CharacterId character)
            : type(type), amount(1), isCharacterTypeValid(true), m_characterId(character) {}

        Info::Boards::BoardId boardId() const;
        Characters::CharacterId characterId() const;
        HoverboardThemes::ThemeIdentifier themeIdentifier() const;

    private:
        Info::Boards::BoardId m_boardId{};
        Characters::CharacterId m_characterId{};
        HoverboardThemes::ThemeIdentifier m_themeIdentifier{};
    };
    using BundleContents = std::shared_ptr<std::vector<BundleItem>>;

    std::string displayName;           // localization key; only the five bundle tiers have one
    std::optional<std::string> itemId; // the store's product id; none when undefined
    int32_t payoutAmount = 0;
    bool isConsumable = false;
    std::string normalOfferId;     // a discount's normal product; empty otherwise
    BundleContents bundleContents; // delivery order; none for a product that is no bundle
    ItemType itemType = ItemType::Undefined;
    OfferType itemOfferType = OfferType::Normal;
    bool isValidated = false; // the store has reported this product
    bool isDynamic = false;   // not listed statically: a limited item, or one only the store knows

    // The stored price once validated; before that the localized no-price text,
    // looked up at each read.
    std::string localizedPrice() const;
    void SetLocalizedPrice(std::string price) { m_localizedPrize = std::move(price); }

    // The icon sprite of the product; empty text when it has none.
    std::string GetIconName() const;
    // Adds the increment, kept within the payout's range, and marks the offer a promotion.
    void ConvertToPromotion(int32_t payoutIncrement);
    // For each content entry with a theme, in content order, the theme's place
    // among the given board's themes plus one (0 when that board has no such theme).
    std::vector<int32_t> GetAllThemesForBoard(Info::Boards::BoardId boardId) const;
    // Shares the contents list; the display name is not copied, and the price is
    // the source's localizedPrice (the no-price text when unvalidated).
    static std::shared_ptr<InAppItemModel> Clone(const InAppItemModel& source);
    std::string ToString() const;

    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    static ItemType GetItemTypeFromPowerup(UpgradeType upgradeType);

    static constexpr const char* NO_PRICE_KEY = "BUY_INAPP_NOPRICE_DEFAULT";

private:
    std::string m_localizedPrize;
};
