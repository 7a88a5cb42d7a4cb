#pragma once
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/resources/ScriptableObject.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "store/promotions/PromotionDefinition.h"
#include "ui/menus/models/RenderTextureSetups.h"

namespace VARNOK::Orvane::Promotion {
class DuoPromotion;
class CharacterBoardPromotion;
class CharacterBoardBundlePromotion;
} // namespace VARNOK::Orvane::Promotion

// How a limited-deal cell looks and what its button does; kept in the event-sale
// assets and, under the path a promotion names, for the promotions' cells.
enum class EventCellButtonAction : int32_t { RedirectToScreen = 0, OpenPopup = 1, Buy = 2 };
BOOST_DESCRIBE_ENUM(EventCellButtonAction, RedirectToScreen, OpenPopup, Buy)

enum class EventSaleBannerType : int32_t { MostPopular = 0, NewOutfit = 1, Exclusive = 2 };
BOOST_DESCRIBE_ENUM(EventSaleBannerType, MostPopular, NewOutfit, Exclusive)

struct ShopEventContainerCellAppearancePayload {
    using Color = VARNOK::Orvane::Promotion::PromotionColor;
    Color fillTopColor{0, 0, 0, 1};
    Color fillBottomColor = Color::White();
    Color titleColor{0, 0, 0, 1};
    Color titleEffectColor = Color::White();
    Color subtitleColor{0, 0, 0, 1};
    Color subtitleEffectColor = Color::White();
    Color boardThemeColor{0, 0, 0, 1};
    Color boardThemeEffectColor = Color::White();
    Color bannerColorTop = Color::FromBytes(0xFF, 0x71, 0x3F, 0xFF);
    Color bannerColorBottom = Color::FromBytes(0xF9, 0x34, 0x46, 0xFF);
    Color bannerTextColor = Color::White();
    bool canBeWide = true;
    bool showBanner = false;
    EventSaleBannerType bannerType = EventSaleBannerType::MostPopular;
    EventCellButtonAction buttonAction = EventCellButtonAction::RedirectToScreen;
    std::string popupID;
    int32_t cellPriority = 0;

    static engine::Color ToColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};
BOOST_DESCRIBE_STRUCT(ShopEventContainerCellAppearancePayload, (),
                      (fillTopColor, fillBottomColor, titleColor, titleEffectColor, subtitleColor, subtitleEffectColor,
                       boardThemeColor, boardThemeEffectColor, bannerColorTop, bannerColorBottom, bannerTextColor,
                       canBeWide, showBanner, bannerType, buttonAction, popupID, cellPriority))

struct EventModelCharacter {
    Characters::CharacterId charID = Characters::CharacterId::slick;
    int32_t charOutfitIndex = 0;
    std::string animationClip;
    engine::Vector3 position{};
    engine::Vector3 rotation{0.0f, 180.0f, 0.0f};
    engine::Vector3 scale{15.0f, 15.0f, 15.0f};
    bool useWideCellSettings = false;
    engine::Vector3 secondaryPosition{};
    engine::Vector3 secondaryRotation{0.0f, 180.0f, 0.0f};
    engine::Vector3 secondaryScale{15.0f, 15.0f, 15.0f};

    // The menus' character template in this placement (the secondary one when a wide
    // cell asks for it), with the template's clip of that name.
    Menus::RenderTextureObject GetRenderTextureObject(bool isWideContainer) const;
    // The menu model controller's template; none without a controller.
    engine::GameObject* GetPrefab() const;
};
BOOST_DESCRIBE_STRUCT(EventModelCharacter, (),
                      (charID, charOutfitIndex, animationClip, position, rotation, scale, useWideCellSettings,
                       secondaryPosition, secondaryRotation, secondaryScale))

struct EventModelBoard {
    Info::Boards::BoardId boardID = Info::Boards::BoardId::normal;
    std::string animationClip;
    engine::Vector3 position{};
    engine::Vector3 rotation{0.0f, 180.0f, 0.0f};
    engine::Vector3 scale{15.0f, 15.0f, 15.0f};
    bool useWideCellSettings = false;
    engine::Vector3 secondaryPosition{};
    engine::Vector3 secondaryRotation{0.0f, 180.0f, 0.0f};
    engine::Vector3 secondaryScale{15.0f, 15.0f, 15.0f};

    // The board's own model template in this placement, as for a character.
    Menus::RenderTextureObject GetRenderTextureObject(bool isWideContainer) const;
    // "Prefabs/HoverboardAssets/" and the board's model name; none when it is not there.
    engine::GameObject* GetPrefab() const;
};
BOOST_DESCRIBE_STRUCT(EventModelBoard, (),
                      (boardID, animationClip, position, rotation, scale, useWideCellSettings, secondaryPosition,
                       secondaryRotation, secondaryScale))

// One event-sale cell: a limited character (in an outfit) or a limited board, maybe
// with its two themes; assets of the folder "EventSales", and made at run time for
// the promotions' cells, which also carry the promotion they show. Its start and
// time left are the catalogue managers' availability of the character or board.
class StoreEventContainerPayload : public engine::ScriptableObject {
public:
    static constexpr const char* kTypeName = "StoreEventContainerPayload";
    static void RegisterType();

    bool enabled = true;
    ShopEventContainerCellAppearancePayload cellAppearancePayload;
    bool useCharacter = true;
    bool isBoardBundle = false;
    EventModelCharacter character;
    EventModelBoard board;

    // Set at run time only.
    std::shared_ptr<VARNOK::Orvane::Promotion::DuoPromotion> duoPromotion;
    std::shared_ptr<VARNOK::Orvane::Promotion::CharacterBoardPromotion> characterBoardPromotion;
    std::shared_ptr<VARNOK::Orvane::Promotion::CharacterBoardBundlePromotion> characterBoardBundlePromotion;
    std::shared_ptr<VARNOK::Orvane::Promotion::PromotionDefinition> promotion;

    DateTime startTime() const;
    TimeSpan timeLeft() const;
    // Enabled, started and with time left.
    bool IsShowable() const;

    BOOST_DESCRIBE_CLASS(StoreEventContainerPayload, (),
                         (enabled, cellAppearancePayload, useCharacter, isBoardBundle, character, board), (), ())
};

// One slot of the limited deals.
struct StoreCellType {
    enum class CellSize : int32_t { Big = 0, Small = 1 };
    enum class SaleType : int32_t {
        NotSet = 0,
        DuoSale = 1,
        CharacterSale = 2,
        BoardSale = 3,
        BoardBundle = 4,
        WelcomePack = 5,
        Token = 6,
        CharacterBoard = 7,
        CharacterBoardBundle = 8,
        MultiStage = 9,
    };

    explicit StoreCellType(CellSize size) : cellSize(size) {}

    std::shared_ptr<StoreEventContainerPayload> storePayload;
    SaleType saletype = SaleType::NotSet;
    CellSize cellSize;
    TimeSpan timeLeft = TimeSpan::MinValue();

    bool hasBeenFilled() const { return storePayload != nullptr || saletype != SaleType::NotSet; }
    void ResetStoreCellType() {
        storePayload.reset();
        saletype = SaleType::NotSet;
        timeLeft = TimeSpan::MinValue();
    }
};
